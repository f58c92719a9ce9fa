/*
 * Turns sheet rows into gift-money records and notes a reason for each cell the book cannot take.
 * Check walks the rows, reads each field through the mapping and hands money, direction and day to
 * their parsers, while texts are only trimmed and measured. A problem does not stop the row: the
 * remaining fields are still checked, so one record can carry several issues, and any issue makes
 * it refused. The parsers write their output only on success and their reason only on failure.
 */
#include "core/giftbook/import/T006SheetRows.h"

#include <QRegularExpression>

#include <cmath>

namespace {
// Characters as the database counts them (a character outside the basic plane is one).
int charCount(const QString &AText)
{
    int n = 0;
    for (qsizetype i = 0; i < AText.size(); ++i) {
        // A surrogate pair is stepped over as one, so a letter followed by an emoji of two code
        // units counts 2, not 3. A lone surrogate counts as one character.
        if (AText.at(i).isHighSurrogate() && i + 1 < AText.size() && AText.at(i + 1).isLowSurrogate())
            ++i;
        ++n;
    }
    return n;
}

// The first and the last day the lists can show under "全部".
const QDate FirstDay(1899, 12, 30);
const QDate LastDay(2099, 12, 30);

// Shortens cell texts for messages: beyond 20 code units, the first 20 and an ellipsis remain.
QString shown(const QString &AText)
{
    return AText.size() > 20 ? AText.left(20) + QStringLiteral("…") : AText;
}

// Full-width digits and signs as their plain forms.
QString plainDigits(const QString &AText)
{
    QString out = AText;
    for (QChar &c : out) {
        // This block mirrors ASCII 0x21 to 0x7E at a distance of 0xFEE0: "５" (U+FF15) becomes "5"
        // (U+0035). The full-width yen sign lies outside it and stays.
        if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
            c = QChar(c.unicode() - 0xFEE0);
    }
    return out;
}
} // namespace

QString T006SheetRecord::IssueOf(T006ImportField AField) const
{
    for (const T006CellIssue &issue : Issues) {
        if (issue.Field == AField)
            return issue.Reason;
    }
    return QString();
}

bool T006SheetRows::ParseMoney(const TSheetCell &ACell, int &AMoney, QString &AReason)
{
    double value = 0;
    if (ACell.IsEmpty()) {
        AReason = QStringLiteral("缺少金额");
        return false;
    }
    if (ACell.Kind == TSheetCell::ckNumber) {
        value = ACell.Number;
    } else if (ACell.Kind == TSheetCell::ckText) {
        QString text = plainDigits(ACell.Text).trimmed();
        // One currency sign in front and one "元" at the end are allowed: "￥１，２００元" is "￥1,200元"
        // after plainDigits, "1,200" here and "1200" without the comma.
        text.remove(QRegularExpression(QStringLiteral("^[¥￥]|元$")));
        text.remove(u',');
        text = text.trimmed();
        static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
        if (!number.match(text).hasMatch()) {
            AReason = QStringLiteral("金额“%1”不是数字").arg(shown(ACell.Text));
            return false;
        }
        value = text.toDouble();
    } else {
        AReason = QStringLiteral("金额“%1”不是数字").arg(shown(ACell.Text));
        return false;
    }
    // The finite test is needed because every comparison with NaN is false, so NaN would pass all
    // the checks below. The tolerance forgives rounding noise from the sheet: 200.0000000001 is
    // taken as 200, while 88.5 is refused.
    if (!std::isfinite(value) || std::fabs(value - std::round(value)) > 1e-9) {
        AReason = QStringLiteral("金额“%1”不是整数（礼金按整元记）").arg(shown(ACell.Text));
        return false;
    }
    if (value <= 0) {
        AReason = QStringLiteral("金额必须大于0");
        return false;
    }
    if (value > MaxMoney) {
        AReason = QStringLiteral("金额“%1”太大（最多%2）").arg(shown(ACell.Text)).arg(MaxMoney);
        return false;
    }
    // The limit check has to come first: it keeps the value within the range of int.
    AMoney = int(std::lround(value));
    return true;
}

// Goes by the cell's text whatever its kind, and the whole text must equal a listed word; "收" is
// taken, "收回" is not. A full-width "１" matches "1" after plainDigits.
bool T006SheetRows::ParseDirection(const TSheetCell &ACell, bool &AIsIn, QString &AReason)
{
    static const QStringList ins { QStringLiteral("收"), QStringLiteral("收红包"), QStringLiteral("收礼"),
        QStringLiteral("收入"), QStringLiteral("收到"), QStringLiteral("进"), QStringLiteral("入"),
        QStringLiteral("1") };
    static const QStringList outs { QStringLiteral("发"), QStringLiteral("发红包"), QStringLiteral("送"),
        QStringLiteral("送礼"), QStringLiteral("随礼"), QStringLiteral("支出"), QStringLiteral("出"),
        QStringLiteral("0") };
    const QString text = plainDigits(ACell.Text).trimmed();
    if (ins.contains(text)) {
        AIsIn = true;
        return true;
    }
    if (outs.contains(text)) {
        AIsIn = false;
        return true;
    }
    AReason = text.isEmpty() ? QStringLiteral("缺少收/发")
                             : QStringLiteral("收/发“%1”无法识别（应为“收”或“发”）").arg(shown(ACell.Text));
    return false;
}

