#pragma once

#include <QString>

class QWidget;

// Rules of the remembered grid layout that need no grid.
class TGridLayoutUtils
{
public:
    // A width the user gave a column is not remembered (nor applied) when it is more than
    // 500 pixels or more than three times wider than the design-time width.
    static bool IsOutOfMaxWidth(qint32 AComfortableWidth, qint32 AOriginalWidth);

    // The form holding AWidget: the first ancestor that is a module window, a dialog, a main
    // window or a top-level window; nothing when there is none.
    static QWidget *FindOwnerForm(const QWidget *AWidget);
    // The owner form, or AWidget's own window when it is in none: the parent of its boxes.
    static QWidget *FindOwnerFormOrWindow(const QWidget *AWidget);
    // A class name without its leading "T" or "t".
    static QString ClassNameWithoutT(const QString &AClassName);
    // "<form class>.<frame class>.<grid name>" with both class names lacking their "T";
    // empty when the frame is in no form.
    static QString MakeGridKey(const QWidget *AFrame, const QString &AGridName);
};
