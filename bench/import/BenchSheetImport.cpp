// Importing a spreadsheet of 50,000 gift rows (xlsx written by openpyxl) into a new book:
// reading the sheet, checking the cells against the book, and writing friends and records in
// one transaction. The baseline, measured in the same run, is reading the sheet alone.
// Target: the whole import under 5 s. Exit code 1 when it misses the target.
#include "../../tests/core/sheet/SheetTestFiles.h"

#include "core/config/TApp.h"
#include "core/config/TMiniAppConfig.h"
#include "core/config/TMiniAppConfigList.h"
#include "core/config/TMiniAppInterface.h"
#include "core/config/TMiniAppUtils.h"
#include "core/db/TAnyDB_Firedac_Firebird.h"
#include "core/giftbook/import/T006SheetImport.h"
#include "core/globals/TGlobalObjects.h"
#include "core/sheet/TSheetReader.h"
#include "core/util/TProcedure.h"
#include "core/util/TxRes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

namespace {
constexpr int RowCount = 50000;
constexpr qint64 TargetMs = 5000;
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    // The ID and directory come first, then the configuration that is looked up by that ID, and
    // last the global objects, among them the AnyDB used below.
    TMiniAppUtils::SetCompiledAppID(6);
    TApp::OverrideExeDir(dir.path());
    MiniAppConfigList = new TMiniAppConfigList;
    MiniAppConfigList->LoadFromRes();
    CurrentAppConfig = MiniAppConfigList->Find_ByAppID(6);
    CreateGlobalObjects();
    // Prints a message and answers OK, so an import that reports something does not stop to wait
    // for a user.
    TProcedure::SetMsgBoxHandler([&out](QWidget *, const QString &text, int, const QString &) {
        out << "message: " << text << "\n";
        return int(ID_OK);
    });
    const QString book = dir.filePath(QStringLiteral("mini006.fdb"));
    if (!TxRes::SaveToFile(QStringLiteral("mini_empty_fdb"), QStringLiteral("RES"), book)) {
        out << "cannot write the empty database\n";
        // Exit code 2 stands for a run that could not be measured, which keeps it apart from 1, a
        // finished import that was too slow.
        return 2;
    }
    AnyDB->SetConnectionParams_Local_UTF8(book);
    if (!AnyDB->OpenConnection(false)) {
        out << "cannot open the database: " << AnyDB->LastExceptionMessage << "\n";
        return 2;
    }
    if (MiniAppInterface->TryUpdateDatabaseStruct())
        AnyDB->ReopenConnection();

    const QString sheet = dir.filePath(QStringLiteral("gifts50000.xlsx"));
    // The sheet is written before any timer starts, so producing it is in none of the figures.
    if (!SheetTestFiles::WriteLargeGiftXlsx(sheet, RowCount)) {
        out << "cannot write the sheet\n";
        return 2;
    }
    QString error;
    QElapsedTimer timer;
    qint64 readBest = -1;
    for (int round = 0; round < 3; ++round) {
        TSheetTable table;
        timer.start();
        if (!TSheetReader::ReadSheet(sheet, 0, table, error)) {
            out << "cannot read the sheet: " << error << "\n";
            return 2;
        }
        const qint64 ms = timer.elapsed();
        readBest = readBest < 0 ? ms : qMin(readBest, ms);
    }

    // The timer is started once for the whole import and only read between the stages, whose times
    // are differences: readings of 1200, 1500 and 4000 ms mean 1200 for reading, 300 for checking
    // and 2500 for writing. The sheet is read again because the total must include it.
    timer.start();
    TSheetTable table;
    if (!TSheetReader::ReadSheet(sheet, 0, table, error)) {
        out << "cannot read the sheet: " << error << "\n";
        return 2;
    }
    const qint64 readMs = timer.elapsed();
    // The first row alone decides which column holds what; the mapping is then applied to the
    // whole table.
    const T006SheetMapping mapping = T006SheetMapping::Guess(table.Rows.value(0));
    T006SheetImport import;
    if (!import.Prepare(AnyDB->Connection(), T006SheetRows::Check(table, mapping), 1, error)) {
        out << "cannot prepare: " << error << "\n";
        return 2;
    }
    // Covers guessing the mapping, checking the rows and Prepare, all of which come before Run
    // starts writing.
    const qint64 checkMs = timer.elapsed() - readMs;
    const T006SheetImportResult result = import.Run(AnyDB->Connection());
    const qint64 totalMs = timer.elapsed();
    // Each row of the sheet must have produced one record, since a time for fewer rows would say
    // nothing about the target.
    if (!result.Ok || result.InOutIDs.size() != RowCount) {
        out << "the import failed: " << result.Message << " (" << result.InOutIDs.size() << " records)\n";
        return 2;
    }
    // Strictly below the target: exactly 5000 ms counts as a miss.
    const bool ok = totalMs < TargetMs;
    out << "import of " << RowCount << " xlsx rows (" << result.FriendIDs.size() << " new friends)\n";
    out << "  baseline, reading the sheet alone: " << readBest << " ms\n";
    out << "  reading " << readMs << " ms, checking " << checkMs << " ms, writing " << (totalMs - readMs - checkMs)
        << " ms\n";
    out << "  whole import: " << totalMs << " ms (target < " << TargetMs << " ms) " << (ok ? "ok" : "OVER") << "\n";
    // Closed before main returns, since the database file lies in the temporary directory, which
    // dir removes when it is destroyed.
    AnyDB->CloseConnection();
    return ok ? 0 : 1;
}
