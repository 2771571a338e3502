/*
 * Drives the pane manager with a host that only records, so the layout, the splitter drags and the
 * life of the windows are checked as plain numbers without a real window. A test sets the client
 * size in the basMain globals, puts bare QObjects into the panes and sends press, move and release
 * calls; the manager answers through the host, whose maps and log are then compared. The host has
 * to be set while a manager lives, because even its release calls the host. The last tests check
 * the client size computation and the lower limit for a layout.
 */
#include <gtest/gtest.h>

#include <QObject>
#include <map>
#include <vector>

#include "shell/basMain.h"
#include "shell/clsFormsManager.h"
#include "support/TestSupport.h"

namespace {

inline void PrintTo(const TwipsRect& r, std::ostream* os) {
    *os << "(" << r.Left << ", " << r.Top << ", " << r.Width << ", " << r.Height << ")";
}

// Records what the manager asks of the window system.
class RecordingHost : public PaneHost {
public:
    // The drag marker drawn in one pane. Its rectangle is in that pane's own coordinates, so a bar
    // just left of or above the pane has a negative position.
    struct Ghost {
        TwipsRect rect;
        bool visible = false;
    };
    // The maps hold the last call for each window. Reading with [] adds a default entry, so a test
    // that asks whether a window was moved at all uses count() or empty() after a clear().
    std::map<QObject*, TwipsRect> place;
    std::map<QObject*, bool> shown;
    std::map<QObject*, Ghost> ghost;
    // Holds loads, unloads, hides and shows in call order; moves and ghosts are left out, so a
    // test can compare the whole log.
    std::vector<QString> log;
    TwipsRect bar[3];
    bool barVisible[3] = {};

    void Bar_Load(Bar b) override { log.push_back(QStringLiteral("load bar %1").arg(b)); }
    void Bar_Move(Bar b, const TwipsRect& r) override { bar[b] = r; }
    void Bar_SetVisible(Bar b, bool v) override { barVisible[b] = v; }
    void Bar_Unload(Bar b) override { log.push_back(QStringLiteral("unload bar %1").arg(b)); }
    void Window_Move(QObject* w, const TwipsRect& r) override { place[w] = r; }
    void Window_Hide(QObject* w) override {
        shown[w] = false;
        log.push_back(QStringLiteral("hide ") + w->objectName());
    }
    void Window_Show(QObject* w) override {
        shown[w] = true;
        log.push_back(QStringLiteral("show ") + w->objectName());
    }
    void Window_Unload(QObject* w) override { log.push_back(QStringLiteral("unload ") + w->objectName()); }
    void Ghost_Set(QObject* w, const TwipsRect& r, bool v) override { ghost[w] = {r, v}; }
};

class FormsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        clsFormsManager::SetHost(&host);
        // The client size is global and some tests change it, so each test starts again from 7000
        // by 5000.
        basMain::sngClientWidth = 7000;
        basMain::sngClientHeight = 5000;
        for (auto* w : {&leftTop, &rightTop, &middle, &bottom, &other}) w->setParent(nullptr);
        leftTop.setObjectName(QStringLiteral("frmList_XM"));
        rightTop.setObjectName(QStringLiteral("frmProject"));
        middle.setObjectName(QStringLiteral("frmMiddle"));
        bottom.setObjectName(QStringLiteral("frmSubList_XM"));
        other.setObjectName(QStringLiteral("frmReport"));
    }
    // A manager local to a test body is gone before this runs, so its unload calls still reach the
    // host.
    void TearDown() override { clsFormsManager::SetHost(nullptr); }

    // A manager with windows in the top-left, top-right and bottom panes, as an
    // open item-list file has them.
    std::unique_ptr<clsFormsManager> OpenFile() {
        auto m = std::make_unique<clsFormsManager>();
        m->setFrmRight_Top(&rightTop);
        m->setFrmLeft_Top(&leftTop);
        m->setFrmBottom(&bottom);
        return m;
    }

    RecordingHost host;
    QObject leftTop, rightTop, middle, bottom, other;
};

