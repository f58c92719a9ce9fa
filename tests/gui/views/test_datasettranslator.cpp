/*
 * Checks how TDataSetTranslator turns lines of text into the captions, widths, alignments,
 * formats, order and visibility of dataset fields. Before each test init() opens a new database,
 * dataset and translator; the test fills LangStrings1, runs one of the TranslateDataSet functions
 * and reads the fields back, often through shown(). Lines before the first [Section] form the
 * default section, while lines inside a section count only with a leading comma. Once a section
 * yields a valid line, fields it does not name are hidden; a section without one leaves the
 * dataset as it was.
 */
#include "ViewsTestDatabase.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbDataSet.h"
#include "gui/views/TDataSetTranslator.h"

#include <QWidget>
#include <QtTest>

namespace {
// The visible fields in their order, as "NAME:caption:width".
QStringList shown(TDbDataSet *ADataSet)
{
    // Names are upper-cased so that the comparison does not depend on the case the field names
    // come in. Hidden fields are left out, so one string list checks visibility, order, caption
    // and width together.
    QStringList out;
    for (TDbField *f : ADataSet->Fields())
        if (f->Visible())
            out << QStringLiteral("%1:%2:%3").arg(f->FieldName().toUpper(), f->DisplayLabel()).arg(f->DisplayWidth());
    return out;
}

// Q_OBJECT gives the class its own meta object; without it className() would return "QWidget" and
// formSections() would test the wrong section name.
class TFormTranslated : public QWidget
{
    Q_OBJECT
};
} // namespace

class TestDataSetTranslator : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void defaultSection();
    void hiddenLineSetsButHides();
    void alignmentBeforeWidth();
    void displayFormatOnlyForNumbersAndDates();
    void noDefaultSectionChangesNothing();
    void subSection();
    void formSections();

private:
    ViewsTestDatabase *FDb = nullptr;
    TDbDataSet *FData = nullptr;
    TDataSetTranslator *FTranslator = nullptr;
};

// QtTest runs this before each test function, so changes a test makes to field properties do not
// reach the next one.
void TestDataSetTranslator::init()
{
    FDb = new ViewsTestDatabase;
    QVERIFY(FDb->IsOpen());
    FData = new TDbDataSet;
    QVERIFY(AnyDB->OpenDataSet(FData, QStringLiteral("select * from t_006_ViewTest")));
    FTranslator = new TDataSetTranslator;
    FTranslator->SetDataSet(FData);
}

// Deleted in the reverse order of creation: the translator was given the dataset, and the dataset
// was opened on the database.
void TestDataSetTranslator::cleanup()
{
    delete FTranslator;
    delete FData;
    delete FDb;
}

void TestDataSetTranslator::defaultSection()
{
    // Lines with a name alone set nothing, a "//" remark after the alignment does not spoil its
    // line, and an unknown field name does not stop the lines after it. "[Other]" ends the default
    // section, so AMOUNT stays hidden although its line is complete.
    FTranslator->LangStrings1 = {
        "ITEMID",
        "FRIENDID",
        "ITEMNAME,名称,25,left",
        "Remark,备注,40,left // shown last",
        "reason,事由,20,center",
        "NoSuchField,不存在,10,left",
        "[Other]",
        "AMOUNT,金额,12,right",
    };
    FTranslator->TranslateDataSet();
    QCOMPARE(shown(FData), QStringList({ "ITEMNAME:名称:25", "REMARK:备注:40", "REASON:事由:20" }));
    QCOMPARE(FData->FieldByName(QStringLiteral("Reason"))->Alignment(), Qt::AlignHCenter);
    QVERIFY(!FData->FieldByName(QStringLiteral("ItemID"))->Visible());
    QVERIFY(!FData->FieldByName(QStringLiteral("Amount"))->Visible()); // named only in a section
}

void TestDataSetTranslator::hiddenLineSetsButHides()
{
    FTranslator->LangStrings1 = { "ITEMNAME,名称,25,left", "/REMARK,备注,40,left", "REASON,事由,20" };
    FTranslator->TranslateDataSet();
    TDbField *remark = FData->FieldByName(QStringLiteral("Remark"));
    QVERIFY(!remark->Visible());
    QCOMPARE(remark->DisplayLabel(), QStringLiteral("备注"));
    QCOMPARE(remark->DisplayWidth(), 40);
    // Three parts: ignored, so hidden like every field not named by a valid line.
    QVERIFY(!FData->FieldByName(QStringLiteral("Reason"))->Visible());
    QCOMPARE(FData->FieldByName(QStringLiteral("Reason"))->DisplayLabel().toUpper(), QStringLiteral("REASON"));
    QCOMPARE(shown(FData), QStringList({ "ITEMNAME:名称:25" }));
}

