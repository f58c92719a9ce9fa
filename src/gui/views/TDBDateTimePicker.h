#pragma once

#include <QDateEdit>

class TDbDataSource;
class TDbField;
class TFieldDataLink;

// A date picker bound to a date-time field; picking a day writes it (at 00:00) at once.
// Tab moves on to the next control (the parts of the date are reached with the arrow keys
// or by typing the separator).
class TDBDateTimePicker : public QDateEdit
{
    Q_OBJECT
public:
    explicit TDBDateTimePicker(QWidget *AParent = nullptr);

    TDbDataSource *DataSource() const;
    void SetDataSource(TDbDataSource *ADataSource);
    QString DataField() const;
    void SetDataField(const QString &AFieldName);
    TDbField *Field() const;
    TFieldDataLink *DataLink() const { return FDataLink; }

protected:
    void focusOutEvent(QFocusEvent *AEvent) override;
    bool focusNextPrevChild(bool ANext) override;

private:
    void DataChange();
    void PickerChange(const QDate &ADate);

    TFieldDataLink *FDataLink;
    bool FAllowChange = true; // false while the picker writes the field itself
    bool FShowing = false;
};
