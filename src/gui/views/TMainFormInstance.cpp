#include "gui/views/TMainFormInstance.h"

#include <QSplitter>
#include <QStackedWidget>
#include <QWidget>

TMainFormInstance *MainFormInstance = nullptr;

bool TMainFormInstance::LeftPanelVisible() const
{
    return LayoutLeft && !LayoutLeft->isHidden();
}

void TMainFormInstance::SetLeftPanelVisible(bool AValue)
{
    if (LayoutLeft)
        LayoutLeft->setVisible(AValue);
    if (SplitterLeft)
        SplitterLeft->setVisible(AValue);
    // The splitter sits right of the left panel at 200 pixels.
    if (AValue && SplitterLeft) {
        if (auto *splitter = qobject_cast<QSplitter *>(SplitterLeft->parentWidget())) {
            const int total = splitter->width();
            splitter->setSizes({ 200, qMax(0, total - 200) });
        }
    }
}

void TMainFormInstance::SetFormRedraw(bool AOn) const
{
    if (!Form)
        return;
    Form->setUpdatesEnabled(AOn);
    if (!AOn)
        return;
    // Paints dropped while redraw was off are asked for again, for the frame and every child.
    Form->update();
    const QList<QWidget *> children = Form->findChildren<QWidget *>();
    for (QWidget *child : children)
        child->update();
    // A window exposed while redraw was off loses that exposure: on platforms that expose a
    // window once (offscreen, some Wayland compositors) later update requests then never
    // paint it. Painting it now, as the redraw that ends the pause, brings it back.
    if (Form->isVisible())
        Form->repaint();
}

QWidget *TMainFormInstance::ActiveMdiChild() const
{
    return MdiArea ? MdiArea->currentWidget() : nullptr;
}