// The vertical bar stands at 4/7 of the width and the horizontal one at 3/5 of the height. The
// right pane starts after the 60 wide bar and gets 7000 - 4060 = 2940. The bottom pane starts at
// 3060 but its height is 5000 - 3000 = 2000, without the bar taken off. The middle bar has a
// rectangle even while it is hidden.
TEST_F(FormsManagerTest, LayoutOfA7000By5000ClientArea) {
    auto m = OpenFile();
    EXPECT_EQ(m->BarRect(PaneHost::VSplit), (TwipsRect{4000, 0, 60, 3000}));
    EXPECT_EQ(m->BarRect(PaneHost::HSplit), (TwipsRect{0, 3000, 7000, 60}));
    EXPECT_EQ(m->BarRect(PaneHost::HSplit_M), (TwipsRect{4060, 600, 2940, 60}));
    EXPECT_EQ(host.place[&leftTop], (TwipsRect{0, 0, 4000, 3000}));
    EXPECT_EQ(host.place[&rightTop], (TwipsRect{4060, 0, 2940, 3000}));
    EXPECT_EQ(host.place[&bottom], (TwipsRect{0, 3060, 7000, 2000}));
    EXPECT_EQ(host.bar[PaneHost::VSplit], m->BarRect(PaneHost::VSplit));
    EXPECT_TRUE(m->BarVisible(PaneHost::VSplit));
    EXPECT_TRUE(m->BarVisible(PaneHost::HSplit));
    EXPECT_FALSE(m->BarVisible(PaneHost::HSplit_M));
    EXPECT_FALSE(host.barVisible[PaneHost::HSplit_M]);
}

// A resize drops the dragged positions instead of scaling them: the bars return to 14000 * 4/7 =
// 8000 and 10000 * 3/5 = 6000, where scaling 3000 and 3700 would give 6000 and 7400.
TEST_F(FormsManagerTest, ResizeRestoresTheProportionsAfterADrag) {
    auto m = OpenFile();
    m->MouseDown_VSplit();
    m->MouseUp_VSplit(-1000);
    m->MouseDown_HSplit();
    m->MouseUp_HSplit(700);
    ASSERT_EQ(m->BarRect(PaneHost::VSplit), (TwipsRect{3000, 0, 60, 3700}));
    basMain::sngClientWidth = 14000;
    basMain::sngClientHeight = 10000;
    m->MainForm_Resize();
    EXPECT_EQ(m->BarRect(PaneHost::VSplit), (TwipsRect{8000, 0, 60, 6000}));
    EXPECT_EQ(m->BarRect(PaneHost::HSplit), (TwipsRect{0, 6000, 14000, 60}));
    EXPECT_EQ(host.place[&bottom], (TwipsRect{0, 6060, 14000, 4000}));
    EXPECT_EQ(host.place[&rightTop], (TwipsRect{8060, 0, 5940, 6000}));
}