void TestDataSetTranslator::alignmentBeforeWidth()
{
    // The third and fourth parts may come in either order when one is a word. With two numbers the
    // first is the width: "15,2" gives width 15, and the 2 is read as right alignment.
    FTranslator->LangStrings1 = { "AMOUNT,金额,right,12", "REASON,事由,15,2" };
    FTranslator->TranslateDataSet();
    QCOMPARE(shown(FData), QStringList({ "AMOUNT:金额:12", "REASON:事由:15" }));
    QCOMPARE(FData->FieldByName(QStringLiteral("Amount"))->Alignment(), Qt::AlignRight);
    QCOMPARE(FData->FieldByName(QStringLiteral("Reason"))->Alignment(), Qt::AlignRight);
}

void TestDataSetTranslator::displayFormatOnlyForNumbersAndDates()
{
    // The fifth part is the display format. The text field ItemName is given "0.00" too, to show
    // that the format is dropped there while the rest of the line still applies.
    FTranslator->LangStrings1 = { "AMOUNT,金额,12,right,0.00", "INDATE,日期,12,center,yyyy-mm-dd",
        "ITEMNAME,名称,10,left,0.00", "REASON,事由,10,left,#,##0.00" };
    FTranslator->TranslateDataSet();
    QCOMPARE(FData->FieldByName(QStringLiteral("Amount"))->DisplayFormat(), QStringLiteral("0.00"));
    QCOMPARE(FData->FieldByName(QStringLiteral("InDate"))->DisplayFormat(), QStringLiteral("yyyy-mm-dd"));
    QVERIFY(FData->FieldByName(QStringLiteral("ItemName"))->DisplayFormat().isEmpty());
    // A format with "," splits the line into six parts and is lost.
    QVERIFY(FData->FieldByName(QStringLiteral("Reason"))->DisplayFormat().isEmpty());
    QVERIFY(FData->FieldByName(QStringLiteral("Reason"))->Visible());
}

void TestDataSetTranslator::noDefaultSectionChangesNothing()
{
    // Hiding one field first makes the state differ from a freshly opened dataset, so a translator
    // that simply showed everything again would be caught.
    FData->FieldByName(QStringLiteral("Remark"))->SetVisible(false);
    const QStringList before = shown(FData);
    FTranslator->LangStrings1 = { "   ", "// a comment", "[Section]", "ITEMNAME,名称,25,left" };
    FTranslator->TranslateDataSet();
    QCOMPARE(shown(FData), before);
    FTranslator->LangStrings1.clear();
    FTranslator->TranslateDataSet();
    QCOMPARE(shown(FData), before);
    FTranslator->SetDataSet(nullptr);
    FTranslator->LangStrings1 = { "ITEMNAME,名称,25,left" };
    FTranslator->TranslateDataSet(); // no dataset: nothing to do
    QCOMPARE(shown(FData), before);
}

void TestDataSetTranslator::subSection()
{
    // ",REASON" names a field only, so it keeps its caption and width. Blanks around ITEMNAME are
    // trimmed, and the section name is matched without regard to case. The fields take the order
    // of the lines: REASON, AMOUNT, ITEMNAME.
    FTranslator->LangStrings1 = {
        "ITEMNAME,名称,25,left",
        "[Short]",
        ",REASON",
        "REMARK,skipped: no leading comma,5,left",
        ",/AMOUNT,金额,12,right",
        ", ITEMNAME ",
        "[Empty]",
        "// nothing",
    };
    FTranslator->TranslateDataSet_SubSection(QStringLiteral("short"));
    // A parsed line shows its field even with the leading "/".
    QCOMPARE(shown(FData),
        QStringList(
            { "REASON:REASON:" + QString::number(FData->FieldByName("Reason")->DisplayWidth()), "AMOUNT:金额:12",
                "ITEMNAME:ITEMNAME:" + QString::number(FData->FieldByName("ItemName")->DisplayWidth()) }));
    const QStringList before = shown(FData);
    FTranslator->TranslateDataSet_SubSection(QStringLiteral("Empty"));
    FTranslator->TranslateDataSet_SubSection(QStringLiteral("Missing"));
    QCOMPARE(shown(FData), before);
}

void TestDataSetTranslator::formSections()
{
    TFormTranslated form;
    form.setObjectName(QStringLiteral("FormByName"));
    FTranslator->LangStrings1 = { "[TFormByClass]", ",ITEMNAME", "[FormByName]", ",REMARK" };
    // Replaces the placeholder in the first line with the name the meta object really reports,
    // which is the one a form can be looked up by at run time.
    FTranslator->LangStrings1[0] = QStringLiteral("[%1]").arg(QString::fromLatin1(form.metaObject()->className()));
    FTranslator->TranslateDataSet_Form(&form);
    // The form's name section comes last and wins.
    QCOMPARE(FData->FieldByName(QStringLiteral("Remark"))->Visible(), true);
    QCOMPARE(FData->FieldByName(QStringLiteral("ItemName"))->Visible(), false);
}

// The .moc include has to follow, because classes with Q_OBJECT declared in a .cpp file get their
// meta object code from it.
QTEST_MAIN(TestDataSetTranslator)
#include "test_datasettranslator.moc"
