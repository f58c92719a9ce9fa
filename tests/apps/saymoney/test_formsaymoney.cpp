// The converter's window, offscreen: it converts as the amount is typed and when the check
// box is clicked, never on the program's own changes; its buttons; the options it keeps.
#include "apps/saymoney/TFormSayMoney.h"
#include "core/config/TVendorSettings.h"
#include "core/settings/TOptions.h"
#include "gui/views/THintPanel.h"

#include "TestProgramFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QtTest>

// Runs the converter form with simulated keys and clicks against globals made anew for each test.
// A test sets any options it needs, calls showForm, acts on the edit, check box or buttons, and
// compares the memo and the capitals. Conversion depends on which widget has the focus and on the
// form being visible, so the tests move the focus deliberately before changing a value. Destroying
// the form is what stores the options, so it has to go before the folder and its globals.
class TestFormSayMoney : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void typingConverts_data();
    void typingConverts();
    void programChangesDoNotConvert();
    void checkBoxConverts();
    void invalidAmounts_data();
    void invalidAmounts();
    void buttons();
    void optionsComeBack();

private:
    std::unique_ptr<TestProgramFolder> FFolder;
    std::unique_ptr<TFormSayMoney> FForm;
    void showForm();
    // Callers read lines with value(), which gives an empty string past the end, so a short memo
    // fails the comparison instead of crashing.
    QStringList memoLines() const { return FForm->Memo1->toPlainText().split(QLatin1Char('\n')); }
};

void TestFormSayMoney::init()
{
    FFolder = std::make_unique<TestProgramFolder>(2);
    FFolder->CreateGlobals();
}

// The form goes first, because its destruction still writes to the global options.
void TestFormSayMoney::cleanup()
{
    FForm.reset();
    FFolder.reset();
}

// A QVERIFY that fails here returns from this helper only; the calling test goes on. Options must
// be set before the call, as FormActivate converts the amount they hold.
void TestFormSayMoney::showForm()
{
    FForm = std::make_unique<TFormSayMoney>();
    FForm->resize(800, 500);
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    FForm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    FForm->FormActivate();
}

void TestFormSayMoney::typingConverts_data()
{
    QTest::addColumn<QStringList>("chs"); // after each key of "1234.5"
    // The texts after "1", "12", "123", "1234", "1234." and "1234.5". The lone decimal point
    // changes nothing, so the fifth equals the fourth, and the digits in brackets appear from four
    // digits on.
    QTest::newRow("1234.5") << QStringList { u"壹元整"_qs, u"壹拾贰元整"_qs, u"壹佰贰拾叁元整"_qs,
        u"壹仟贰佰叁拾肆元整  （1234）"_qs, u"壹仟贰佰叁拾肆元整  （1234）"_qs,
        u"壹仟贰佰叁拾肆元伍角整  （1234.5）"_qs };
}

void TestFormSayMoney::typingConverts()
{
    QFETCH(QStringList, chs);
    showForm();
    // An empty edit shows the help at once.
    QCOMPARE(memoLines().value(1), u"请输入小写金额，软件将自动输出大写金额"_qs);
    // The edit has the focus without a click, so the user can type at once.
    QVERIFY(FForm->EditAmountNumber->hasFocus());
    const QString keys = QStringLiteral("1234.5");
    for (int i = 0; i < keys.size(); ++i) {
        QTest::keyClick(FForm->EditAmountNumber, keys.at(i).toLatin1());
        QCOMPARE(FForm->EditChs->text(), chs.at(i));
    }
    const QStringList lines = memoLines();
    QCOMPARE(lines.value(0), u"千位分隔：1,234.5"_qs);
    QCOMPARE(lines.value(2), u"美元(三种格式)"_qs);
    QCOMPARE(lines.value(3), u"SAY US DOLLARS ONE THOUSAND,TWO HUNDRED AND THIRTY-FOUR AND CENTS FIFTY ONLY"_qs);
    // The cursor is back at the start, so a long result is shown from its top.
    QCOMPARE(FForm->Memo1->textCursor().position(), 0);
}

void TestFormSayMoney::programChangesDoNotConvert()
{
    showForm();
    // Takes the focus off the edit, so the setText() below counts as the program's own change.
    FForm->Memo1->setFocus();
    FForm->EditAmountNumber->setText(u"100"_qs);
    QCOMPARE(FForm->EditChs->text(), QString());
    // Hidden, even the focused edit does not convert.
    FForm->EditAmountNumber->setFocus();
    FForm->hide();
    FForm->EditAmountNumber->setText(u"200"_qs);
    QCOMPARE(FForm->EditChs->text(), QString());
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    FForm->EditAmountNumber->setFocus();
    // The same call as before now converts: what matters is a visible form and a focused edit, not
    // who set the text.
    FForm->EditAmountNumber->setText(u"300"_qs);
    QCOMPARE(FForm->EditChs->text(), u"叁佰元整"_qs);
}

