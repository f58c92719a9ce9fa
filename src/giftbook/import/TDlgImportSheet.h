#pragma once

#include "core/giftbook/import/T006SheetImport.h"
#include "core/sheet/TSheetCell.h"

#include <QWizard>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QTableWidget;
class QToolButton;

// "从表格导入": brings the gift lists families keep in spreadsheets into the book. The user
// chooses the file and sheet, says which column is which field (guessed from the titles),
// sees the first rows with every refused cell marked and why, ticks the likely duplicates
// to import anyway, and the records are written in one transaction.
class TDlgImportSheet : public QWizard
{
    Q_OBJECT
public:
    explicit TDlgImportSheet(QWidget *AOwner = nullptr);

    enum { PageFile, PageColumns, PagePreview };
    // Rows shown in the preview; the import takes every row.
    static constexpr int PreviewRows = 200;

    // Page 1
    QLineEdit *editFile = nullptr;
    QToolButton *btnBrowse = nullptr;
    QComboBox *cboSheet = nullptr;
    // Page 2: one drop-down per field; the item data is the column (-1 none; for 收/发 -1 all
    // received, -2 all given; for 日期 -1 one day for all).
    std::array<QComboBox *, ifFieldCount> cboColumns {};
    QCheckBox *chkHeaderRow = nullptr;
    QDateEdit *dateAll = nullptr;
    QComboBox *cboGroup = nullptr;
    // Page 3
    QLabel *lblSummary = nullptr;
    QTableWidget *gridPreview = nullptr;
    QLabel *lblDuplicates = nullptr;
    QListWidget *lstDuplicates = nullptr;

    // Loads the file's sheet names (a message box when it cannot be read).
    bool LoadFile(const QString &APath);
    T006SheetMapping Mapping() const;
    const T006SheetImport &Import() const { return FImport; }
    // What the last import added (the keys for undoing it), empty before one ran.
    const T006SheetImportResult &LastResult() const { return FResult; }

    bool validateCurrentPage() override;
    void initializePage(int AId) override;

    // The open-file dialog (tests answer it instead): the chosen path, empty when cancelled.
    using TOpenFileHandler = std::function<QString(QWidget *AOwner, const QString &AStartPath)>;
    static void SetOpenFileHandler(TOpenFileHandler AHandler);

private:
    QWizardPage *makeFilePage();
    QWizardPage *makeColumnsPage();
    QWizardPage *makePreviewPage();
    void browse();
    bool readSheet();
    void fillColumnChoices();
    void buildPreview();
    bool runImport();

    QString FPath;
    TSheetTable FTable;
    T006SheetImport FImport;
    T006SheetImportResult FResult;
};

class TDlgImportSheet_UI
{
public:
    // Runs the wizard; true when records were imported.
    static bool Show(QWidget *AOwner);
};