// Each row: a drag offset given at the release and the bar's coordinate after it.
TEST_F(FormsManagerTest, SplittersStopAtTheirClamps) {
    struct Case {
        const char* bar;
        float offset;
        float expected;
    };
    // V starts at 4000 and stays within 500 and 7000 - 500 = 6500; H starts at 3000 and stays
    // within 500 and 4500; M starts at 600 and stays within 250 and 3000 - 250 = 2750. The offset
    // -3500 lands exactly on the limit.
    const Case cases[] = {
        {"V", -9000, 500}, {"V", 9000, 6500}, {"V", 30, 4030},   {"V", -3500, 500}, {"H", -9000, 500},
        {"H", 9000, 4500}, {"H", -200, 2800}, {"M", -9000, 250}, {"M", 9000, 2750}, {"M", 100, 700},
    };
    for (const Case& c : cases) {
        // A new manager for each row puts the bars back to their starting places, so no row builds
        // on the one before.
        auto m = OpenFile();
        const QString bar = QString::fromLatin1(c.bar);
        if (bar == QLatin1String("V")) {
            m->MouseDown_VSplit();
            m->MouseUp_VSplit(c.offset);
            EXPECT_EQ(m->BarRect(PaneHost::VSplit).Left, c.expected) << c.bar << " " << c.offset;
        } else if (bar == QLatin1String("H")) {
            m->MouseDown_HSplit();
            m->MouseUp_HSplit(c.offset);
            EXPECT_EQ(m->BarRect(PaneHost::HSplit).Top, c.expected) << c.bar << " " << c.offset;
            // The vertical bar ends where the horizontal one begins, so its height follows.
            EXPECT_EQ(m->BarRect(PaneHost::VSplit).Height, c.expected) << c.bar << " " << c.offset;
        } else {
            // The middle bar can be dragged here although no middle window is set and the bar is
            // hidden.
            m->MouseDown_HSplit_M();
            m->MouseUp_HSplit_M(c.offset);
            EXPECT_EQ(m->BarRect(PaneHost::HSplit_M).Top, c.expected) << c.bar << " " << c.offset;
        }
        EXPECT_FALSE(m->blnDragging());
    }
}

TEST_F(FormsManagerTest, VerticalDragMovesGhostBarsAndThenThePanes) {
    auto m = OpenFile();
    m->MouseDown_VSplit();
    EXPECT_TRUE(m->blnDragging());
    EXPECT_TRUE(host.ghost[&leftTop].visible);
    EXPECT_EQ(host.ghost[&leftTop].rect, (TwipsRect{4000, 0, 60, 3000}));
    // The bar at 4000 seen from the right pane, which begins at 4060, is at -60.
    EXPECT_EQ(host.ghost[&rightTop].rect, (TwipsRect{-60, 0, 60, 3000}));
    EXPECT_FALSE(host.ghost[&bottom].visible);

    m->MouseMove_VSplit(-1500);
    EXPECT_EQ(m->sngDelta(), -1500);
    EXPECT_EQ(host.ghost[&leftTop].rect.Left, 2500);
    EXPECT_EQ(host.ghost[&rightTop].rect.Left, -1560);
    EXPECT_EQ(m->BarRect(PaneHost::VSplit).Left, 4000);  // the bar moves only at the release

    m->MouseMove_VSplit(-5000);  // clamped at 500 from the left edge
    EXPECT_EQ(m->sngDelta(), -3500);
    EXPECT_EQ(host.ghost[&leftTop].rect.Left, 500);

    // The release offset counts from the press, not from the last move: 4000 - 1500 = 2500,
    // although the move before it had reached the clamp at 500.
    m->MouseUp_VSplit(-1500);
    EXPECT_FALSE(m->blnDragging());
    EXPECT_EQ(host.place[&leftTop], (TwipsRect{0, 0, 2500, 3000}));
    EXPECT_EQ(host.place[&rightTop], (TwipsRect{2560, 0, 4440, 3000}));
    EXPECT_EQ(host.place[&bottom], (TwipsRect{0, 3060, 7000, 2000}));
    EXPECT_FALSE(host.ghost[&leftTop].visible);
    EXPECT_FALSE(host.ghost[&rightTop].visible);
}

// Without a press there is no drag, so a move changes neither the delta nor a ghost.
TEST_F(FormsManagerTest, MoveWithoutPressDoesNothing) {
    auto m = OpenFile();
    m->MouseMove_VSplit(-1000);
    m->MouseMove_HSplit(300);
    EXPECT_EQ(m->sngDelta(), 0);
    EXPECT_FALSE(host.ghost[&leftTop].visible);
}

