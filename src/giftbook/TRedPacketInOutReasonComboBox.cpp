#include "giftbook/TRedPacketInOutReasonComboBox.h"

#include "db/TAnyDB_Firedac_Firebird.h"
#include "db/TDbTextOrder.h"

#include <QComboBox>

QStringList TRedPacketInOutReasonComboBox::Reasons(bool AIsIn)
{
    if (!AnyDB)
        return {};
    QStringList list = AnyDB->DoSelect_StringList(
        AIsIn ? QStringLiteral("select distinct Reason from t_006_RedPacket_InOut where IsIn=1")
              : QStringLiteral("select distinct Reason from t_006_RedPacket_InOut where IsIn=0"));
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
