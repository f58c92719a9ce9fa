/*
 * Holds the width limits for remembered columns and builds the key a grid's layout is stored
 * under, from the classes of its frame and of the form around it.
 */
#include "gui/grid/TGridLayoutUtils.h"

#include <QDialog>
#include <QMainWindow>
#include <QWidget>

bool TGridLayoutUtils::IsOutOfMaxWidth(qint32 AComfortableWidth, qint32 AOriginalWidth)
{
    // Widened to 64 bits so that the subtraction cannot overflow.
    if (qint64(AComfortableWidth) - AOriginalWidth > 500)
        return true;
    // The ratio needs an original width of at least 1. For 400 the 500 pixel limit bites first:
    // 900 passes, 901 does not.
    return AOriginalWidth >= 1 && double(AComfortableWidth) / double(AOriginalWidth) > 3.0;
}

QWidget *TGridLayoutUtils::FindOwnerForm(const QWidget *AWidget)
{
    // Starts at the parent, so AWidget itself is not returned even when it is a window.
    for (QWidget *w = AWidget ? AWidget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (w->inherits("TBaseChildForm") || qobject_cast<QDialog *>(w) || qobject_cast<QMainWindow *>(w)
            || w->isWindow())
            return w;
    return nullptr;
}

QWidget *TGridLayoutUtils::FindOwnerFormOrWindow(const QWidget *AWidget)
{
    QWidget *form = FindOwnerForm(AWidget);
    return form ? form : AWidget->window();
}

QString TGridLayoutUtils::ClassNameWithoutT(const QString &AClassName)
{
    // Drops a single letter, so "TTreeFrame" becomes "TreeFrame".
    if (AClassName.startsWith(QLatin1Char('T')) || AClassName.startsWith(QLatin1Char('t')))
        return AClassName.mid(1);
    return AClassName;
}

QString TGridLayoutUtils::MakeGridKey(const QWidget *AFrame, const QString &AGridName)
{
    const QWidget *form = FindOwnerForm(AFrame);
    if (!form)
        return QString();
    // The names go in with one call, so a "%1" inside a name is not replaced in turn.
    return QStringLiteral("%1.%2.%3")
        .arg(ClassNameWithoutT(QString::fromLatin1(form->metaObject()->className())),
            ClassNameWithoutT(QString::fromLatin1(AFrame->metaObject()->className())), AGridName);
}