TEST_F(FormsManagerTest, HorizontalDragResizesTopAndBottomPanes) {
    auto m = OpenFile();
    m->MouseDown_HSplit();
    EXPECT_EQ(host.ghost[&leftTop].rect, (TwipsRect{0, 3000, 4000, 60}));
    EXPECT_EQ(host.ghost[&rightTop].rect, (TwipsRect{0, 3000, 2940, 60}));
    // The bottom pane begins at 3060, so the bar at 3000 is 60 above its top edge; the move by
    // -1000 then gives -1060.
    EXPECT_EQ(host.ghost[&bottom].rect, (TwipsRect{0, -60, 7000, 60}));
    m->MouseMove_HSplit(-1000);
    EXPECT_EQ(host.ghost[&bottom].rect.Top, -1060);
    EXPECT_EQ(host.ghost[&leftTop].rect.Top, 2000);
    m->MouseUp_HSplit(-1000);
    EXPECT_EQ(host.place[&leftTop], (TwipsRect{0, 0, 4000, 2000}));
    EXPECT_EQ(host.place[&rightTop], (TwipsRect{4060, 0, 2940, 2000}));
    EXPECT_EQ(host.place[&bottom], (TwipsRect{0, 2060, 7000, 3000}));
}

TEST_F(FormsManagerTest, ReplacedWindowIsHiddenNotUnloaded) {
    auto m = OpenFile();
    m->setFrmBottom(&other);
    // The old window stays alive and is only hidden; the release further down does not unload it
    // either, as it is no longer in a pane.
    EXPECT_FALSE(host.shown[&bottom]);
    EXPECT_TRUE(host.shown[&other]);
    EXPECT_EQ(m->frmBottom(), &other);
    EXPECT_EQ(host.place[&other], (TwipsRect{0, 3060, 7000, 2000}));

    // Placing the same window again hides and shows it.
    host.log.clear();
    m->setFrmBottom(&other);
    EXPECT_EQ(host.log, (std::vector<QString>{QStringLiteral("hide frmReport"), QStringLiteral("show frmReport")}));

    // Emptying a pane hides its window and leaves the others where they are.
    host.place.clear();
    m->setFrmBottom(nullptr);
    EXPECT_EQ(m->frmBottom(), nullptr);
    EXPECT_FALSE(host.shown[&other]);
    EXPECT_TRUE(host.place.empty());
    m->MainForm_Resize();
    // The resize places the windows still in a pane and skips the one taken out.
    EXPECT_EQ(host.place.count(&other), 0u);
    EXPECT_EQ(host.place.count(&leftTop), 1u);

    // Release unloads only the windows in a pane at that moment, then the bars.
    host.log.clear();
    // The unload order goes by pane, not by the order of setting: OpenFile sets the top-right
    // window first, yet the top-left one is unloaded first.
    m.reset();
    EXPECT_EQ(host.log, (std::vector<QString>{QStringLiteral("unload frmList_XM"), QStringLiteral("unload frmProject"),
                                              QStringLiteral("unload bar 1"), QStringLiteral("unload bar 0"),
                                              QStringLiteral("unload bar 2")}));
}

