// Dialogs on a 120 dots-per-inch screen (a scale of 1.25).
#include "gui/views/TBaseDlgOKCancel.h"

#include <QApplication>
#include <QFrame>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

class TestDialogDpi : public QObject
{
    Q_OBJECT
private slots:
    void rescaledAndPlaced();
};

void TestDialogDpi::rescaledAndPlaced()
{
    TBaseDlgOKCancel dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(dlg.devicePixelRatioF(), 1.25);
    QCOMPARE(qRound(dlg.logicalDpiX() * dlg.devicePixelRatioF()), 120);
    // The layout keeps its proportions in the window system's pixels.
    QCOMPARE(dlg.size(), QSize(420, 232));
    QCOMPARE(dlg.btnOK->size(), QSize(82, 28));
    QCOMPARE(dlg.pnlOKCancel->geometry().bottom(), dlg.height() - 1);
    const QRect area = dlg.screen()->availableGeometry();
    QCOMPARE(dlg.x(), area.x() + (area.width() - dlg.width()) / 2);
    QCOMPARE(dlg.y(), area.y() + qRound((area.height() - dlg.height()) * 2.0 / 5.0));
    // On the screen it takes 1.25 times the pixels.
    QCOMPARE(dlg.grab().size(), QSize(525, 290));
}

int main(int argc, char **argv)
{
    qputenv("QT_SCALE_FACTOR", "1.25");
    QApplication app(argc, argv);
    TestDialogDpi test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_dialogdpi.moc"
