// Toolbar styling and frame creation.
#include "gui/app/TFrameTopWeb.h"
#include "gui/views/TAlignLayout.h"
#include "gui/views/TFrameFactory.h"
#include "gui/views/TLayoutUtils.h"

#include "GuiTestMain.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QToolButton>

// The first three tests style toolbars and named parts on plain widgets; the others make frames
// through the factory, with TFrameTopWeb as the sample class. Most of the forms are never shown,
// so those tests ask for the hidden flag and not for real visibility.
class TestLayoutUtils : public QObject
{
    Q_OBJECT

private slots:
    void toolbarTags_data();
    void toolbarTags();
    void toolbarHeightsAndWidths();
    void namedPartsOfModuleForms();
    void frameNamesAndPlaces();
    void topFramesLineUpBelow();
    void noParentNoFrame();
};

// Tag 1 keeps a button for master toolbars, 2 for detail toolbars, 12 for both; a button with tag
// 0 is left alone.
void TestLayoutUtils::toolbarTags_data()
{
    QTest::addColumn<bool>("master");
    QTest::addColumn<int>("tag");
    QTest::addColumn<bool>("hiddenBefore");
    QTest::addColumn<bool>("visible");
    QTest::newRow("master, tag 1") << true << 1 << false << true;
    QTest::newRow("master, tag 2") << true << 2 << false << false;
    QTest::newRow("master, tag 12") << true << 12 << false << true;
    QTest::newRow("detail, tag 1") << false << 1 << false << false;
    QTest::newRow("detail, tag 2") << false << 2 << false << true;
    QTest::newRow("detail, tag 12") << false << 12 << false << true;
    QTest::newRow("no tag") << false << 0 << false << true;
    // The tag would allow this button, but styling only takes buttons away: one hidden earlier is
    // not brought back.
    QTest::newRow("hidden stays hidden") << true << 1 << true << false;
}

void TestLayoutUtils::toolbarTags()
{
    QFETCH(bool, master);
    QFETCH(int, tag);
    QFETCH(bool, hiddenBefore);
    QFETCH(bool, visible);
    QWidget form;
    auto *panel = new QFrame(&form);
    auto *button = new QToolButton(panel);
    button->setText(QStringLiteral("新增"));
    // The tag travels as a dynamic property, so it has to be set before the styling call reads it.
    button->setProperty("Tag", tag);
    button->setHidden(hiddenBefore);
    if (master)
        TLayoutUtils::SetToolBarAsMaster(panel);
    else
        TLayoutUtils::SetToolBarAsDetail(panel);
    // isHidden() tells the button's own flag; isVisible() would be false in every row because the
    // form is never shown.
    QCOMPARE(!button->isHidden(), visible);
}

void TestLayoutUtils::toolbarHeightsAndWidths()
{
    QWidget form;
    // The font is fixed first, because the expected text width below is measured with it.
    form.setFont(TLayoutUtils::StandardFont());
    auto *panel = new QFrame(&form);
    // Given a frame on purpose, so that NoFrame further down can only come from the styling.
    panel->setFrameShape(QFrame::Panel);
    auto *layout = new QHBoxLayout(panel);
    auto *text = new QToolButton(panel);
    text->setText(QStringLiteral("刷新"));
    layout->addWidget(text);
    auto *icon = new QToolButton(panel);
    icon->setIcon(QIcon(QPixmap(16, 16)));
    icon->setIconSize(QSize(16, 16));
    layout->addWidget(icon);
    TLayoutUtils::SetToolBarAsMaster(panel);
    QCOMPARE(panel->height(), 34);
    QCOMPARE(panel->frameShape(), QFrame::NoFrame);
    QCOMPARE(layout->contentsMargins(), QMargins(2, 3, 2, 3));
    // A text button is as wide as its caption plus 8 pixels.
    const int textWidth = QFontMetrics(form.font()).horizontalAdvance(QStringLiteral("刷新")) + 8;
    QCOMPARE(TLayoutUtils::ToolButtonWidth(text), textWidth);
    // An icon button is as wide as its icon plus 6 pixels: 16 + 6 = 22.
    QCOMPARE(TLayoutUtils::ToolButtonWidth(icon), 16 + 6);
    // With two pictures side by side in the icon only one counts: 16 / 2 = 8, plus 6 gives 14.
    icon->setProperty("GlyphImages", 2);
    QCOMPARE(TLayoutUtils::ToolButtonWidth(icon), 8 + 6);
    QCOMPARE(text->cursor().shape(), Qt::PointingHandCursor);
    // The same panel is styled again, so the detail height and margins must replace the master
    // ones and not add to them.
    TLayoutUtils::SetToolBarAsDetail(panel);
    QCOMPARE(panel->height(), 27);
    QCOMPARE(layout->contentsMargins(), QMargins(2, 1, 2, 1));
}

