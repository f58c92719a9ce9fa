/*
 * Builds real dialogs from TBaseDlgOKCancel and TBaseDlgOKCancel_ForAddModify and checks their
 * size, place on the screen, keyboard and mouse handling, caption and icon. Tests that need a
 * result from exec() create a ModalAnswer first, since exec() blocks and its callback has to
 * supply the key or click. Other tests only call show() and read the widgets directly. The two
 * probe classes expose what the base does around OK and ownership. Each test builds its own dialog
 * on the stack, so no state passes from one to the next.
 */
#include "ModalAnswer.h"
#include "UserTyping.h"
#include "ViewsTestUtils.h"
#include "gui/views/TAddModifyIcons.h"
#include "gui/views/TBaseDlgOKCancel_ForAddModify.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QtTest>

namespace {
// A dialog that refuses OK until it is told otherwise, and notes where the focus was.
class TDlgProbe : public TBaseDlgOKCancel
{
public:
    using TBaseDlgOKCancel::TBaseDlgOKCancel;
    // Read after the inherited handler has run, so a test can switch it between two clicks on the
    // same dialog.
    bool AllowOK = true;
    // Stays null until OK is clicked, so a comparison with btnOK also proves that the handler ran.
    QWidget *FocusAfterInherited = nullptr;

protected:
    void btnOKClick() override
    {
        // The inherited handler goes first because it sets the outcome that mrNone below takes
        // back. In the other order the refusal would be overwritten and the dialog would close.
        TBaseDlgOKCancel::btnOKClick();
        FocusAfterInherited = focusWidget();
        if (!AllowOK)
            SetModalResult(mrNone);
    }
};

// A log-in window of its own: no owner, its own task-bar button.
class TDlgLoginProbe : public TBaseDlgOKCancel
{
    Q_OBJECT
public:
    using TBaseDlgOKCancel::TBaseDlgOKCancel;
};

// Centred across the free width, with two fifths of the free height above. A 420 x 232 window in a
// 1920 x 1040 area at 0,0 gets x = 1500 / 2 = 750 and y = round(808 * 0.4) = 323. A window larger
// than the area gives negative free space, which is clamped to 0 so that the top left corner stays
// visible.
QPoint expectedPlace(const QSize &ASize)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    return area.topLeft()
        + QPoint(
            qMax(0, (area.width() - ASize.width()) / 2), qMax(0, qRound((area.height() - ASize.height()) * 2.0 / 5.0)));
}

// QIcon has no equality operator, so icons are compared by their pixels at one fixed size and
// format. An empty icon gives a null image, and two null images compare equal.
QImage iconImage(const QIcon &AIcon)
{
    return AIcon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}
} // namespace

class TestBaseDlgOKCancel : public QObject
{
    Q_OBJECT
private slots:
    void layout();
    void placement_data();
    void placement();
    void escapeCancels_data();
    void escapeCancels();
    void okMovesFocusFirst();
    void okCanKeepDialogOpen();
    void caretAtEndOnActivation();
    void topToolbarStyle();
    void loginWindowHasNoOwner();
    void captionSplit_data();
    void captionSplit();
    void modes();
};

void TestBaseDlgOKCancel::layout()
{
    TDlgProbe dlg;
    QCOMPARE(dlg.size(), QSize(420, 232));
    QVERIFY(dlg.font().families().contains(QStringLiteral("SimSun")));
    QCOMPARE(dlg.font().pixelSize(), 12);
    dlg.show();
    QCOMPARE(dlg.pnlOKCancel->height(), 48);
    // QRect::bottom() is y + height - 1, so a panel flush with the lower edge ends at height() -
    // 1.
    QCOMPARE(dlg.pnlOKCancel->geometry().bottom(), dlg.height() - 1);
    QCOMPARE(dlg.btnOK->text(), QStringLiteral("确定"));
    QCOMPARE(dlg.btnCancel->text(), QStringLiteral("取消"));
    QCOMPARE(dlg.btnOK->size(), QSize(82, 28));
    QCOMPARE(dlg.btnCancel->size(), QSize(81, 28));
    // Right-aligned: Cancel 30 from the right edge, OK 20 left of Cancel.
    QCOMPARE(dlg.width() - 1 - dlg.btnCancel->geometry().right(), 30);
    // With a width of 420, Cancel covers x 309 to 389 and OK covers 207 to 288, which leaves the
    // 20 pixels from 289 to 308 between them.
    QCOMPARE(dlg.btnCancel->x() - dlg.btnOK->geometry().right() - 1, 20);
    QCOMPARE(dlg.btnOK->y(), 10);
    QVERIFY(!dlg.CallerHandle());
    QWidget owner;
    // Declared after its owner so that it is destroyed first. Otherwise the owner's destructor
    // would delete a child that lives on the stack.
    TDlgProbe owned(&owner);
    QCOMPARE(owned.CallerHandle(), &owner);
}

