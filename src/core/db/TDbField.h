#pragma once

#include "core/db/TDbFieldType.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

class TDbDataSet;

// One column of a dataset (a data column of the query or a calculated column filled by the
// dataset's OnCalcFields handler). Values are those of the dataset's active record: the row
// being calculated or filtered, the edit buffer while editing, else the current row.
class TDbField
{
public:
    TDbDataSet *DataSet() const { return FDataSet; }
    const QString &FieldName() const { return FFieldName; }
    TFieldType DataType() const { return FDataType; }
    TFieldKind FieldKind() const { return FFieldKind; }
    bool IsCalculated() const { return FFieldKind == TFieldKind::fkCalculated; }
    // Characters for text columns, the scale for fixed-point numbers, else 0.
    int Size() const { return FSize; }
    bool Required() const { return FRequired; }
    void SetRequired(bool AValue) { FRequired = AValue; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool AValue) { FReadOnly = AValue; }
    // Table and column the value comes from (empty for calculated and computed columns).
    const QString &OriginTable() const { return FOriginTable; }
    // Part of the key by which rows are written back.
    bool IsKey() const { return FIsKey; }
    void SetIsKey(bool AValue) { FIsKey = AValue; }

    // Display properties (grids, bound edits).
    QString DisplayLabel() const { return FDisplayLabel.isEmpty() ? FFieldName : FDisplayLabel; }
    void SetDisplayLabel(const QString &AValue);
    // Width in characters; 0 until set, then the width given.
    int DisplayWidth() const;
    void SetDisplayWidth(int AValue);
    Qt::Alignment Alignment() const { return FAlignment; }
    void SetAlignment(Qt::Alignment AValue);
    // "yyyy-mm-dd", "hh:nn", "#,##0.00", "0.00" ... as the classic display formats read.
    const QString &DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(const QString &AValue);
    bool Visible() const { return FVisible; }
    void SetVisible(bool AValue);
    // Position in the dataset's field list; setting it moves the field.
    int Index() const;
    void SetIndex(int AIndex);

    // Values of the active record.
    QVariant Value() const;
    void SetValue(const QVariant &AValue);
    bool IsNull() const { return Value().isNull(); }
    void Clear() { SetValue(QVariant()); }
    QString AsString() const;
    // Empty text clears a field that holds no text (a number, a date), as the classic fields do.
    void SetAsString(const QString &AValue)
    {
        if (AValue.isEmpty() && !IsTextFieldType(DataType()) && DataType() != TFieldType::ftBlob)
            Clear();
        else
            SetValue(AValue);
    }
    qint32 AsInteger() const;
    void SetAsInteger(qint32 AValue) { SetValue(AValue); }
    qint64 AsLargeInt() const;
    void SetAsLargeInt(qint64 AValue) { SetValue(AValue); }
    double AsFloat() const;
    void SetAsFloat(double AValue) { SetValue(AValue); }
    bool AsBoolean() const;
    void SetAsBoolean(bool AValue) { SetValue(AValue); }
    QDateTime AsDateTime() const;
    void SetAsDateTime(const QDateTime &AValue) { SetValue(AValue); }
    QByteArray AsBytes() const;
    void SetAsBytes(const QByteArray &AValue) { SetValue(AValue); }
    // The value as shown: formatted by DisplayFormat, empty for NULL.
    QString DisplayText() const;
    // A value formatted the way this field shows its own values.
    QString FormatValue(const QVariant &AValue) const;

    // The value converted to this field's type; raises EDbError when it does not convert.
    QVariant ConvertValue(const QVariant &AValue) const;

private:
    friend class TDbDataSet;
    friend class TDbDataSetWriter;
    TDbField(TDbDataSet *ADataSet, const QString &AName, TFieldType AType, int ASize, TFieldKind AKind);
    void Changed();

    TDbDataSet *FDataSet;
    QString FFieldName;
    TFieldType FDataType;
    int FSize;
    TFieldKind FFieldKind;
    bool FRequired = false;
    bool FReadOnly = false;
    bool FIsKey = false;
    bool FVisible = true;
    bool FDeclared = false;
    QString FOriginTable;
    QString FOriginName;
    QString FDisplayLabel;
    int FDisplayWidth = 0;
    Qt::Alignment FAlignment = Qt::AlignLeft;
    QString FDisplayFormat;
    int FColumn = -1; // slot in the row store (data) or the calculated values (calculated)
};
