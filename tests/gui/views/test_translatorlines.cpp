/*
 * Checks the parsing of text lines that describe columns: field name, label, width, alignment and
 * an optional display format. The tests follow the steps a line goes through: StripComment() cuts
 * the remark, Section() and DefaultSection() pick the lines of one form, and ParseLine() splits a
 * line into a TLineParts. The first two tests are driven by data rows, and the row names matter,
 * since parseLine() reads its expected result from them. The last test runs over one list of lines
 * holding several sections.
 */
#include "gui/views/TTranslatorLines.h"

#include <QtTest>

// QTest keeps column values as QVariant, so the alignment has to be a known metatype before it can
// be a column.
Q_DECLARE_METATYPE(Qt::Alignment)

class TestTranslatorLines : public QObject
{
    Q_OBJECT
private slots:
    void parseLine_data();
    void parseLine();
    void comments_data();
    void comments();
    void sections();
};

void TestTranslatorLines::parseLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("width");
    QTest::addColumn<Qt::Alignment>("align");
    QTest::addColumn<QString>("format");
    const Qt::Alignment L = Qt::AlignLeft, C = Qt::AlignHCenter, R = Qt::AlignRight;
    // Width and alignment may come in either order. The third part decides: digits make it the
    // width, anything else the alignment, and the fourth part takes the other role.
    QTest::newRow("width first") << "FRIENDNAME,亲友姓名,25,left" << true << "FRIENDNAME"
                                 << "亲友姓名" << 25 << L << "";
    QTest::newRow("alignment first") << "FRIENDNAME,亲友姓名,left,25" << true << "FRIENDNAME"
                                     << "亲友姓名" << 25 << L << "";
    // The leading slash only hides the column; it is not part of the field name.
    QTest::newRow("hidden by slash") << "/REMARK,备注,40,left" << false << "REMARK"
                                     << "备注" << 40 << L << "";
    QTest::newRow("centre word") << "Calc_GroupName,分组,20,center" << true << "Calc_GroupName"
                                 << "分组" << 20 << C << "";
    QTest::newRow("centre number") << "A,甲,20,1" << true << "A"
                                   << "甲" << 20 << C << "";
    QTest::newRow("right word any case") << "MONEY,金额,RIGHT,12" << true << "MONEY"
                                         << "金额" << 12 << R << "";
    // Both parts are numbers here, so position settles it: 12 comes first and is the width, 2 is
    // the alignment.
    QTest::newRow("right number") << "MONEY,金额,12,2" << true << "MONEY"
                                  << "金额" << 12 << R << "";
    QTest::newRow("left number") << "A,甲,12,0" << true << "A"
                                 << "甲" << 12 << L << "";
    QTest::newRow("unknown word is left") << "A,甲,12,middle" << true << "A"
                                          << "甲" << 12 << L << "";
    // "right" is not a number, so it is the alignment and "wide" is read as the width, which gives
    // 0.
    QTest::newRow("width not a number") << "A,甲,right,wide" << true << "A"
                                        << "甲" << 0 << R << "";
    // The empty third part is taken as the width, 0, which leaves "right" as the alignment.
    QTest::newRow("empty width counts as digits") << "A,甲,,right" << true << "A"
                                                  << "甲" << 0 << R << "";
    QTest::newRow("display format") << "INDATE,日期,12,center,yyyy-mm-dd" << true << "INDATE"
                                    << "日期" << 12 << C << "yyyy-mm-dd";
    // A format is taken only from a line of exactly five parts; with a sixth it is dropped, but
    // the other fields still hold.
    QTest::newRow("six parts: no format") << "M,金额,12,right,0.00,x" << true << "M"
                                          << "金额" << 12 << R << "";
    QTest::newRow("spaces trimmed") << " NAME , 姓名 , 10 , Right " << true << "NAME"
                                    << "姓名" << 10 << R << "";
    // Fewer than four parts make ParseLine() return false. The remaining columns are fillers that
    // parseLine() does not compare.
    QTest::newRow("three parts ignored") << "REMARK,备注,40" << true << ""
                                         << "" << 0 << L << "";
    QTest::newRow("bare name ignored") << "FRIENDID" << true << ""
                                       << "" << 0 << L << "";
}

