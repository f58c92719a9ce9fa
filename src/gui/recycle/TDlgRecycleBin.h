#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

// "回收站": the entries of the book's recycle bin, newest first, with what they were; the
// chosen entry is restored ("还原") or purged ("彻底删除"), or the whole bin emptied.
class TDlgRecycleBin : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgRecycleBin(QWidget *AParent = nullptr);

    // Shows the window modally over AOwner.
    static void Show(QWidget *AOwner);

    QLabel *lblInfo;
    QTableWidget *Grid;
    QPushButton *btnRestore;
    QPushButton *btnPurge;
    QPushButton *btnClear;
    QPushButton *btnClose;

    void LoadItems();
    // The entry key of the current row, 0 when none.
    int CurrentItemID() const;

private:
    void btnRestoreClick();
    void btnPurgeClick();
    void btnClearClick();
    void UpdateButtons();
};
