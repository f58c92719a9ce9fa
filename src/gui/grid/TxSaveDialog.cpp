/*
 * Asks for a file name to save to, through an installed handler or else a Qt file dialog. The
 * request's classic filter string is parsed into Qt filters, the dialog is set up from these, and
 * the user's choice is turned back into a path and a 1-based filter index. The handler is shared
 * by all callers and is consulted before a dialog is made.
 */
#include "gui/grid/TxSaveDialog.h"

#include "gui/views/TChineseFileModel.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
// The static inside the function is built at first use, so it is ready even for a caller that runs
// during static initialisation.
TxSaveDialog::Handler &handler()
{
    static TxSaveDialog::Handler h;
    return h;
}

struct TFilterItem
{
    QString QtFilter;
    QString Suffix;
};

// Takes the parts in pairs, so a last description without a pattern is dropped and an empty filter
// gives an empty list. "Excel (*.xls)|*.xls" becomes "Excel (*.xls *.XLS)" with suffix "xls";
// "*.*" or several patterns give no suffix.
QList<TFilterItem> parseFilter(const QString &AFilter)
{
    QList<TFilterItem> items;
    const QStringList parts = AFilter.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts.at(i);
        const QString pattern = parts.at(i + 1).trimmed();
        // Qt reads the patterns from the last parentheses; patterns match in both cases.
        QStringList patterns;
        for (const QString &p : pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            patterns << p.toLower() << p.toUpper();
        patterns.removeDuplicates();
        QString text = description;
        text.replace(QRegularExpression(QStringLiteral("\\s*\\([^)]*\\)\\s*$")), QString());
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^\\*\\.([A-Za-z0-9]+)$")).match(pattern);
        items.append({ QStringLiteral("%1 (%2)").arg(text, patterns.join(QLatin1Char(' '))),
            m.hasMatch() ? m.captured(1).toLower() : QString() });
    }
    return items;
}
} // namespace

void TxSaveDialog::SetHandler(Handler AHandler)
{
    handler() = std::move(AHandler);
}

TSaveDialogResult TxSaveDialog::Execute(const TSaveDialogRequest &ARequest)
{
    if (handler())
        return handler()(ARequest);

    const QList<TFilterItem> items = parseFilter(ARequest.Filter);
    QFileDialog dialog(ARequest.Owner, ARequest.Title);
    TChineseFileModel::Apply(&dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !ARequest.OverwritePrompt);
    QStringList filters;
    for (const TFilterItem &item : items)
        filters << item.QtFilter;
    dialog.setNameFilters(filters);
    // The inner max keeps the upper bound at 1 when there are no filters, as std::clamp needs its
    // bounds in order.
    const int index = std::clamp(ARequest.FilterIndex, 1, int(std::max<qsizetype>(1, items.size())));
    if (!items.isEmpty())
        dialog.selectNameFilter(items.at(index - 1).QtFilter);
    // Like the classic dialog: a name typed without extension gets the chosen type's one.
    auto suffixFor = [&](const QString &AFilter) {
        for (const TFilterItem &item : items)
            if (item.QtFilter == AFilter && !item.Suffix.isEmpty())
                return item.Suffix;
        return ARequest.DefaultExt;
    };
    dialog.setDefaultSuffix(items.isEmpty() ? ARequest.DefaultExt : suffixFor(items.at(index - 1).QtFilter));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
        [&](const QString &AFilter) { dialog.setDefaultSuffix(suffixFor(AFilter)); });
    // path() gives "." for a bare name, which counts as no folder, so the home folder is used.
    const QFileInfo proposed(ARequest.FileName);
    const QString dir = !ARequest.InitialDir.isEmpty() ? ARequest.InitialDir
        : proposed.path() != QLatin1String(".")        ? proposed.path()
                                                       : QDir::homePath();
    dialog.setDirectory(dir);
    dialog.selectFile(proposed.fileName());

    TSaveDialogResult result;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return result;
    result.Accepted = true;
    result.FileName = dialog.selectedFiles().constFirst();
    // indexOf gives -1 for a filter not in the list, thus 0 here, and the index first selected is
    // returned instead.
    result.FilterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    if (result.FilterIndex < 1)
        result.FilterIndex = index;
    return result;
}
