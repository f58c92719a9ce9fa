#pragma once

#include "gui/views/TLimitedLineEdit.h"

class TDbDataSource;
class TDbField;
class TFieldDataLink;

// A one-line edit bound to a field; a text field's size is its maximum length.
class TDBEdit : public TLimitedLineEdit
{
    Q_OBJECT
public:
    explicit TDBEdit(QWidget *AParent = nullptr);

    TDbDataSource *DataSource() const;
    void SetDataSource(TDbDataSource *ADataSource);
    QString DataField() const;
    void SetDataField(const QString &AFieldName);
    bool DataReadOnly() const;
    void SetDataReadOnly(bool AValue);
    TDbField *Field() const;
    TFieldDataLink *DataLink() const { return FDataLink; }

protected:
    void keyPressEvent(QKeyEvent *AEvent) override;
    void focusOutEvent(QFocusEvent *AEvent) override;

private:
    void DataChange();

    TFieldDataLink *FDataLink;
};
