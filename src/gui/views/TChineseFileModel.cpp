/*
 * Rewords two columns of a file dialog's list, the type and the modification time, and passes
 * other columns and roles through unchanged. Apply installs the model on a dialog; data then maps
 * each row back to the QFileSystemModel underneath to learn about the file.
 */
#include "gui/views/TChineseFileModel.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLocale>

namespace {
// The columns of QFileSystemModel.
enum { ColumnName, ColumnSize, ColumnType, ColumnDate };
} // namespace

QVariant TChineseFileModel::data(const QModelIndex &AIndex, int ARole) const
{
    if (ARole != Qt::DisplayRole || !AIndex.isValid()
        || (AIndex.column() != ColumnType && AIndex.column() != ColumnDate))
        return QIdentityProxyModel::data(AIndex, ARole);
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    if (!files)
        return QIdentityProxyModel::data(AIndex, ARole);
    const QModelIndex source = mapToSource(AIndex);
    const QFileInfo info = files->fileInfo(source);
    if (AIndex.column() == ColumnDate)
        return QLocale().toString(files->lastModified(source), QStringLiteral("yyyy-MM-dd HH:mm"));
    if (info.isDir())
        return QStringLiteral("文件夹");
    if (info.suffix().isEmpty())
        return QStringLiteral("文件");
    // suffix() is what follows the last dot: "a.xls" gives "xls 文件", "a.tar.gz" gives "gz 文件".
    return QStringLiteral("%1 文件").arg(info.suffix());
}

void TChineseFileModel::Apply(QFileDialog *ADialog)
{
    // The option goes first: setProxyModel has no effect on a native dialog.
    ADialog->setOption(QFileDialog::DontUseNativeDialog);
    ADialog->setProxyModel(new TChineseFileModel(ADialog));
}
