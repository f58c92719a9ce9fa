/*
 * Gives typed access to one column of a dataset. The field holds no value itself: reads ask the
 * dataset for the active row's value and convert it to the wanted type, and writes are first
 * converted to the field's own type and then handed to the dataset. The As... readers turn a null
 * into zero, false or an empty result instead of raising. Display settings live in the field, and
 * a change to them is announced through the dataset.
 */
#include "core/db/TDbField.h"

#include "core/db/EDbError.h"
#include "core/db/TDbDataSet.h"
#include "core/db/TDbDateTime.h"
#include "core/db/TDbDisplayFormat.h"

#include <cmath>

TDbField::TDbField(TDbDataSet *ADataSet, const QString &AName, TFieldType AType, int ASize, TFieldKind AKind)
    : FDataSet(ADataSet)
    , FFieldName(AName)
    , FDataType(AType)
    , FSize(ASize)
    , FFieldKind(AKind)
{
    // Set directly and not through SetAlignment, so no change notice goes out while the field is
    // still being built.
    if (IsNumericFieldType(AType))
        FAlignment = Qt::AlignRight;
}

// The display setters call this after storing the value, so that listeners read the new one. They
// do not compare with the old value, so setting the same one again also sends a notice.
void TDbField::Changed()
{
    FDataSet->NotifyFieldsChanged();
}

void TDbField::SetDisplayLabel(const QString &AValue)
{
    FDisplayLabel = AValue;
    Changed();
}

// A width above 0 that was set explicitly wins; otherwise the type decides. Text is at least as
// wide as its label: size 4 under a label of 6 characters gives 6.
int TDbField::DisplayWidth() const
{
    if (FDisplayWidth > 0)
        return FDisplayWidth;
    switch (FDataType) {
    case TFieldType::ftString:
        return qMax(FSize, int(DisplayLabel().size()));
    case TFieldType::ftDateTime:
        return 18;
    case TFieldType::ftDate:
        return 10;
    default:
        return 10;
    }
}

void TDbField::SetDisplayWidth(int AValue)
{
    FDisplayWidth = AValue;
    Changed();
}

void TDbField::SetAlignment(Qt::Alignment AValue)
{
    FAlignment = AValue;
    Changed();
}

void TDbField::SetDisplayFormat(const QString &AValue)
{
    FDisplayFormat = AValue;
    Changed();
}

void TDbField::SetVisible(bool AValue)
{
    FVisible = AValue;
    Changed();
}

int TDbField::Index() const
{
    // The position in the dataset's field order, which is not FColumn; -1 when the field is not in
    // the list.
    return int(FDataSet->FFields.indexOf(const_cast<TDbField *>(this)));
}

// Moves the field only within FFields. FDataFields and FColumn stay as they are, so values are
// still found after reordering.
void TDbField::SetIndex(int AIndex)
{
    QList<TDbField *> &list = FDataSet->FFields;
    const int from = int(list.indexOf(this));
    // An index out of range is pulled to the nearest end, so 99 among five fields means 4.
    const int to = qBound(0, AIndex, int(list.size()) - 1);
    if (from < 0 || from == to)
        return;
    list.move(from, to);
    Changed();
}

QVariant TDbField::Value() const
{
    return FDataSet->ActiveValue(this);
}

void TDbField::SetValue(const QVariant &AValue)
{
    // The conversion comes first, so a value that does not fit raises before the dataset is
    // touched.
    FDataSet->SetActiveValue(this, ConvertValue(AValue));
}