void TestBaseDlgOKCancel::placement_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("base size") << QSize(420, 232);
    // Shows the different rounding of the two axes. In a 1920 x 1040 area x is 1587 / 2 = 793, cut
    // down, while y is 769 * 0.4 = 307.6, rounded up to 308.
    QTest::newRow("odd size") << QSize(333, 271);
    QTest::newRow("wider and taller than the screen") << QSize(4000, 3000);
}

void TestBaseDlgOKCancel::placement()
{
    QFETCH(QSize, size);
    QWidget owner; // the owner's position does not matter
    owner.setGeometry(10, 10, 50, 50);
    TDlgProbe dlg(&owner);
    dlg.SetClientSize(size.width(), size.height());
    dlg.show();
    // Uses the size the dialog really has, not the requested one, so the check still holds if the
    // window system limits a very large window.
    QCOMPARE(dlg.pos(), expectedPlace(dlg.size()));
}

void TestBaseDlgOKCancel::escapeCancels_data()
{
    QTest::addColumn<bool>("inEdit");
    QTest::newRow("on the dialog") << false;
    QTest::newRow("caret in an edit") << true;
}

void TestBaseDlgOKCancel::escapeCancels()
{
    QFETCH(bool, inEdit);
    TDlgProbe dlg;
    auto *edit = new QLineEdit(dlg.ClientArea());
    // An edit sees the key before the dialog does, so the second row checks that Escape still gets
    // through from a child widget.
    QWidget *target = inEdit ? static_cast<QWidget *>(edit) : &dlg;
    ModalAnswer answer([target](QWidget *modal) {
        // A failing QVERIFY here leaves only the lambda, not the test function.
        QVERIFY(modal);
        QTest::keyClick(target, Qt::Key_Escape);
    });
    QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    QVERIFY(answer.Answered());
}

void TestBaseDlgOKCancel::okMovesFocusFirst()
{
    TDlgProbe dlg;
    auto *edit = new QLineEdit(dlg.ClientArea());
    ModalAnswer answer([&dlg, edit](QWidget *) {
        UserTyping::Type(edit, QStringLiteral("zhang san"));
        QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
    });
    QCOMPARE(dlg.exec(), int(QDialog::Accepted));
    QVERIFY(answer.Answered());
    // Typing put the focus in the edit. The click must have moved it to the button by the time the
    // inherited handler returned, so that an edit which commits on losing focus has done so before
    // OK is processed.
    QCOMPARE(dlg.FocusAfterInherited, dlg.btnOK);
}

void TestBaseDlgOKCancel::okCanKeepDialogOpen()
{
    TDlgProbe dlg;
    dlg.AllowOK = false;
    dlg.show();
    // No modal loop is running, so click() returns with the outcome already settled and visibility
    // can be checked at once.
    dlg.btnOK->click();
    QVERIFY(dlg.isVisible());
    dlg.AllowOK = true;
    dlg.btnOK->click();
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
}

void TestBaseDlgOKCancel::caretAtEndOnActivation()
{
    TDlgProbe dlg;
    auto *edit = new QLineEdit(QStringLiteral("礼金备注"), dlg.ClientArea());
    edit->setFocus();
    // Starts at the wrong end on purpose: the text has four characters, so activation must move
    // the caret from 0 to 4.
    edit->setCursorPosition(0);
    dlg.show();
    dlg.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    QTRY_COMPARE(edit->cursorPosition(), 4);
    QVERIFY(!edit->hasSelectedText());
}

