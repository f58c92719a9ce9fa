/*
 * Keeps an addition or subtraction with one number missing, and converts it to and from its stored
 * line and its display text. The base class only raises errors, so a question class must override
 * the methods it is used with. GetStoreLine and SetStoreLine depend on the same order of items and
 * have to be changed together.
 */
#include "core/drill/TPsmQuestion.h"

#include "core/drill/TPsmError.h"

#include <QRegularExpression>
#include <QStringList>

namespace {
[[noreturn]] void raiseNotOverridden(const QString &AClassName, const char *AMethod)
{
    // It never returns, which is why the base methods below can end without a return value.
    throw EPsmError(QStringLiteral("子类未覆盖父类方法，请重写 %1.%2 方法").arg(AClassName, QLatin1String(AMethod)));
}

// Right-aligned in two places, as "%2s" does.
QString pad2(const QString &AText)
{
    return AText.rightJustified(2, QLatin1Char(' '));
}
} // namespace

QString TPsmQuestion::GetStoreLine() const
{
    raiseNotOverridden(ClassName(), "Dyn_Get_StoreLine");
}

void TPsmQuestion::SetStoreLine(const QString &)
{
    raiseNotOverridden(ClassName(), "Dyn_Set_StoreLine");
}

bool TPsmQuestion::CopyFromOldQuestion(const TPsmQuestion *)
{
    raiseNotOverridden(ClassName(), "Dyn_CopyFrom");
}

QString TPsmQuestion::GetOutputText_001() const
{
    raiseNotOverridden(ClassName(), "Dyn_GetOutputText_001");
}

int TPsmQuestion_801::RightAnswerValue() const
{
    if (FMissingField == QLatin1String("A"))
        return A;
    if (FMissingField == QLatin1String("B"))
        return B;
    if (FMissingField == QLatin1String("C"))
        return C;
    return -1;
}

QString TPsmQuestion_801::GetStoreLine() const
{
    // For 7 + 5 = 12 with C missing and answered 12 at once, this gives
    // "[001][7][+][5][12][C][12][1][0]".
    return QStringLiteral("[001][%1][%2][%3][%4][%5][%6][%7][%8]")
        .arg(QString::number(A), Opt, QString::number(B), QString::number(C), FMissingField,
            QString::number(FInputValue), QString::number(FInputTimes), QString::number(int(FAnswerState)));
}

void TPsmQuestion_801::SetStoreLine(const QString &AValue)
{
    // A line of another form leaves the question as it was, with no error raised.
    if (!AValue.startsWith(QLatin1String("[001]")))
        return;
    // Captures what stands between each pair of brackets. The leading 001 is item 0, so the fields
    // start at 1.
    static const QRegularExpression item(QStringLiteral("\\[([^\\]]*)\\]"));
    QStringList items;
    for (auto it = item.globalMatch(AValue); it.hasNext();)
        items.append(it.next().captured(1));
    const auto text = [&items](int AIndex) { return AIndex < items.size() ? items.at(AIndex).trimmed() : QString(); };
    const auto number = [&text](int AIndex) { return text(AIndex).toInt(); }; // 0 when no number
    A = number(1);
    Opt = text(2);
    B = number(3);
    C = number(4);
    FMissingField = text(5);
    FInputValue = number(6);
    FInputTimes = number(7);
    const int state = number(8);
    // Numbers other than those of asRight and asSkipped become asWrong, so the enum holds only its
    // named values.
    FAnswerState = state == asRight ? asRight : state == asSkipped ? asSkipped : asWrong;
}

bool TPsmQuestion_801::CopyFromOldQuestion(const TPsmQuestion *ASource)
{
    // The cast gives null both for a null source and for another class, and then nothing is
    // changed.
    const auto *source = dynamic_cast<const TPsmQuestion_801 *>(ASource);
    if (!source)
        return false;
    // The input value, input count and state are left alone, so a fresh target starts unanswered.
    A = source->A;
    B = source->B;
    C = source->C;
    Opt = source->Opt;
    FMissingField = source->FMissingField;
    return true;
}

QString TPsmQuestion_801::OutputText(const QString &AMissingText) const
{
    const auto shown = [&](const QString &AField, int AValue) {
        return FMissingField == AField ? AMissingText : QString::number(AValue);
    };
    // With C missing, 7 + 5 gives " 7 +  5 = " and then AMissingText. Longer texts are not cut by
    // the padding.
    return QStringLiteral("%1 %2 %3 = %4")
        .arg(pad2(shown(QStringLiteral("A"), A)), Opt, pad2(shown(QStringLiteral("B"), B)),
            shown(QStringLiteral("C"), C));
}

QString TPsmQuestion_801::GetOutputText_001() const
{
    return OutputText(QStringLiteral("[  ]"));
}
