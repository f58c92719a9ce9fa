/*
 * Shows the saved sums in a modal window with a grid and a close button. The constructor builds
 * the window and loads the rows; from then on event reloads them when the window becomes active
 * again, since the records may have changed meanwhile. UI_Show_AsDialog keeps the form on the
 * stack and returns when it is closed.
 */
#include "apps/sum/TFormSumHistory.h"

#include "apps/sum/TFrameSumHistoryGrid.h"
#include "core/config/TClassRegistry.h"
#include "gui/views/TFrameFactory.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

MINIAPPS_REGISTER_CLASS(TFormSumHistory);

TFormSumHistory::TFormSumHistory(QWidget *parent)
    : TBaseFormSingle(parent)
{
    setObjectName(QStringLiteral("FormSumHistory"));
    setWindowTitle(QStringLiteral("求和历史记录"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
        | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    resize(860, 520);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Only the holder has a stretch factor, so extra height goes to the grid while the button bar
    // stays 44 high.
    auto *holder = new QWidget(this);
    layout->addWidget(holder, 1);
    frmHistory = TFrameFactory::CreateAndShow<TFrameSumHistoryGrid>(holder, TAlign::alClient);
    auto *bottom = new QFrame(this);
    bottom->setObjectName(QStringLiteral("pnlBottom"));
    bottom->setFixedHeight(44);
    auto *row = new QHBoxLayout(bottom);
    row->setContentsMargins(10, 8, 16, 8);
    row->addStretch(1);
    btnClose = new QPushButton(QStringLiteral("关闭"), bottom);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setFixedSize(82, 28);
    row->addWidget(btnClose);
    layout->addWidget(bottom);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    frmHistory->LoadRecords_All();
}

bool TFormSumHistory::event(QEvent *AEvent)
{
    if (AEvent->type() == QEvent::WindowActivate) {
        // The first activation belongs to the opening itself, just after the constructor loaded
        // the rows, so it only clears the flag; the second and later ones refresh.
        if (IsFirstActive)
            IsFirstActive = false;
        else
            frmHistory->RefreshAllRecords_HoldOld();
    }
    return TBaseFormSingle::event(AEvent);
}

void TFormSumHistory::UI_Show_AsDialog(QWidget *AOwner)
{
    TFormSumHistory form(AOwner);
    form.exec();
}
