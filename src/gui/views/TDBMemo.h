#pragma once

#include <QPlainTextEdit>

class TDbDataSource;
class TDbField;
class TFieldDataLink;

// A multi-line edit bound to a text or memo field. A text field's size limits its length:
// input going beyond it is refused as a whole, with a hint naming the limit. Tab moves on to
// the next control, as in the one-line edits.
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
    // Characters the field holds at most (0: no limit).
    int MaxLength() const;

protected:
    void focusOutEvent(QFocusEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;
    void inputMethodEvent(QInputMethodEvent *AEvent) override;
    void insertFromMimeData(const QMimeData *ASource) override;

private:
    void DataChange();
    void UserChanged();
    // Whether ACount characters can replace the selection; otherwise the hint.
    bool TakesOrHints(qsizetype ACount);
    void ShowText(const QString &AText);

    TFieldDataLink *FDataLink;
    bool FShowing = false;
    // What the memo held after the last change it took.
    QString FTakenText;
};