void TestBaseDlgOKCancel::topToolbarStyle()
{
    TDlgProbe dlg;
    auto *bar = new QFrame(dlg.ClientArea());
    bar->setObjectName(QStringLiteral("pnlTopToolbar"));
    bar->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *button = new QToolButton(bar);
    button->setGeometry(10, 0, 60, 20);
    dlg.UnifyFormStyles_TopBar();
    QCOMPARE(bar->frameShape(), QFrame::NoFrame);
    QCOMPARE(bar->height(), 39);
    // The button's x of 10 and width of 60 are kept. Only the vertical part changes, from y 0 and
    // height 20 to y 4 and height 29.
    QCOMPARE(button->geometry(), QRect(10, 4, 60, 29));
    QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
}

void TestBaseDlgOKCancel::loginWindowHasNoOwner()
{
    QWidget owner;
    TDlgLoginProbe login(&owner);
    TDlgProbe other(&owner);
    login.show();
    other.show();
    // Both dialogs were given the same owner, so the missing parent comes from the class and not
    // from the arguments.
    QVERIFY(!login.parentWidget());
    QCOMPARE(other.parentWidget(), &owner);
    QVERIFY(login.isVisible());
}

// ID 0 selects the text before the first slash and any other ID here the text after it. A trailing
// Icon part is dropped from the title and asks for icon 0 when adding or 1 when modifying. For
// example "添加亲友/修改/Icon" with ID 12 gives "修改" and icon 1.
void TestBaseDlgOKCancel::captionSplit_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon"); // -1: none
    QTest::newRow("add with icon") << "添加亲友/修改/Icon" << 0 << "添加亲友" << 0;
    QTest::newRow("modify with icon") << "添加亲友/修改/Icon" << 12 << "修改" << 1;
    QTest::newRow("icon flag in any case, spaces trimmed") << "  添加 / 修改 /icon " << 3 << "修改" << 1;
    QTest::newRow("no icon") << "增加分组/修改分组" << 0 << "增加分组" << -1;
    QTest::newRow("no slash, add") << "亲友" << 0 << "亲友" << -1;
    QTest::newRow("no slash, modify") << "亲友" << 5 << "亲友" << -1;
    QTest::newRow("split at the first slash") << "甲/乙/丙" << 5 << "乙/丙" << -1;
}

void TestBaseDlgOKCancel::captionSplit()
{
    QFETCH(QString, caption);
    QFETCH(int, id);
    QFETCH(QString, title);
    QFETCH(int, icon);
    TBaseDlgOKCancel_ForAddModify dlg;
    dlg.setWindowTitle(caption);
    const QImage before = iconImage(dlg.windowIcon());
    // The caption has to be set before this call, which splits whatever title the window has at
    // that moment.
    dlg.SetModifyingID(id);
    QCOMPARE(dlg.windowTitle(), title);
    if (icon < 0)
        QCOMPARE(iconImage(dlg.windowIcon()), before);
    else {
        QCOMPARE(iconImage(dlg.windowIcon()), iconImage(TAddModifyIcons::Icon(icon)));
        // The other mode's icon must look different, or the comparison above would also pass with
        // the wrong one.
        QVERIFY(iconImage(dlg.windowIcon()) != iconImage(TAddModifyIcons::Icon(1 - icon)));
    }
}

void TestBaseDlgOKCancel::modes()
{
    TBaseDlgOKCancel_ForAddModify dlg;
    QVERIFY(dlg.IsAddMode());
    QCOMPARE(dlg.AddOrModify(), emAdd);
    dlg.SetModifyingID(7);
    QVERIFY(dlg.IsModifyMode());
    QVERIFY(!dlg.IsAddMode());
    QCOMPARE(dlg.AddOrModify(), emModify);
    QCOMPARE(dlg.ModifyingID(), 7);
}

// The .moc file is included below because the Q_OBJECT classes are declared in this source file
// rather than in a header.
QTEST_MAIN(TestBaseDlgOKCancel)
#include "test_basedlgokcancel.moc"
