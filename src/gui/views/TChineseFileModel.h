#pragma once

#include <QIdentityProxyModel>

class QFileDialog;

// The file list of Qt's own file dialog in the program's words: Qt names a file's type in
// English ("Folder", "xls File") whatever translations are loaded, and writes the modification
// time in the session's locale rather than the program's.
class TChineseFileModel : public QIdentityProxyModel
{
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &AIndex, int ARole = Qt::DisplayRole) const override;

    // Qt's own dialog (never the desktop's), listing its files through this model.
    static void Apply(QFileDialog *ADialog);
};
