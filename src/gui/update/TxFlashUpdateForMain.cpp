#include "gui/update/TxFlashUpdateForMain.h"

#include "core/update/TUpReplacement.h"
#include "core/util/TProcedure.h"
#include "gui/update/TDlgReplaceMaster.h"
#include "gui/update/TxFlashUpdateForMaster2019.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <vector>

#include <unistd.h>

bool TxFlashUpdateForMain::Show_DlgReplaceMaste(const QString &AMasterExeName)
{
    if (AMasterExeName.isEmpty())
        return false;
    // A name with a folder in it did not come from the program that started the update.
    if (!TDlgReplaceMaster::IsPlainFileName(AMasterExeName)) {
        TProcedure::MsgBox(
            nullptr, QStringLiteral("升级包已损坏，已保留原程序。"), MB_ERROR, QStringLiteral("升级失败"));
        return false;
    }
    auto *dialog = new TDlgReplaceMaster(QCoreApplication::applicationDirPath(), AMasterExeName);
    QObject::connect(
        qApp, &QCoreApplication::aboutToQuit, [guard = QPointer<TDlgReplaceMaster>(dialog)] { delete guard.data(); });
    dialog->show();
    return true;
}

bool TxFlashUpdateForMain::FinishInterruptedUpdate()
{
    QString failed;
    switch (TUpReplacement::Recover(TUpReplacement::JournalPath(TxFlashUpdateForMaster2019::UpdateDir()), &failed)) {
    case TUpReplacement::TRecovery::Nothing:
        return true;
    case TUpReplacement::TRecovery::Failed:
        TProcedure::MsgBox(nullptr,
            QStringLiteral("上次升级被中断，软件文件%1无法恢复，软件无法启动。#13#10#13#10请重新下载安装软件。")
                .arg(QFileInfo(failed).fileName()),
            MB_ERROR, QStringLiteral("升级失败"));
        return false;
    case TUpReplacement::TRecovery::Done:
        break;
    }
    // The code of this process may be that of the other version: the program starts again
    // in this process from the files now in place.
    const QStringList arguments = QCoreApplication::arguments();
    std::vector<QByteArray> texts;
    for (const QString &argument : arguments)
        texts.push_back(QFile::encodeName(argument));
    std::vector<char *> argv;
    for (QByteArray &text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    ::execv(QFile::encodeName(QCoreApplication::applicationFilePath()).constData(), argv.data());
    return true; // not started again: the files are whole, this process goes on
}