void TestFormSayMoney::checkBoxConverts()
{
    showForm();
    QVERIFY(FForm->cbxGroupByComma->isChecked()); // the default of the options
    QTest::mouseClick(FForm->EditAmountNumber, Qt::LeftButton);
    QTest::keyClicks(FForm->EditAmountNumber, u"1234567"_qs);
    const QString comma
        = "美元：SAY US DOLLARS ONE MILLION,TWO HUNDRED AND THIRTY-FOUR THOUSAND,FIVE HUNDRED AND SIXTY-SEVEN ONLY";
    const QString blank
        = "美元：SAY US DOLLARS ONE MILLION TWO HUNDRED AND THIRTY-FOUR THOUSAND FIVE HUNDRED AND SIXTY-SEVEN ONLY";
    QCOMPARE(memoLines().value(2), comma);
    QTest::mouseClick(FForm->cbxGroupByComma, Qt::LeftButton);
    QVERIFY(!FForm->cbxGroupByComma->isChecked());
    QCOMPARE(memoLines().value(2), blank);
    // Set by the program, the box changes nothing shown.
    FForm->EditAmountNumber->setFocus();
    FForm->cbxGroupByComma->setChecked(true);
    QCOMPARE(memoLines().value(2), blank);
}

void TestFormSayMoney::invalidAmounts_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("chs"); // the last amount converted while typing
    QTest::newRow("-5") << "-5" << u"不能为负数，请重新输入！"_qs << u"捌元整"_qs;
    QTest::newRow("abc") << "abc" << u"无效的金额数字！"_qs << u"捌元整"_qs;
    // The first twelve digits still convert, giving 1000亿; the thirteenth makes the amount too
    // large, so the capitals stay at the twelve-digit value.
    QTest::newRow("1000000000000") << "1000000000000" << u"数字过大，无法转换！"_qs
                                   << u"壹仟亿元整  （1000亿 0000万 0000）"_qs;
}

void TestFormSayMoney::invalidAmounts()
{
    QFETCH(QString, typed);
    QFETCH(QString, line);
    QFETCH(QString, chs);
    showForm();
    QTest::keyClicks(FForm->EditAmountNumber, u"8"_qs);
    QCOMPARE(FForm->EditChs->text(), u"捌元整"_qs);
    // Empties the edit, which brings the help back into the memo but leaves the capitals of 8 in
    // place.
    QTest::keyClick(FForm->EditAmountNumber, Qt::Key_Backspace);
    const QString website = VendorSettings->CompanyWebsite;
    // With an empty address the next comparison would check the label alone.
    QVERIFY(!website.isEmpty());
    QCOMPARE(memoLines().value(11), u"蓝橙官方网址："_qs + website);
    QTest::keyClicks(FForm->EditAmountNumber, typed);
    QCOMPARE(FForm->Memo1->toPlainText(), line);
    QCOMPARE(FForm->EditChs->text(), chs); // the last conversion stays
}

void TestFormSayMoney::buttons()
{
    showForm();
    QTest::keyClicks(FForm->EditAmountNumber, u"20.07"_qs);
    // Clears the memo only; the capitals and the typed amount stay, so SpeedButton1 can fill the
    // memo again from the same 20.07.
    QTest::mouseClick(FForm->btnClear, Qt::LeftButton);
    QCOMPARE(FForm->Memo1->toPlainText(), QString());
    QCOMPARE(FForm->EditChs->text(), u"贰拾元零柒分"_qs);
    QTest::mouseClick(FForm->SpeedButton1, Qt::LeftButton);
    QCOMPARE(memoLines().value(3), u"SAY US DOLLARS TWENTY AND SEVEN 07/100 ONLY"_qs);

    // Removes earlier text, so the comparison proves that this click filled the clipboard.
    QApplication::clipboard()->clear();
    QTest::mouseClick(FForm->btnCopy, Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), FForm->Memo1->toPlainText());
    QVERIFY(QApplication::clipboard()->text().contains(u"SAY HONG KONG DOLLARS TWENTY POINT ZERO SEVEN ONLY"_qs));
    QVERIFY(FForm->Memo1->hasFocus());
    auto *hint = FForm->findChild<THintPanel *>();
    QVERIFY(hint);
    QCOMPARE(hint->Text(), u"成功复制到剪贴板"_qs);
    QCOMPARE(hint->IconFlag(), 64);
}

void TestFormSayMoney::optionsComeBack()
{
    Options->SayMoney->LastNumber = u"12.5"_qs;
    Options->SayMoney->IsGroupByComma = false;
    showForm();
    QCOMPARE(FForm->EditAmountNumber->text(), u"12.5"_qs);
    QVERIFY(!FForm->cbxGroupByComma->isChecked());
    QCOMPARE(FForm->EditChs->text(), u"壹拾贰元伍角整"_qs); // converted on the first activation
    // The key lands after the restored text, making 12.5 into 12.53.
    QTest::keyClicks(FForm->EditAmountNumber, u"3"_qs);
    QTest::mouseClick(FForm->cbxGroupByComma, Qt::LeftButton);
    // Destroying the form stores the amount and the box, which the click has turned from false to
    // true.
    FForm.reset();
    QCOMPARE(Options->SayMoney->LastNumber, u"12.53"_qs);
    QCOMPARE(Options->SayMoney->IsGroupByComma, true);

    // An amount that is no plain number (though it converts) leaves the last one kept.
    showForm();
    // Sent as an event with its own text, because a full-width comma is outside the Latin-1
    // characters that keyClick takes.
    QTest::sendKeyEvent(QTest::Click, FForm->EditAmountNumber, Qt::Key_unknown, u"，"_qs, Qt::NoModifier);
    QCOMPARE(FForm->EditChs->text(), u"壹拾贰元伍角叁分"_qs);
    FForm.reset();
    QCOMPARE(Options->SayMoney->LastNumber, u"12.53"_qs);
}

QTEST_MAIN(TestFormSayMoney)
#include "test_formsaymoney.moc"
