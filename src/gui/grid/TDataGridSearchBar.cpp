/*
 * Builds the search bar of a list and handles its showing, hiding and keyboard use. The
 * constructor creates the widgets, hides the bar and watches the key box for key presses. Enter is
 * turned into a click on btnSearchOK, so keyboard and mouse reach the same handler. The search
 * itself is left to whoever connects to that button.
 */
#include "gui/grid/TDataGridSearchBar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {
// The button belongs to AParent, which deletes it. The palette is copied, changed in one colour
// and set back, so the other colours stay those of the style.
QToolButton *makeBlueButton(QWidget *AParent, const QString &AName, const QString &ACaption)
{
    auto *b = new QToolButton(AParent);
    b->setObjectName(AName);
    b->setText(ACaption);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    QPalette pal = b->palette();
    pal.setColor(QPalette::ButtonText, Qt::blue);
    b->setPalette(pal);
    return b;
}
} // namespace

TDataGridSearchBar::TDataGridSearchBar(QWidget *AParent)
    : QFrame(AParent)
{
    setObjectName(QStringLiteral("pnlSearch"));
    setFixedHeight(40);
    auto *searchLayout = new QHBoxLayout(this);
    searchLayout->setContentsMargins(8, 4, 8, 4);
    lblKeywords = new QLabel(QStringLiteral("关键词："), this);
    lblKeywords->setObjectName(QStringLiteral("lblKeywords"));
    searchLayout->addWidget(lblKeywords);
    auto *keyPanel = new QFrame(this);
    keyPanel->setObjectName(QStringLiteral("pnlSearchKey"));
    keyPanel->setFrameShape(QFrame::Panel);
    keyPanel->setFrameShadow(QFrame::Raised);
    auto *keyLayout = new QHBoxLayout(keyPanel);
    keyLayout->setContentsMargins(0, 0, 0, 0);
    cboKey = new QComboBox(keyPanel);
    cboKey->setObjectName(QStringLiteral("cboKey"));
    // Must come before the completer and line edit calls: a combo box has a line edit only while
    // it is editable.
    cboKey->setEditable(true);
    cboKey->setCompleter(nullptr);
    cboKey->setMinimumWidth(200);
    // Enter would otherwise add the typed text to the drop-down list.
    cboKey->setInsertPolicy(QComboBox::NoInsert);
    keyLayout->addWidget(cboKey);
    btnSearchOK = makeBlueButton(keyPanel, QStringLiteral("btnSearchOK"), QStringLiteral("查找"));
    btnSearchCancel = makeBlueButton(keyPanel, QStringLiteral("btnSearchCancel"), QStringLiteral("取消"));
    keyLayout->addWidget(btnSearchOK);
    keyLayout->addWidget(btnSearchCancel);
    searchLayout->addWidget(keyPanel);
    searchLayout->addStretch(1);
    hide();
    connect(btnSearchCancel, &QToolButton::clicked, this, &QWidget::hide);
    // A key press may be sent to the box or to its line edit.
    cboKey->installEventFilter(this);
    if (cboKey->lineEdit())
        cboKey->lineEdit()->installEventFilter(this);
}

void TDataGridSearchBar::Toggle()
{
    setVisible(!isVisible());
    // isVisible() stays false while a parent is hidden, so the focus is not requested for a bar
    // that is not really on screen.
    if (isVisible() && cboKey->isVisible() && cboKey->isEnabled() && cboKey->focusPolicy() != Qt::NoFocus)
        cboKey->setFocus();
}

void TDataGridSearchBar::ShowReady()
{
    // Toggle is called only for a hidden bar, since on a visible one it would hide it.
    if (!isVisible())
        Toggle();
    if (cboKey->isVisible() && cboKey->isEnabled()) {
        cboKey->setFocus();
        if (cboKey->lineEdit())
            cboKey->lineEdit()->selectAll();
    }
}

bool TDataGridSearchBar::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if ((AWatched == cboKey || AWatched == cboKey->lineEdit()) && AEvent->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(AEvent);
        // Key_Return is the main key and Key_Enter the one on the number pad. Returning true
        // consumes the press, so neither the box nor a dialog's default button acts on it too.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            btnSearchOK->click();
            return true;
        }
    }
    return QFrame::eventFilter(AWatched, AEvent);
}
