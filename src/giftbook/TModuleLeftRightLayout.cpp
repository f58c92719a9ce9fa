/*
 * Builds a form's two-pane splitter and returns plain pointers to its parts. Qt's parent chain
 * under AForm owns the widgets, so the struct may be copied or dropped, but its pointers last no
 * longer than the form.
 */
#include "giftbook/TModuleLeftRightLayout.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QSplitter>
#include <QVBoxLayout>

TModuleLeftRightLayout TModuleLeftRightLayout::Build(QWidget *AForm)
{
    TModuleLeftRightLayout l;
    auto *root = new QHBoxLayout(AForm);
    root->setContentsMargins(0, 0, 0, 0);
    l.Splitter1 = new QSplitter(Qt::Horizontal, AForm);
    l.Splitter1->setObjectName(QStringLiteral("Splitter1"));
    l.Splitter1->setHandleWidth(5);
    l.Splitter1->setOpaqueResize(true);
    root->addWidget(l.Splitter1);

    l.layoutLeft = new QFrame(l.Splitter1);
    l.layoutLeft->setObjectName(QStringLiteral("layoutLeft"));
    l.layoutLeft->setMinimumWidth(100);
    l.LeftLayout = new QVBoxLayout(l.layoutLeft);
    l.LeftLayout->setContentsMargins(0, 0, 0, 0);
    l.LeftLayout->setSpacing(0);
    l.pnlBack = new QFrame(l.layoutLeft);
    l.pnlBack->setObjectName(QStringLiteral("pnlBack"));
    l.pnlBack->setFixedHeight(34);
    l.LeftLayout->addWidget(l.pnlBack);

    l.layoutRight = new QFrame(l.Splitter1);
    l.layoutRight->setObjectName(QStringLiteral("layoutRight"));
    l.Splitter1->addWidget(l.layoutLeft);
    l.Splitter1->addWidget(l.layoutRight);
    // Only the right pane stretches, so a wider form gives its extra width to that side while the
    // left keeps its own.
    l.Splitter1->setStretchFactor(1, 1);
    l.Splitter1->setSizes({ 161, 1000 });
    return l;
}
