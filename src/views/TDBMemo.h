#pragma once

#include <QPlainTextEdit>

class TDbDataSource;
class TDbField;
class TFieldDataLink;

// A multi-line edit bound to a text or memo field; a text field's size limits its length.
class TDBMemo : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit TDBMemo(QWidget *AParent = nullptr);

    TDbDataSource *DataSource() const;
    void SetDataSource(TDbDataSource *ADataSource);
    QString DataField() const;
    void SetDataField(const QString &AFieldName);
    bool DataReadOnly() const;
    void SetDataReadOnly(bool AValue);
    TDbField *Field() const;
    TFieldDataLink *DataLink() const { return FDataLink; }

protected:
    void focusOutEvent(QFocusEvent *AEvent) override;

private:
    void DataChange();
    void UserChanged();

    TFieldDataLink *FDataLink;
    bool FShowing = false;
};