void TestTranslatorLines::parseLine()
{
    QFETCH(QString, line);
    TLineParts parts;
    const bool parsed = TTranslatorLines::ParseLine(line, parts);
    // The row name carries the expected result: a row must be refused exactly when its name
    // contains "ignored", so renaming a row can change what it tests.
    QCOMPARE(parsed, !QByteArray(QTest::currentDataTag()).contains("ignored"));
    if (!parsed)
        return;
    QFETCH(bool, visible);
    QFETCH(QString, field);
    QFETCH(QString, label);
    QFETCH(int, width);
    QFETCH(Qt::Alignment, align);
    QFETCH(QString, format);
    QCOMPARE(parts.IsVisible, visible);
    QCOMPARE(parts.FieldName, field);
    QCOMPARE(parts.DisplayLabel, label);
    QCOMPARE(parts.Width, width);
    QCOMPARE(parts.Alignment, align);
    QCOMPARE(parts.DisplayFormat, format);
}

void TestTranslatorLines::comments_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("stripped");
    // The blanks before the comment mark go with it.
    QTest::newRow("slashes") << "A,甲,10,left // the name"
                             << "A,甲,10,left";
    QTest::newRow("semicolon") << "A,甲,10,left ; the name"
                               << "A,甲,10,left";
    QTest::newRow("whole line") << "// FRIENDID"
                                << "";
    QTest::newRow("format with semicolon is cut") << "M,金额,12,right,#,##0.00;-#,##0.00"
                                                  << "M,金额,12,right,#,##0.00";
    // One slash marks a hidden column, so only a double slash may start a comment.
    QTest::newRow("a single slash stays") << "/REMARK,备注,40,left"
                                          << "/REMARK,备注,40,left";
}

void TestTranslatorLines::comments()
{
    QFETCH(QString, line);
    QFETCH(QString, stripped);
    QCOMPARE(TTranslatorLines::StripComment(line), stripped);
    // A format holding "," splits the line into six parts: the format is lost.
    TLineParts parts;
    // Lines that do not parse, such as the one that was all comment, skip this check.
    if (TTranslatorLines::ParseLine(TTranslatorLines::StripComment(line), parts))
        QVERIFY(!parts.DisplayFormat.contains(QLatin1Char(',')));
}

void TestTranslatorLines::sections()
{
    // Lines before the first header form the default section. The blank line inside FormA must not
    // end that section; only the next header does.
    const QStringList lines {
        "  FRIENDID  ",
        "",
        "// only a comment",
        "FRIENDNAME,亲友姓名,25,left ; name",
        "[FormA]",
        ",FRIENDNAME",
        "",
        "REMARK,备注,40,left // note",
        "[formb]",
        "X,乙,5,left",
        "[FormA]",
        "Y,second FormA section is not read,5,left",
    };
    QCOMPARE(TTranslatorLines::DefaultSection(lines), QStringList({ "FRIENDID", "FRIENDNAME,亲友姓名,25,left" }));
    // Section() returns lines trimmed and without comments but not parsed, so ",FRIENDNAME" comes
    // back as it stands. Reading stops at [formb], and the later second [FormA] adds nothing.
    QCOMPARE(TTranslatorLines::Section(lines, QStringLiteral("FormA")),
        QStringList({ ",FRIENDNAME", "REMARK,备注,40,left" }));
    // The header is written [formb], so section names are matched without regard to case.
    QCOMPARE(TTranslatorLines::Section(lines, QStringLiteral("FormB")), QStringList({ "X,乙,5,left" }));
    QVERIFY(TTranslatorLines::Section(lines, QStringLiteral("FormC")).isEmpty());
    // With a header on the very first line there is nothing before it, so the default section is
    // empty.
    QVERIFY(TTranslatorLines::DefaultSection({ "[FormA]", "A,甲,1,left" }).isEmpty());
    QVERIFY(TTranslatorLines::DefaultSection({ "// nothing here", "   " }).isEmpty());
}

QTEST_MAIN(TestTranslatorLines)
#include "test_translatorlines.moc"
