// The hardware identifier sent with the banner address.
#include "gui/menu/THardCodeUtils.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QtTest>

using TValues = THardCodeUtils::TMachineValues;
// QTest keeps column values in QVariant, which needs this declaration, at global scope and ahead
// of the first addColumn or QFETCH with the type.
Q_DECLARE_METATYPE(TValues)

namespace {
// The digits are made upper case to match the identifier, whose shape allows just 0-9 and A-F.
QString md5Upper(const QString &S)
{
    return QString::fromLatin1(QCryptographicHash::hash(S.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

// Group 1 is the 24 digits, joined from pieces of 4, 4, 8 and 8. Group 2 is the computer name,
// which may be empty.
const QRegularExpression shape(QStringLiteral("^\\{Mini\\}\\{([0-9A-F]{24})\\}\\{(.*)\\}$"));
} // namespace

class TestHardCodeUtils : public QObject
{
    Q_OBJECT

private slots:
    void nothingReadableStillGivesTwentyFourHexCharacters()
    {
        // Default values have every text empty, which stands for a computer where nothing could be
        // read.
        const QString code = THardCodeUtils::MakeHardwareCode(TValues());
        const QRegularExpressionMatch m = shape.match(code);
        QVERIFY2(m.hasMatch(), qPrintable(code));
        QCOMPARE(m.captured(2), QString());
        // The pieces are the digests of the tags alone.
        QCOMPARE(m.captured(1),
            md5Upper(THardCodeUtils::TagSystemBiosDate).mid(5, 4)
                + md5Upper(THardCodeUtils::TagVideoBiosDate).mid(11, 4)
                + md5Upper(THardCodeUtils::TagMacAddress).mid(9, 8)
                + md5Upper(THardCodeUtils::TagProcessorId).mid(11, 8));
    }

    void eachValueChangesOnlyItsPiece_data()
    {
        QTest::addColumn<TValues>("values");
        QTest::addColumn<int>("from"); // 0-based start of the piece that changes
        QTest::addColumn<int>("length");
        // The value is reset before each further row, so a row differs from the empty base in one
        // field. The starts 0, 4, 8 and 16 are the sums of the piece lengths before them.
        TValues v;
        v.SystemBiosDate = QStringLiteral("03/14/2019");
        QTest::newRow("system bios date") << v << 0 << 4;
        v = TValues();
        v.VideoBiosDate = QStringLiteral("01/01/2018");
        QTest::newRow("video bios date") << v << 4 << 4;
        v = TValues();
        v.MacAddress = QStringLiteral("52:54:00:12:34:56");
        QTest::newRow("mac") << v << 8 << 8;
        v = TValues();
        v.ProcessorId = QStringLiteral("vendor_id=GenuineIntel;cpu family=6;model=158;stepping=10");
        QTest::newRow("processor") << v << 16 << 8;
    }

    void eachValueChangesOnlyItsPiece()
    {
        QFETCH(TValues, values);
        QFETCH(int, from);
        QFETCH(int, length);
        // The code of empty values is the base that each row is compared with.
        const QString base = shape.match(THardCodeUtils::MakeHardwareCode(TValues())).captured(1);
        const QString code = shape.match(THardCodeUtils::MakeHardwareCode(values)).captured(1);
        QCOMPARE(code.size(), 24);
        // The digits before and after the piece must equal the base and the piece itself must
        // differ. For the mac row that means 0 to 7 and 16 to 23 are equal and 8 to 15 are not.
        QCOMPARE(code.left(from), base.left(from));
        QCOMPARE(code.mid(from + length), base.mid(from + length));
        QVERIFY(code.mid(from, length) != base.mid(from, length));
    }

    void thePieceCutsTheDigestOfValueAndTag()
    {
        TValues v;
        v.SystemBiosDate = QStringLiteral("03/14/2019");
        // The outer spaces are there to be trimmed from the name. The digest below is taken over
        // the value followed by its tag, in that order.
        v.ComputerName = QStringLiteral("  客厅电脑  ");
        const QRegularExpressionMatch m = shape.match(THardCodeUtils::MakeHardwareCode(v));
        QCOMPARE(m.captured(1).left(4),
            md5Upper(QStringLiteral("03/14/2019") + THardCodeUtils::TagSystemBiosDate).mid(5, 4));
        QCOMPARE(m.captured(2), QStringLiteral("客厅电脑"));
    }

    void theComputerNameIsCutAt128Characters()
    {
        TValues v;
        // 200 characters are well past the limit, so 128 in the result comes from the cut.
        v.ComputerName = QString(200, QLatin1Char('n'));
        const QRegularExpressionMatch m = shape.match(THardCodeUtils::MakeHardwareCode(v));
        QCOMPARE(m.captured(2).size(), 128);
    }

    void thisComputersIdentifierHasTheShape()
    {
        const QString code = THardCodeUtils::GetHardwareCode_Mini();
        QVERIFY2(shape.match(code).hasMatch(), qPrintable(code));
        QCOMPARE(code, THardCodeUtils::GetHardwareCode_Mini()); // stable within a run
    }
};

QTEST_GUILESS_MAIN(TestHardCodeUtils)
#include "test_hardcodeutils.moc"
