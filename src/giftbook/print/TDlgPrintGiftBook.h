#pragma once

#include "giftbook/print/TGiftBookPainter.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;

// "打印礼簿": the gifts a records list shows, received or given, as the customary register or
// as a table, to the print preview or into a PDF file.
class TDlgPrintGiftBook : public QDialog
{
    Q_OBJECT
public:
    // AReceived, AGiven: the list's gifts of each direction, in the list's order.
    TDlgPrintGiftBook(
        QWidget *AOwner, const QList<TGiftBookPrintEntry> &AReceived, const QList<TGiftBookPrintEntry> &AGiven);

    QLineEdit *edtTitle = nullptr;
    QLineEdit *edtDate = nullptr;
    QComboBox *cboDirection = nullptr; // 0 received, 1 given
    QRadioButton *rbRegister = nullptr;
    QRadioButton *rbTable = nullptr;
    QLabel *lblSummary = nullptr;
    QPushButton *btnPreview = nullptr;
    QPushButton *btnExportPdf = nullptr;
    QPushButton *btnClose = nullptr;

    // The book as the dialog's fields describe it now.
    TGiftBookPrintJob Job() const;

    void btnPreviewClick();
    // Asks for the file through the program's save dialog; true when the file was written.
    bool btnExportPdfClick();
    // Writes the book to AFileName (replaced only once complete); a failure is shown in a box.
    bool ExportPdf(const QString &AFileName);

    static constexpr int MaxTitleLength = 40;
    static constexpr int MaxDateLength = 40;

private:
    void DirectionChanged();
    bool CheckReady();
    const QList<TGiftBookPrintEntry> &CurrentEntries() const;

    QList<TGiftBookPrintEntry> FReceived;
    QList<TGiftBookPrintEntry> FGiven;
};
