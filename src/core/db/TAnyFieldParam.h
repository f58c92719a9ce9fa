#pragma once

#include "core/db/TzBlobStream.h"

#include <QString>
#include <QVariant>

enum TAnyParamDirection { pdIn, pdWhere };
enum TAnyParamValueType { vtVariant, vtMemo, vtStream };

// One named value of the pending statement.
class TAnyFieldParam
{
public:
    QString FieldName;
    // Without the colon; the same as FieldName unless a caller gives another.
    QString ParamName;
    TAnyParamDirection ParamDirection = pdIn;
    TAnyParamValueType ParamValueType = vtVariant;
    QVariant VariantValue = QVariant::fromValue<quint8>(0);
    QString MemoValue;
    TzBlobStream *StreamValue = nullptr; // not owned

    QString ToJsonString_Helper(bool AIncludeChildren = false) const;
};