TEST_F(FormsManagerTest, MiddlePaneTakesRoomFromTheTopRightPane) {
    auto m = OpenFile();
    m->setFrmRight_Middle(&middle);
    EXPECT_TRUE(m->BarVisible(PaneHost::HSplit_M));
    EXPECT_EQ(m->BarRect(PaneHost::HSplit_M), (TwipsRect{4060, 600, 2940, 60}));
    EXPECT_EQ(host.place[&rightTop], (TwipsRect{4060, 0, 2940, 600}));
    // The middle window fills what is left above HSplit: it starts at 600 + 60 = 660 and gets 3000
    // - 660 = 2340.
    EXPECT_EQ(host.place[&middle], (TwipsRect{4060, 660, 2940, 2340}));
    EXPECT_TRUE(host.shown[&middle]);

    // With a middle window HSplit cannot rise above the top-right window + 60.
    m->MouseDown_HSplit();
    EXPECT_EQ(host.ghost[&middle].rect, (TwipsRect{0, 2340 - 325, 2940, 60}));
    m->MouseUp_HSplit(-9000);
    // The drag asks for 3000 - 9000 and stops at 600 + 60, which leaves the middle window a height
    // of 660 - 660 = 0.
    EXPECT_EQ(m->BarRect(PaneHost::HSplit).Top, 660);

    // A vertical drag carries the middle bar along.
    m->MouseDown_VSplit();
    m->MouseUp_VSplit(-1000);
    EXPECT_EQ(m->BarRect(PaneHost::HSplit_M), (TwipsRect{3060, 600, 3940, 60}));

    // Emptying it gives the room back to the top-right window.
    m->setFrmRight_Middle(nullptr);
    EXPECT_FALSE(m->BarVisible(PaneHost::HSplit_M));
    EXPECT_FALSE(host.shown[&middle]);
    EXPECT_EQ(host.place[&rightTop].Height, 600 + 0 + 60);  // the middle window had a height of 0 after the drag
    EXPECT_EQ(m->frmRight_Middle(), nullptr);
    m->setFrmRight_Middle(nullptr);  // already empty: nothing
    EXPECT_EQ(m->frmRight_Middle(), nullptr);
}

// The release moves the bar by its own offset, here 4000 + 30, even when no move came between
// press and release.
TEST_F(FormsManagerTest, PressAndReleaseWithoutMotionMovesByTheGrabPoint) {
    auto m = OpenFile();
    m->MouseDown_VSplit();
    m->MouseUp_VSplit(30);
    EXPECT_EQ(m->BarRect(PaneHost::VSplit).Left, 4030);
    EXPECT_EQ(host.place[&leftTop].Width, 4030);
}

TEST_F(FormsManagerTest, WindowsDeletedElsewhereAreForgotten) {
    auto m = OpenFile();
    {
        // The window dies at the end of this block while it is in the bottom pane; the manager has
        // to empty the pane by itself, or the resize below would use a dead pointer.
        QObject temp;
        temp.setObjectName(QStringLiteral("frmTemp"));
        m->setFrmBottom(&temp);
    }
    EXPECT_EQ(m->frmBottom(), nullptr);
    m->MainForm_Resize();
}

// The width loses 150, so 1149 gives 999; results below zero, such as 100 - 150 or 500 - 400 - 300
// - 800, become 0.
TEST(ClientSize, FromTheMainWindowSize) {
    EXPECT_EQ(basMain::ClientWidth_FromWindow(1149), 999);
    EXPECT_EQ(basMain::ClientWidth_FromWindow(100), 0);
    EXPECT_EQ(basMain::ClientHeight_FromWindow(6500, 300, 400), 6500 - 400 - 300 - 800);
    EXPECT_EQ(basMain::ClientHeight_FromWindow(500, 300, 400), 0);
}

// A width of 999 is refused and the bar stays at 4000; 14000 is accepted and moves it to 8000. The
// test has no fixture, so it sets up the host and the global manager itself.
TEST(ClientSize, NoLayoutBelow1000Twips) {
    RecordingHost host;
    clsFormsManager::SetHost(&host);
    basMain::sngClientWidth = 7000;
    basMain::sngClientHeight = 5000;
    basMain::gclsFormsManager = std::make_unique<clsFormsManager>();
    EXPECT_FALSE(basMain::Client_Resize(999, 5000));
    EXPECT_EQ(basMain::gclsFormsManager->BarRect(PaneHost::VSplit).Left, 4000);
    EXPECT_TRUE(basMain::Client_Resize(14000, 5000));
    EXPECT_EQ(basMain::gclsFormsManager->BarRect(PaneHost::VSplit).Left, 8000);
    // The manager goes first, because its release still asks the host to unload the bars.
    basMain::gclsFormsManager.reset();
    clsFormsManager::SetHost(nullptr);
}

}  // namespace
