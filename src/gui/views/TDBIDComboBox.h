#pragma once

#include <QComboBox>

class TDbDataSource;
class TDbField;
class TFieldDataLink;

// A drop-down list bound to an integer field; each item carries an integer key (for example
// a friend's FriendID) and the field holds the key of the item picked.
class TDBIDComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TDBIDComboBox(QWidget *AParent = nullptr);

    TDbDataSource *DataSource() const;
    void SetDataSource(TDbDataSource *ADataSource);
    QString DataField() const;
    void SetDataField(const QString &AFieldName);
    bool DataReadOnly() const;
    void SetDataReadOnly(bool AValue);
    TDbField *Field() const;
    TFieldDataLink *DataLink() const { return FDataLink; }

    void AddItem(const QString &AText, int AKey);
    // Replaces the items and selects the field's key again.
    void SetItems(const QList<QPair<QString, int>> &AItems);
    int KeyOfItem(int AIndex) const;
    // Key of the selected item; 0 when nothing is selected.
    int SelectedKey() const;
    // The first item with the key; false (selection unchanged) when no item has it.
    bool SelectKey(int AKey);

    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent *AEvent) override;
    void wheelEvent(QWheelEvent *AEvent) override;
    void focusOutEvent(QFocusEvent *AEvent) override;

private:
    void DataChange();
    void SelectFieldKeyAmong(int AFirst, int ALast);
    int FieldKey() const; // 0 without a field or value
    void UserPicked();

    TFieldDataLink *FDataLink;
    int FIndexBeforeInsert = -1;
};
