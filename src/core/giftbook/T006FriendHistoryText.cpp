/*
 * Puts a friend's gift money history into one line: counts and sums of both directions, then the
 * latest occasion. The sums come from T006RelationsQuery or straight from the caller, and the text
 * is built from them alone.
 */
#include "core/giftbook/T006FriendHistoryText.h"

#include "core/giftbook/T006RelationsQuery.h"

namespace {
// Gives for example "上次收 2024-02-10 婚礼 500"; a blank reason is left out with its space.
QString occasion(const QString &AWay, const QDate &ADay, const QString &AReason, qint64 AMoney)
{
    QString text = QStringLiteral("上次%1 %2").arg(AWay, ADay.toString(QStringLiteral("yyyy-MM-dd")));
    if (!AReason.trimmed().isEmpty())
        text += QLatin1Char(' ') + AReason.trimmed();
    // The amount is filled into its own small text, so a "%1" within the reason stays untouched.
    return text + QStringLiteral(" %1").arg(AMoney);
}
} // namespace

QString T006FriendHistoryText::Text(const T006RelationsSums &ASums)
{
    if (!ASums.HasRecords())
        return QStringLiteral("往来：还没有这位亲友的红包记录");
    QString text = QStringLiteral("往来：收%1次 共%2，发%3次 共%4")
                       .arg(ASums.InCount)
                       .arg(ASums.InMoney)
                       .arg(ASums.OutCount)
                       .arg(ASums.OutMoney);
    // The latest occasion of either direction (received first on the same day).
    const bool inLater
        = ASums.LastInDay.isValid() && (!ASums.LastOutDay.isValid() || ASums.LastInDay >= ASums.LastOutDay);
    // If neither day is valid, the line ends after the sums.
    if (inLater)
        text += QStringLiteral("；")
            + occasion(QStringLiteral("收"), ASums.LastInDay, ASums.LastInReason, ASums.LastInMoney);
    else if (ASums.LastOutDay.isValid())
        text += QStringLiteral("；")
            + occasion(QStringLiteral("发"), ASums.LastOutDay, ASums.LastOutReason, ASums.LastOutMoney);
    return text;
}

QString T006FriendHistoryText::Text_ByFriendID(int AFriendID)
{
    // No friend chosen gives empty text without a query, unlike a friend without records, who gets
    // a sentence saying so.
    if (AFriendID <= 0)
        return QString();
    return Text(T006RelationsQuery::Load_ByFriendID(AFriendID));
}
