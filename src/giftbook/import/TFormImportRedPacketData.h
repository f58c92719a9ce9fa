#pragma once

#include "gui/views/TBaseDlgTopBar.h"

#include <QStringList>
#include <functional>
#include <memory>

class QPlainTextEdit;
class TDbDataSet;
class QToolButton;
class QWidget;
class TAnyDB_Firedac_Firebird;

// Copies groups, friends and gift-money records from the data file of the vendor's earlier
// product ("data.fdb") into the gift-money book. Each table is copied in one transaction and
// only into an empty book table: a failure at any row leaves that table as it was.
class TFormImportRedPacketData : public TBaseDlgTopBar
{
    Q_OBJECT
public:
    explicit TFormImportRedPacketData(QWidget *AOwner = nullptr);
    ~TFormImportRedPacketData() override;

    QString FLastFilePath;

    QToolButton *btnSelectFdb = nullptr;
    QToolButton *btnBeginImport = nullptr;
    QPlainTextEdit *Memo1 = nullptr;

    void btnSelectFdbClick();
    void btnBeginImportClick();
    void Sub_Import();
    // Each true when its rows were copied.
    bool ImportGroup();
    bool ImportFriend();
    bool ImportInOut();

    // The log as its lines.
    const QStringList &LogLines() const { return FLogLines; }
    void ClearLog();

    TAnyDB_Firedac_Firebird *OtherDB() const { return FOtherDB.get(); }

    // "data.fdb" in the earlier product's folder under "D:\蓝橙软件\" (D: being the home folder here).
    static QString DefaultFilePath();
    static inline const QString NeededTables = QStringLiteral("t_RedPacket_Friend,t_RedPacket_InOut");

    // The open-file dialog (tests answer it instead): the chosen path, empty when cancelled.
    using TOpenFileHandler = std::function<QString(
        QWidget *AOwner, const QString &ACaption, const QString &AStartPath, const QString &AFilter)>;
    static void SetOpenFileHandler(TOpenFileHandler AHandler);

private:
    void Log(const QString &ALine);
    void ReportFailure(const QString &ATableName, const QString &AMessage);
    // Copies the rows of ASourceSql into the book's table when that table is still empty.
    bool ImportIntoEmptyTable(const QString &ATableName, const QString &ASourceSql,
        const std::function<void(TDbDataSet *ASrc, TDbDataSet *ADest)> &ACopyRow);

    std::unique_ptr<TAnyDB_Firedac_Firebird> FOtherDB;
    QStringList FLogLines;
};

class TFormImportRedPacketData_UI
{
public:
    static void Show(QWidget *AOwner);
};
