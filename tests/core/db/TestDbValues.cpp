// Value conversions of the database layer: serial date-times, display formats and the
// conversions a field applies when it is given a value.
#include "core/db/EDbError.h"
#include "core/db/TDbDataSet.h"
#include "core/db/TDbDateTime.h"
#include "core/db/TDbDisplayFormat.h"

#include <QtTest>

// Checks value conversion without any database. Two slots are driven by tables: Qt Test runs the
// matching _data slot first and then the test once per row, with QFETCH picking the columns by
// name. The last slot adds fields to a dataset that is never opened, since converting a value
// needs only the type of the field.
class TestDbValues : public QObject
{
    Q_OBJECT

private slots:
    void serialDateTimes_data()
    {
        QTest::addColumn<double>("serial");
        QTest::addColumn<QDateTime>("dateTime");
        QTest::newRow("zero") << 0.0 << QDateTime(QDate(1899, 12, 30), QTime(0, 0));
        QTest::newRow("1900-01-01") << 2.0 << QDateTime(QDate(1900, 1, 1), QTime(0, 0));
        // The whole part counts days from 1899-12-30 and the fraction is the part of the day gone
        // by, so .5 is 12:00.
        QTest::newRow("noon") << 45356.5 << QDateTime(QDate(2024, 3, 5), QTime(12, 0));
        // Below zero the fraction still counts forward from midnight: -1 is 1899-12-29 and .25
        // adds six hours, giving 06:00. Plain arithmetic on -1.25 days would end at 18:00 on the
        // 28th.
        QTest::newRow("before the base day") << -1.25 << QDateTime(QDate(1899, 12, 29), QTime(6, 0));
    }

    void serialDateTimes()
    {
        QFETCH(double, serial);
        QFETCH(QDateTime, dateTime);
        QCOMPARE(TDbDateTime::FromSerial(serial), dateTime);
        QCOMPARE(TDbDateTime::ToSerial(dateTime), serial);
    }

    void displayFormats_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        // The field type travels through the table as an int, and displayFormats() casts it back.
        const int dt = int(TFieldType::ftDateTime), fl = int(TFieldType::ftFloat), in = int(TFieldType::ftInteger);
        const QDateTime when(QDate(2024, 3, 5), QTime(9, 7, 3));
        QTest::newRow("date") << dt << QVariant(when) << QStringLiteral("yyyy-mm-dd") << QStringLiteral("2024-03-05");
        // The letters mm mean the month here and nn the minutes. In the next row mm follows hh and
        // means minutes, so the meaning depends on what stands before it.
        QTest::newRow("minutes") << dt << QVariant(when) << QStringLiteral("YYYY-MM-DD hh:nn")
                                 << QStringLiteral("2024-03-05 09:07");
        QTest::newRow("m after h") << dt << QVariant(when) << QStringLiteral("hh:mm:ss") << QStringLiteral("09:07:03");
        // Without a format, a time of midnight is left out and only the date is shown.
        QTest::newRow("no format, whole day")
            << dt << QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0))) << QString() << QStringLiteral("2024-03-05");
        QTest::newRow("thousands") << fl << QVariant(1234567.891) << QStringLiteral("#,##0.00")
                                   << QStringLiteral("1,234,567.89");
        QTest::newRow("optional decimals") << fl << QVariant(2.5) << QStringLiteral("0.##") << QStringLiteral("2.5");
        QTest::newRow("negative with unit")
            << fl << QVariant(-3.0) << QStringLiteral("0.00元") << QStringLiteral("-3.00元");
        QTest::newRow("integer") << in << QVariant(600) << QString() << QStringLiteral("600");
        QTest::newRow("null") << in << QVariant() << QStringLiteral("0.00") << QString();
    }

    void displayFormats()
    {
        QFETCH(int, type);
        QFETCH(QVariant, value);
        QFETCH(QString, format);
        QFETCH(QString, text);
        QCOMPARE(TDbDisplayFormat::Format(TFieldType(type), value, format), text);
    }

    void fieldConversions()
    {
        TDbDataSet ds;
        TDbField *i = ds.AddField(QStringLiteral("I"), TFieldType::ftInteger);
        TDbField *d = ds.AddField(QStringLiteral("D"), TFieldType::ftDateTime);
        TDbField *b = ds.AddField(QStringLiteral("B"), TFieldType::ftBoolean);
        QCOMPARE(i->ConvertValue(QStringLiteral(" 12 ")).toInt(), 12);
        // Fractions are rounded, not cut off: 2.6 becomes 3.
        QCOMPARE(i->ConvertValue(2.6).toInt(), 3);
        QVERIFY_THROWS_EXCEPTION(EDbError, i->ConvertValue(QStringLiteral("十二")));
        // 1e12 is far above the largest 32-bit integer, about 2.1e9, and is refused instead of
        // wrapping round.
        QVERIFY_THROWS_EXCEPTION(EDbError, i->ConvertValue(1e12));
        // A number given to a date field is read as a serial date-time, so 2.0 is 1900-01-01.
        QCOMPARE(d->ConvertValue(2.0).toDateTime(), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
        QCOMPARE(d->ConvertValue(QStringLiteral("2024-03-05")).toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
        QVERIFY_THROWS_EXCEPTION(EDbError, d->ConvertValue(QStringLiteral("昨天")));
        QCOMPARE(b->ConvertValue(QStringLiteral("1")).toBool(), true);
        QVERIFY(i->ConvertValue(QVariant()).isNull());
        // Values can only be set while editing an open dataset.
        QVERIFY_THROWS_EXCEPTION(EDbError, i->SetAsInteger(1));
        QVERIFY(i->IsNull());
    }
};

QTEST_GUILESS_MAIN(TestDbValues)
#include "TestDbValues.moc"
