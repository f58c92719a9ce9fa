/*
 * Guesses which sheet column fills which record field by searching the first row's titles for
 * known words, and supplies the captions of the fields. The word lists, the captions and Columns
 * are all indexed by T006ImportField.
 */
#include "core/giftbook/import/T006SheetMapping.h"

namespace {
// Words of column titles, most telling first within each field.
const QStringList &wordsOf(T006ImportField AField)
{
    // The lists stand in the order of T006ImportField; a new or moved enum value needs the same
    // change here and in FieldCaption.
    static const std::array<QStringList, ifFieldCount> words {
        QStringList { QStringLiteral("姓名"), QStringLiteral("名字"), QStringLiteral("亲友"), QStringLiteral("来宾"),
            QStringLiteral("宾客"), QStringLiteral("客人"), QStringLiteral("人名"), QStringLiteral("名称") },
        QStringList { QStringLiteral("金额"), QStringLiteral("礼金"), QStringLiteral("钱"), QStringLiteral("数额"),
            QStringLiteral("红包"), QStringLiteral("元") },
        QStringList { QStringLiteral("收/发"), QStringLiteral("收发"), QStringLiteral("收支"), QStringLiteral("方向"),
            QStringLiteral("收或发"), QStringLiteral("类型") },
        QStringList { QStringLiteral("事项"), QStringLiteral("事由"), QStringLiteral("事情"), QStringLiteral("原因"),
            QStringLiteral("场合") },
        QStringList { QStringLiteral("日期"), QStringLiteral("时间"), QStringLiteral("日子") },
        QStringList { QStringLiteral("备注"), QStringLiteral("说明"), QStringLiteral("附言") },
        QStringList { QStringLiteral("分组"), QStringLiteral("组别"), QStringLiteral("关系"), QStringLiteral("类别") },
    };
    return words[AField];
}
} // namespace

QString T006SheetMapping::FieldCaption(T006ImportField AField)
{
    static const std::array<QString, ifFieldCount> captions { QStringLiteral("姓名"), QStringLiteral("金额"),
        QStringLiteral("收/发"), QStringLiteral("事项"), QStringLiteral("日期"), QStringLiteral("备注"),
        QStringLiteral("分组") };
    return captions[AField];
}

// The order of the words outranks the order of the columns: with titles "客人" and "姓名", the name
// takes the second column, because "姓名" is tried first. A column serves one field at most, and a
// field without a match keeps -1.
T006SheetMapping T006SheetMapping::Guess(const TSheetRow &AFirstRow)
{
    T006SheetMapping mapping;
    QList<bool> taken(AFirstRow.size(), false);
    // Direction before money, so that "收/发" is not taken for an amount by "红包".
    const T006ImportField order[] = { ifDirection, ifName, ifMoney, ifReason, ifDate, ifRemark, ifGroup };
    for (const T006ImportField field : order) {
        for (const QString &word : wordsOf(field)) {
            for (int c = 0; c < AFirstRow.size() && mapping.Columns[field] < 0; ++c) {
                const TSheetCell &cell = AFirstRow.at(c);
                if (!taken.at(c) && cell.Kind == TSheetCell::ckText && cell.Text.contains(word)) {
                    mapping.Columns[field] = c;
                    taken[c] = true;
                }
            }
        }
    }
    // With no title recognised, the first row counts as a record and is imported like the others.
    mapping.HasHeaderRow = taken.contains(true);
    return mapping;
}