void TestLayoutUtils::namedPartsOfModuleForms()
{
    QWidget form;
    // Makes a framed child that the styling can find by its object name; the form owns it.
    auto make = [&form](const char *name) {
        auto *f = new QFrame(&form);
        f->setObjectName(QLatin1String(name));
        f->setFrameShape(QFrame::Box);
        return f;
    };
    QFrame *root = make("layoutRoot");
    QFrame *toolbar = make("pnlToolbar");
    QFrame *space = make("pnlSpace");
    TLayoutUtils::SetFormStyle_Left_Right(&form); // "layoutLeft" and others are missing: skipped
    QCOMPARE(root->frameShape(), QFrame::NoFrame);
    QCOMPARE(toolbar->height(), 34);
    QCOMPARE(space->height(), 34);
    QCOMPARE(space->frameShape(), QFrame::NoFrame);

    QWidget home;
    auto *help = new QFrame(&home);
    help->setObjectName(QStringLiteral("pnlHelp"));
    auto *browser = new QWidget(&home);
    browser->setObjectName(QStringLiteral("wbMain"));
    // Switched on first, so that the later false is the work of the styling call. A plain widget
    // will do here, because the part is found by name.
    browser->setAcceptDrops(true);
    TLayoutUtils::SetFormStyle_WebHome(&home);
    QCOMPARE(help->width(), 300);
    QVERIFY(!browser->acceptDrops());
}

void TestLayoutUtils::frameNamesAndPlaces()
{
    QWidget form;
    form.resize(400, 300);
    QFont font = form.font();
    // An unusual size, so that frames showing 17 must have taken it from the parent.
    font.setPixelSize(17);
    form.setFont(font);
    // Two numbers are top and left, in that order: 20, 30 ends up at x 30, y 20.
    QWidget *a = TFrameFactory::CreateAndShow(&TFrameTopWeb::staticMetaObject, &form, 20, 30);
    // Four numbers are height, width, top and left: 50, 60, 70, 80 becomes x 80, y 70, 60 wide and
    // 50 high.
    QWidget *b = TFrameFactory::CreateAndShow(&TFrameTopWeb::staticMetaObject, &form, 50, 60, 70, 80);
    QWidget *c = TFrameFactory::CreateAndHide(&TFrameTopWeb::staticMetaObject, &form, TAlign::alClient);
    QVERIFY(a && b && c);
    // The class name, a number, then one to seven digits; the numbers keep several frames of one
    // class apart.
    const QRegularExpression name(QStringLiteral("^frm_TFrameTopWeb_\\d+_\\d{1,7}$"));
    for (QWidget *f : { a, b, c }) {
        QVERIFY2(name.match(f->objectName()).hasMatch(), qPrintable(f->objectName()));
        QCOMPARE(f->parentWidget(), &form);
        QCOMPARE(f->font().pixelSize(), 17);
    }
    QVERIFY(a->objectName() != b->objectName());
    QCOMPARE(a->pos(), QPoint(30, 20));
    QCOMPARE(b->geometry(), QRect(80, 70, 60, 50));
    // The form itself is not shown, so the hidden flag is what tells CreateAndHide from
    // CreateAndShow.
    QVERIFY(c->isHidden());
    QVERIFY(!a->isHidden());
}

void TestLayoutUtils::topFramesLineUpBelow()
{
    QWidget form;
    form.resize(400, 300);
    QWidget *top1 = TFrameFactory::CreateAndShow(&TFrameTopWeb::staticMetaObject, &form, TAlign::alTop);
    top1->setFixedHeight(40);
    QWidget *bottom = TFrameFactory::CreateAndShow(&TFrameTopWeb::staticMetaObject, &form, TAlign::alBottom);
    bottom->setFixedHeight(20);
    QWidget *client = TFrameFactory::CreateAndShow(&TFrameTopWeb::staticMetaObject, &form, TAlign::alClient);
    // Made after the client frame on purpose: it must still line up under the first top frame, and
    // the client must give way.
    QWidget *top2 = TFrameFactory::CreateAndShow(&TFrameTopWeb::staticMetaObject, &form, TAlign::alTop);
    top2->setFixedHeight(30);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // From the top 40 and 30 are taken, from the bottom 20. The client keeps y 70 and 300 - 70 -
    // 20 = 210 in height.
    QCOMPARE(top1->geometry(), QRect(0, 0, 400, 40));
    QCOMPARE(top2->geometry(), QRect(0, 40, 400, 30));
    QCOMPARE(bottom->geometry(), QRect(0, 280, 400, 20));
    QCOMPARE(client->geometry(), QRect(0, 70, 400, 210));
    top1->hide();
    // A hidden frame gives its room back, so the second one moves from 40 to 0; the new layout may
    // come through the event loop, hence the wait.
    QTRY_COMPARE(top2->y(), 0);
}

void TestLayoutUtils::noParentNoFrame()
{
    QVERIFY(!TFrameFactory::CreateAndShow(&TFrameTopWeb::staticMetaObject, nullptr, TAlign::alClient));
    QWidget form;
    // A class that is no widget makes no frame.
    QVERIFY(!TFrameFactory::CreateAndShow(&QObject::staticMetaObject, &form, TAlign::alClient));
    // A null panel has to be accepted; coming back from the call is the whole check.
    TLayoutUtils::SetToolBarAsMaster(nullptr);
}

MINIAPPS_GUI_TEST_MAIN(TestLayoutUtils)
#include "test_layoututils.moc"
