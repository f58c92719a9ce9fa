/*
 * Stacks the banner view above a sunken line two pixels high. The layout has no margins or
 * spacing, so the view gets all the height that the line leaves.
 */
#include "app/TFrameTopWeb.h"

#include "app/TClassRegistry.h"
#include "app/menu/TTopWebView.h"

#include <QFrame>
#include <QVBoxLayout>

MINIAPPS_REGISTER_CLASS(TFrameTopWeb);

TFrameTopWeb::TFrameTopWeb(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *page = new TTopWebView(this);
    layout->addWidget(page, 1);
    auto *bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setFixedHeight(2);
    layout->addWidget(bevel);
}