bool T006SheetRows::ParseDay(const TSheetCell &ACell, QDate &ADay, QString &AReason)
{
    if (ACell.IsEmpty()) {
        AReason = QStringLiteral("缺少日期");
        return false;
    }
    QDate day;
    if (ACell.Kind == TSheetCell::ckDate) {
        day = ACell.Date;
    } else if (ACell.Kind == TSheetCell::ckText) {
        QString text = plainDigits(ACell.Text).trimmed();
        // Drops a time after the date: "2024-03-05 18:30" keeps "2024-03-05".
        text = text.section(u' ', 0, 0);
        static const QRegularExpression ymd(
            QStringLiteral("^(\\d{4})\\s*[-/.年]\\s*(\\d{1,2})\\s*[-/.月]\\s*(\\d{1,2})\\s*日?$"));
        static const QRegularExpression compact(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})$"));
        // "2024年3月5日" and "2024/3/5" match the first pattern, "20240305" the second.
        QRegularExpressionMatch m = ymd.match(text);
        if (!m.hasMatch())
            m = compact.match(text);
        if (m.hasMatch())
            day = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    }
    // Also catches plain number cells, texts that match neither pattern, and impossible days such
    // as 2024-02-30, for which QDate is invalid.
    if (!day.isValid()) {
        AReason = QStringLiteral("日期“%1”无法识别（应如2024-03-05）").arg(shown(ACell.Text));
        return false;
    }
    if (day < FirstDay || day > LastDay) {
        AReason = QStringLiteral("日期“%1”超出了允许的范围（%2 到 %3）")
                      .arg(day.toString(QStringLiteral("yyyy-MM-dd")), FirstDay.toString(QStringLiteral("yyyy-MM-dd")),
                          LastDay.toString(QStringLiteral("yyyy-MM-dd")));
        return false;
    }
    ADay = day;
    return true;
}

QList<T006SheetRecord> T006SheetRows::Check(const TSheetTable &ATable, const T006SheetMapping &AMapping)
{
    QList<T006SheetRecord> records;
    auto cellOf = [&](int ARow, T006ImportField AField) -> const TSheetCell & {
        return ATable.Cell(ARow, AMapping.Column(AField));
    };
    auto text = [&](int ARow, T006ImportField AField) { return cellOf(ARow, AField).Text.trimmed(); };
    for (int r = AMapping.HasHeaderRow ? 1 : 0; r < ATable.Rows.size(); ++r) {
        // Only mapped columns count: a row with values just in other columns is treated as blank
        // and left out.
        bool any = false;
        for (int f = 0; f < ifFieldCount; ++f)
            any = any || (AMapping.Columns[f] >= 0 && !cellOf(r, T006ImportField(f)).IsEmpty());
        if (!any)
            continue;
        T006SheetRecord rec;
        // Taken from the table index, so skipped rows still count: with a title row, the first
        // record (r = 1) is sheet row 2.
        rec.SheetRow = r + 1;
        auto refuse = [&rec](T006ImportField AField, const QString &AReason) {
            rec.Issues.append({ AField, AReason });
        };
        // Stores the text even when it is too long, so the refused record still shows it. It is
        // called for unmapped fields as well, which asks the table for column -1.
        auto takeText = [&](T006ImportField AField, int AMax, QString &ATarget) {
            ATarget = text(r, AField);
            if (charCount(ATarget) > AMax)
                refuse(AField, QStringLiteral("%1超过%2个字").arg(T006SheetMapping::FieldCaption(AField)).arg(AMax));
        };
        takeText(ifName, MaxNameChars, rec.Name);
        if (rec.Name.isEmpty())
            refuse(ifName, QStringLiteral("缺少姓名"));
        QString reason;
        if (AMapping.Column(ifMoney) < 0)
            refuse(ifMoney, QStringLiteral("没有指定金额列"));
        else if (!ParseMoney(cellOf(r, ifMoney), rec.Money, reason))
            refuse(ifMoney, reason);
        if (AMapping.Column(ifDirection) < 0)
            rec.IsIn = AMapping.AllIn;
        else if (!ParseDirection(cellOf(r, ifDirection), rec.IsIn, reason))
            refuse(ifDirection, reason);
        if (AMapping.Column(ifDate) < 0) {
            rec.Day = AMapping.AllDate;
            if (!rec.Day.isValid())
                refuse(ifDate, QStringLiteral("缺少日期"));
        } else if (!ParseDay(cellOf(r, ifDate), rec.Day, reason)) {
            refuse(ifDate, reason);
        }
        takeText(ifReason, MaxReasonChars, rec.Reason);
        takeText(ifRemark, MaxRemarkChars, rec.Remark);
        takeText(ifGroup, MaxGroupChars, rec.GroupName);
        // Refused records are kept too, as the importer counts them and passes over them itself.
        records.append(rec);
    }
    return records;
}
