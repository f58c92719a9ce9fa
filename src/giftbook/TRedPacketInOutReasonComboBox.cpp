#include "giftbook/TRedPacketInOutReasonComboBox.h"

#include "core/db/T006RedPacketReasonList.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/db/TDbTextOrder.h"

#include <QComboBox>

QStringList TRedPacketInOutReasonComboBox::Reasons(bool AIsIn)
{
    if (!AnyDB)
        return {};
    // A book without its list of reasons in use is read in full.
    QString sql;
    if (T006RedPacketReasonList::IsKept(AnyDB->Connection()))
        sql = T006RedPacketReasonList::SelectSql(AIsIn);
    else
        sql = AIsIn ? QStringLiteral("select distinct Reason from t_006_RedPacket_InOut where IsIn=1")
                    : QStringLiteral("select distinct Reason from t_006_RedPacket_InOut where IsIn=0");
    QStringList list = AnyDB->DoSelect_StringList(sql);
    // An empty reason and a missing one read alike.
    list.removeDuplicates();
    TDbTextOrder::Sort(list);
    return list;
}

void TRedPacketInOutReasonComboBox::FillCbo(QComboBox *cbo, bool AIsIn)
{
    if (!cbo)
        return;
    const QString text = cbo->currentText();
    cbo->clear();
    cbo->addItems(Reasons(AIsIn));
    if (cbo->isEditable())
        cbo->setEditText(text);
}
