/*
 * Checks the TBaseDlgTopBar dialog: its toolbar across the top, the order of buttons on it, its
 * place on the screen and the ways to close it. Layout tests show the dialog without a modal loop
 * and read the geometry. Closing tests run exec() and let a ModalAnswer, created beforehand, send
 * the key or click that ends it. Escape and the close button must both give Rejected.
 */
#include "ModalAnswer.h"
#include "ViewsTestUtils.h"
#include "gui/views/TBaseDlgTopBar.h"

#include <QFrame>
#include <QLineEdit>
#include <QScreen>
#include <QToolButton>
#include <QtTest>

class TestBaseDlgTopBar : public QObject
{
    Q_OBJECT
private slots:
    void layout();
    void toolButtonsBeforeClose();
    void placement();
    void escapeCloses_data();
    void escapeCloses();
    void closeButtonCloses();
};

void TestBaseDlgTopBar::layout()
{
    TBaseDlgTopBar dlg;
    QCOMPARE(dlg.size(), QSize(619, 390));
    QVERIFY(dlg.font().families().contains(QStringLiteral("SimSun")));
    QCOMPARE(dlg.btnClose->text(), QStringLiteral("关闭返回"));
    QCOMPARE(dlg.btnClose->size(), QSize(87, 25));
    QCOMPARE(dlg.btnClose->cursor().shape(), Qt::PointingHandCursor);
    dlg.show();
    // The master toolbar look: no bevel, the master height; the close button at the right end.
    QCOMPARE(dlg.pnlToolbar->frameShape(), QFrame::NoFrame);
    QCOMPARE(dlg.pnlToolbar->y(), 0);
    QCOMPARE(dlg.pnlToolbar->height(), 34);
    // Allows a margin of a few pixels at the right end instead of fixing an exact position.
    QVERIFY(dlg.btnClose->geometry().right() > dlg.width() - 10);
    QCOMPARE(dlg.ClientArea()->y(), dlg.pnlToolbar->height());
}

void TestBaseDlgTopBar::toolButtonsBeforeClose()
{
    TBaseDlgTopBar dlg;
    QToolButton *first = dlg.AddToolButton(QStringLiteral("btnFirst"), QStringLiteral("第一"));
    QToolButton *second = dlg.AddToolButton(QStringLiteral("btnSecond"), QStringLiteral("第二"));
    dlg.show();
    // Positions are read after show(), once the layout has run. Buttons stand in the order they
    // were added, all left of the close button.
    QVERIFY(first->x() < second->x());
    QVERIFY(second->geometry().right() < dlg.btnClose->x());
    QCOMPARE(first->cursor().shape(), Qt::PointingHandCursor);
}

void TestBaseDlgTopBar::placement()
{
    TBaseDlgTopBar dlg;
    dlg.show();
    const QRect area = dlg.screen()->availableGeometry();
    // In a 1920 x 1040 area at 0,0 the 619 x 390 dialog gets x = 1301 / 2 = 650 and y = 650 * 0.4
    // = 260.
    QCOMPARE(dlg.pos(),
        area.topLeft() + QPoint((area.width() - dlg.width()) / 2, qRound((area.height() - dlg.height()) * 2.0 / 5.0)));
}

void TestBaseDlgTopBar::escapeCloses_data()
{
    QTest::addColumn<bool>("inEdit");
    QTest::newRow("on the dialog") << false;
    QTest::newRow("caret in an edit") << true;
}

void TestBaseDlgTopBar::escapeCloses()
{
    QFETCH(bool, inEdit);
    TBaseDlgTopBar dlg;
    auto *edit = new QLineEdit(dlg.ClientArea());
    QWidget *target = inEdit ? static_cast<QWidget *>(edit) : &dlg;
    ModalAnswer answer([target](QWidget *modal) {
        QVERIFY(modal);
        QTest::keyClick(target, Qt::Key_Escape);
    });
    QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    // Rejected alone would not prove that the key was sent, so the callback is checked as well.
    QVERIFY(answer.Answered());
}

void TestBaseDlgTopBar::closeButtonCloses()
{
    TBaseDlgTopBar dlg;
    ModalAnswer answer([&dlg](QWidget *) { QTest::mouseClick(dlg.btnClose, Qt::LeftButton); });
    QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    QVERIFY(answer.Answered());
    QVERIFY(!dlg.isVisible());
}

QTEST_MAIN(TestBaseDlgTopBar)
#include "test_basedlgtopbar.moc"
