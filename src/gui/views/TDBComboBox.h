#pragma once

#include <QComboBox>

class TDbDataSource;
class TDbField;
class TFieldDataLink;

// An editable drop-down bound to a text field: the field holds the text typed or picked.
class TDBComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TDBComboBox(QWidget *AParent = nullptr);

    TDbDataSource *DataSource() const;
    void SetDataSource(TDbDataSource *ADataSource);
    QString DataField() const;
    void SetDataField(const QString &AFieldName);
    bool DataReadOnly() const;
    void SetDataReadOnly(bool AValue);
    TDbField *Field() const;
    TFieldDataLink *DataLink() const { return FDataLink; }

    // New items; the field's text stays in the edit.
    void SetItems(const QStringList &AItems);

    void showPopup() override;

protected:
    void focusOutEvent(QFocusEvent *AEvent) override;

private:
    void DataChange();
    void UserChanged();

    TFieldDataLink *FDataLink;
    bool FShowing = false;
};
