#pragma once

#include "MsgBoxRecorder.h"

#include <QString>

// The reason on the details line of the box a failed exit copy to ADest shows; a null text
// when ABox is not that box (caption, icon, lines and destination all as the user sees them).
inline QString ExitFailureReason(const MsgBoxRecorder::Box &ABox, const QString &ADest)
{
    const QString head = QStringLiteral("数据库备份失败！\n\n目标文件：\n%1\n失败原因：").arg(ADest);
    const QString tail = QStringLiteral("\n\n请检查磁盘剩余空间，如果磁盘剩余空间不足，请删除一些无用的文件！");
    if (ABox.caption != QStringLiteral("数据备份失败") || ABox.flag != 16 || !ABox.text.startsWith(head)
        || !ABox.text.endsWith(tail) || ABox.text.size() < head.size() + tail.size())
        return QString();
    return ABox.text.mid(head.size(), ABox.text.size() - head.size() - tail.size());
}
