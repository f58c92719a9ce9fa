/*
 * Reduces a caption holding both wordings to the one for adding or modifying: "Add/Edit/Icon"
 * becomes "Add" in add mode and "Edit" otherwise, and the "/Icon" ending also sets the window
 * icon.
 */
#include "views/TBaseDlgOKCancel_ForAddModify.h"

#include "views/TAddModifyIcons.h"

TBaseDlgOKCancel_ForAddModify::TBaseDlgOKCancel_ForAddModify(QWidget *AOwner)
    : TBaseDlgOKCancel(AOwner)
{
}

void TBaseDlgOKCancel_ForAddModify::SetModifyingID(int AValue)
{
    FModifyingID = AValue;
    QString caption = windowTitle().trimmed();
    const QString iconFlag = QStringLiteral("/Icon");
    if (caption.endsWith(iconFlag, Qt::CaseInsensitive)) {
        caption.chop(iconFlag.size());
        setWindowIcon(TAddModifyIcons::Icon(IsAddMode() ? 0 : 1));
    }
    // The icon ending must be gone by now, or it would stay in the modify caption. A second call
    // finds no slash and keeps the wording chosen first.
    const qsizetype slash = caption.indexOf(QLatin1Char('/'));
    if (slash >= 0)
        caption = IsAddMode() ? caption.left(slash).trimmed() : caption.mid(slash + 1).trimmed();
    setWindowTitle(caption);
}