// Ignores FDisplayFormat, unlike DisplayText, so the text does not change with the display
// settings.
QString TDbField::AsString() const
{
    const QVariant v = Value();
    if (v.isNull())
        return QString();
    switch (FDataType) {
    case TFieldType::ftDateTime:
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftFloat:
    case TFieldType::ftBCD:
    case TFieldType::ftBoolean:
        return TDbDisplayFormat::Format(FDataType, v, QString());
    case TFieldType::ftBlob:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

qint32 TDbField::AsInteger() const
{
    const QVariant v = Value();
    if (v.isNull())
        return 0;
    // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (FDataType == TFieldType::ftFloat || FDataType == TFieldType::ftBCD)
        return qint32(std::llround(v.toDouble()));
    bool ok = false;
    const qint32 x = v.toInt(&ok);
    // Only text that is not a number raises; AsLargeInt has no such test and gives 0 for it.
    if (!ok && IsTextFieldType(FDataType))
        throw EDbError(QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
    return x;
}

qint64 TDbField::AsLargeInt() const
{
    const QVariant v = Value();
    if (v.isNull())
        return 0;
    if (FDataType == TFieldType::ftFloat || FDataType == TFieldType::ftBCD)
        return std::llround(v.toDouble());
    return v.toLongLong();
}

double TDbField::AsFloat() const
{
    const QVariant v = Value();
    if (v.isNull())
        return 0.0;
    // Dates become serial day numbers, so noon on 1 January 1900 is 2.5.
    if (FDataType == TFieldType::ftDateTime || FDataType == TFieldType::ftDate)
        return TDbDateTime::ToSerial(v.toDateTime());
    return v.toDouble();
}

bool TDbField::AsBoolean() const
{
    const QVariant v = Value();
    if (v.isNull())
        return false;
    // A number is true when it is not 0, so 0.5 is true although it would be cut to 0 as an
    // integer.
    if (IsNumericFieldType(FDataType))
        return v.toDouble() != 0.0;
    return v.toBool();
}

QDateTime TDbField::AsDateTime() const
{
    const QVariant v = Value();
    // A null gives an invalid date-time, not TDbDateTime::Zero(), so callers can tell the two
    // apart with isValid.
    if (v.isNull())
        return QDateTime();
    switch (FDataType) {
    case TFieldType::ftDate:
        return QDateTime(v.toDate(), QTime(0, 0));
    case TFieldType::ftTime:
        // A time alone is placed on the base day, so its serial value is just the fraction of the
        // day: 06:00 is 0.25.
        return QDateTime(TDbDateTime::Zero().date(), v.toTime());
    case TFieldType::ftFloat:
    case TFieldType::ftBCD:
        return TDbDateTime::FromSerial(v.toDouble());
    default:
        return v.toDateTime();
    }
}

QByteArray TDbField::AsBytes() const
{
    const QVariant v = Value();
    if (v.isNull())
        return QByteArray();
    if (FDataType == TFieldType::ftBlob)
        return v.toByteArray();
    return v.toString().toUtf8();
}

// Takes the value as an argument, so it can also format one that is not in the active row.
QString TDbField::FormatValue(const QVariant &AValue) const
{
    return TDbDisplayFormat::Format(FDataType, AValue, FDisplayFormat);
}

QString TDbField::DisplayText() const
{
    return FormatValue(Value());
}

// Brings a value of any type into the one that belongs to FDataType. Null stays null for each
// type; a value that cannot be converted raises EDbError with the value and the field name.
QVariant TDbField::ConvertValue(const QVariant &AValue) const
{
    if (AValue.isNull() || !AValue.isValid())
        return QVariant();
    const int from = AValue.metaType().id();
    // Always throws; the return type is there only so that each branch can write return fail().
    const auto fail = [&]() -> QVariant {
        throw EDbError(QStringLiteral("'%1' is not a valid value for field '%2'").arg(AValue.toString(), FFieldName));
    };
    bool ok = true;
    switch (FDataType) {
    case TFieldType::ftString:
    case TFieldType::ftMemo:
        // These take the default display form, so the text matches what AsString gives for such a
        // field: 1.50 becomes "1.5", and a date-time at midnight becomes the date alone.
        if (from == QMetaType::QDateTime || from == QMetaType::QDate || from == QMetaType::Double)
            return TDbDisplayFormat::Format(from == QMetaType::Double ? TFieldType::ftFloat
                    : from == QMetaType::QDate                        ? TFieldType::ftDate
                                                                      : TFieldType::ftDateTime,
                AValue, QString());
        if (from == QMetaType::QByteArray)
            return QString::fromUtf8(AValue.toByteArray());
        return AValue.toString();
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger: {
        if (from == QMetaType::Double) {
            const double d = AValue.toDouble();
            // Tested before rounding, because llround has no defined result for NaN, infinity or a
            // number too large for it.
            if (!std::isfinite(d) || d > 2147483647.0 || d < -2147483648.0)
                return fail();
            return qint32(std::llround(d));
        }
        if (from == QMetaType::Bool)
            return AValue.toBool() ? 1 : 0;
        // Blanks around the text are allowed, so " 12 " gives 12. Empty text is not a number and
        // raises instead of becoming null.
        const qint32 x = from == QMetaType::QString ? AValue.toString().trimmed().toInt(&ok) : AValue.toInt(&ok);
        if (!ok)
            return fail();
        return x;
    }
    case TFieldType::ftLargeint: {
        if (from == QMetaType::Double)
            return qint64(std::llround(AValue.toDouble()));
        const qint64 x
            = from == QMetaType::QString ? AValue.toString().trimmed().toLongLong(&ok) : AValue.toLongLong(&ok);
        if (!ok)
            return fail();
        return x;
    }
    case TFieldType::ftFloat:
    case TFieldType::ftBCD: {
        if (from == QMetaType::QDateTime)
            return TDbDateTime::ToSerial(AValue.toDateTime());
        const double x = from == QMetaType::QString ? AValue.toString().trimmed().toDouble(&ok) : AValue.toDouble(&ok);
        if (!ok)
            return fail();
        return x;
    }
    case TFieldType::ftBoolean:
        if (from == QMetaType::QString) {
            // Only these words count, in any letter case, and empty text is false. Other text such
            // as "yes" raises.
            const QString s = AValue.toString().trimmed().toLower();
            if (s == QLatin1String("true") || s == QLatin1String("1"))
                return true;
            if (s == QLatin1String("false") || s == QLatin1String("0") || s.isEmpty())
                return false;
            return fail();
        }
        return AValue.toBool();
    case TFieldType::ftDateTime:
    case TFieldType::ftDate:
    case TFieldType::ftTime: {
        QDateTime dt;
        // Numbers are read as serial days, the reverse of AsFloat, so 2.5 is noon on 1 January
        // 1900.
        if (from == QMetaType::Double || from == QMetaType::Int || from == QMetaType::LongLong)
            dt = TDbDateTime::FromSerial(AValue.toDouble());
        else if (from == QMetaType::QDate)
            dt = QDateTime(AValue.toDate(), QTime(0, 0));
        else if (from == QMetaType::QTime)
            dt = QDateTime(TDbDateTime::Zero().date(), AValue.toTime());
        else if (from == QMetaType::QString) {
            const QString s = AValue.toString().trimmed();
            // Each form must match the whole text, so they are tried in turn: with seconds, with
            // minutes, the date alone as midnight, and last the ISO form with "T".
            dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            if (!dt.isValid())
                dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm"));
            if (!dt.isValid())
                dt = QDateTime(QDate::fromString(s, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
            if (!dt.isValid())
                dt = QDateTime::fromString(s, Qt::ISODate);
        } else
            dt = AValue.toDateTime();
        if (!dt.isValid())
            return fail();
        // The part the field does not keep is cut off only here, after all sources have been
        // brought to one date-time.
        if (FDataType == TFieldType::ftDate)
            return dt.date();
        if (FDataType == TFieldType::ftTime)
            return dt.time();
        return dt;
    }
    case TFieldType::ftBlob:
        // Stored as UTF-8, the encoding AsString uses to read a blob back as text.
        if (from == QMetaType::QString)
            return AValue.toString().toUtf8();
        return AValue.toByteArray();
    case TFieldType::ftUnknown:
        break;
    }
    return AValue;
}
