/*
 * Holds the rules shared by controls bound to a database field: which characters and lengths fit,
 * how text becomes a value, and what happens when a value is refused. Number input passes through
 * NumberText both when a character is tested and when the text is stored, so full-width digits are
 * treated alike in both. A refusal on leaving a control goes from WriteOnExit through a deferred
 * retry to ReportRefusedValue.
 */
#include "gui/views/TBoundControlUtils.h"

#include "core/db/TDbField.h"
#include "core/util/TProcedure.h"
#include "gui/views/TFieldDataLink.h"
#include "gui/views/THintPanel.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

bool TBoundControlUtils::IsValidChar(const TDbField *AField, QChar AChar)
{
    if (!AField)
        return true;
    const TFieldType type = AField->DataType();
    // A space is trimmed to nothing, so the original character is tested instead and a number
    // field rejects it. Only the character is judged, not its place: "1-2" can be typed into an
    // integer field.
    const QString halfWidth = NumberText(QString(AChar));
    const QChar c = halfWidth.isEmpty() ? AChar : halfWidth.at(0);
    if (IsIntegerFieldType(type))
        return c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('-');
    if (type == TFieldType::ftFloat || type == TFieldType::ftBCD)
        return c.isDigit() || QStringLiteral("+-.eE").contains(c);
    return true;
}

QString TBoundControlUtils::NumberText(const QString &AText)
{
    QString text = AText;
    for (QChar &c : text) {
        const char16_t u = c.unicode();
        // The two ranges lie 0xFEE0 apart: "１" is 0xFF11, and 0xFF11 - 0xFEE0 = 0x31, the ASCII
        // "1".
        if (u >= 0xFF01 && u <= 0xFF5E) // the full-width forms of ASCII "!" to "~"
            c = QChar(char16_t(u - 0xFEE0));
        else if (u == 0x3000) // ideographic space
            c = QLatin1Char(' ');
    }
    return text.trimmed();
}

void TBoundControlUtils::SetFieldText(TDbField *AField, const QString &AText)
{
    // AField must not be null. Text fields keep their spaces and full-width characters, since only
    // numeric types are normalised.
    AField->SetAsString(IsNumericFieldType(AField->DataType()) ? NumberText(AText) : AText);
}

int TBoundControlUtils::MaxLengthOf(const TDbField *AField)
{
    return AField && AField->DataType() == TFieldType::ftString && AField->Size() > 0 ? AField->Size() : 0;
}

int TBoundControlUtils::EditMaxLength(const TDbField *AField)
{
    const int maxLength = MaxLengthOf(AField);
    return maxLength > 0 ? maxLength : 32767;
}

bool TBoundControlUtils::IsReadOnly(const TFieldDataLink *ALink)
{
    const TDbField *field = ALink->Field();
    return ALink->ReadOnly() || (field && (field->ReadOnly() || field->IsCalculated()));
}

bool TBoundControlUtils::EditOrBeep(TFieldDataLink *ALink)
{
    if (ALink->Edit())
        return true;
    Beep();
    return false;
}

void TBoundControlUtils::Beep()
{
    QApplication::beep();
}

void TBoundControlUtils::ShowLengthLimitHint(QWidget *AControl, int AMaxLength)
{
    Beep();
    const QString text = QStringLiteral("最多只能输入%1个字符").arg(AMaxLength);
    // Removes just the hints with this same text, so fast typing does not pile them up while other
    // hints stay.
    if (QWidget *window = AControl->window())
        for (THintPanel *shown : window->findChildren<THintPanel *>())
            if (shown->Text() == text)
                delete shown;
    TProcedure::ShowHintText(AControl, text, 1500, MB_WARNING);
}

void TBoundControlUtils::WriteOnExit(QWidget *AControl, TFieldDataLink *ALink, const std::function<void()> &ASelectAll)
{
    // The message box takes the focus too: one failure at a time.
    if (AControl->property("FailedExitPending").toBool())
        return;
    QString error;
    if (ALink->UpdateRecord(&error) || error.isEmpty())
        return;
    AControl->setProperty("FailedExitPending", true);
    QPointer<QWidget> control(AControl);
    // Waits for the event loop so that the focus change under way can finish before a box opens.
    // AControl is the timer's context, so the call is dropped if the control is destroyed first.
    QTimer::singleShot(0, AControl, [control, ALink, ASelectAll] {
        control->setProperty("FailedExitPending", false);
        QString error;
        if (ALink->UpdateRecord(&error) || error.isEmpty())
            return; // written meanwhile
        ReportRefusedValue(control, ALink, error);
        ASelectAll();
    });
}

void TBoundControlUtils::ShowDataError(QWidget *AOwner, const QString &AError)
{
    TProcedure::MsgBox(
        AOwner, QStringLiteral("出现错误提示，内容如下：#13#10") + AError, MB_ERROR, QStringLiteral("错误提示"));
}

void TBoundControlUtils::ReportRefusedValue(QWidget *AControl, TFieldDataLink *ALink, const QString &AError)
{
    // Marked before the box opens, because the box itself moves the focus. The focus returns to
    // the control even when the message was shown earlier.
    if (!ALink->ErrorShown()) {
        ALink->SetErrorShown(true);
        ShowDataError(AControl->window(), AError);
    }
    AControl->setFocus();
}
