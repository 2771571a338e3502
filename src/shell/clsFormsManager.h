#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

// A rectangle in twips (1440 to the inch), single precision as the window
// geometry of the panes is kept.
struct TwipsRect {
    float Left = 0;
    float Top = 0;
    float Width = 0;
    float Height = 0;
    bool operator==(const TwipsRect&) const = default;
};

// What the pane layout manager asks of the window system. The main window
// registers the Qt implementation at start-up (clsFormsManagerGui); without a
// registered host the manager keeps its geometry and shows nothing, which is
// what tests of the arithmetic and of other subsystems want.
//
// Pane windows are passed as QObject pointers (every window is one); the host
// knows how to move, show and hide them. Rectangles are in twips: a pane
// window's rectangle in the main window's client area, a ghost bar's rectangle
// in the pane window's own coordinates.
class PaneHost {
public:
    enum Bar { VSplit = 0, HSplit = 1, HSplit_M = 2 };
    virtual ~PaneHost() = default;
    virtual void Bar_Load(Bar bar) = 0;
    virtual void Bar_Move(Bar bar, const TwipsRect& rect) = 0;
    virtual void Bar_SetVisible(Bar bar, bool visible) = 0;
    virtual void Bar_Unload(Bar bar) = 0;
    virtual void Window_Move(QObject* window, const TwipsRect& rect) = 0;
    virtual void Window_Hide(QObject* window) = 0;
    // Makes the window's controls visible (all but data-source controls and the
    // two ghost-bar controls), shows it and makes it the active child window.
    virtual void Window_Show(QObject* window) = 0;
    virtual void Window_Unload(QObject* window) = 0;
    // The ghost bar `PicSplit` of a pane window: its rectangle and visibility.
    virtual void Ghost_Set(QObject* window, const TwipsRect& rect, bool visible) = 0;
};

// Pane layout of an open project: four panes (top-left, top-right, middle-right,
// bottom) and three splitter bars 60 twips thick, all in twips of the main
// window's client area W x H (basMain::sngClientWidth, sngClientHeight).
//
// Layout from the client size: the vertical bar stands at 4/7 of the width and
// reaches 3/5 of the height; the horizontal bar spans the width at 3/5 of the
// height. For W = 7000, H = 5000: VSplit (4000, 0, 60, 3000), HSplit
// (0, 3000, 7000, 60), top-left pane 4000 x 3000, top-right pane (4060, 0,
// 2940, 3000), bottom pane (0, 3060, 7000, 2000).
//
// Dragging: the offset passed to MouseMove_/MouseUp_ is the pointer's position
// inside the bar (from its left or top edge); the bar's new coordinate is
// clamped to [500, W - 500] (VSplit), [500, H - 500] (HSplit) and
// [250, VSplit height - 250] (HSplit_M). A window taken out of a pane is
// hidden, never unloaded; releasing the manager unloads the windows that are
// in a pane at that moment and the three bars.
class clsFormsManager {
public:
    static constexpr float kBar = 60;

    clsFormsManager();
    ~clsFormsManager();
    clsFormsManager(const clsFormsManager&) = delete;
    clsFormsManager& operator=(const clsFormsManager&) = delete;

    // The window system's side; nullptr unregisters it.
    static void SetHost(PaneHost* host);
    static PaneHost* Host();

    void MainForm_Resize();

    void MouseDown_VSplit();
    void MouseMove_VSplit(float x);
    void MouseUp_VSplit(float x);
    void MouseMove_HSplit(float y);
    void MouseDown_HSplit();
    void MouseUp_HSplit(float y);
    void MouseDown_HSplit_M();
    void MouseMove_HSplit_M(float y);
    void MouseUp_HSplit_M(float y);

    void setFrmBottom(QObject* window);
    QObject* frmBottom() const { return m_pane[Bottom].window; }
    QObject* frmLeft_Top() const { return m_pane[LeftTop].window; }
    QObject* frmRight_Top() const { return m_pane[RightTop].window; }
    QObject* frmRight_Middle() const { return m_pane[RightMiddle].window; }
    void setFrmLeft_Top(QObject* window);
    void setFrmRight_Top(QObject* window);
    void setFrmRight_Middle(QObject* window);
    // The windows of the panes in the order the keys that switch panes go
    // round them: top-left, top-right, right-middle, bottom; an empty pane is
    // left out.
    std::vector<QObject*> Panes_InOrder() const;

    // State for the main window and for tests.
    bool blnDragging() const { return m_blnDragging; }
    float sngDelta() const { return m_sngDelta; }
    TwipsRect BarRect(PaneHost::Bar bar) const { return m_bar[bar]; }
    bool BarVisible(PaneHost::Bar bar) const { return m_barVisible[bar]; }
    // The rectangle last given to the window of a pane (empty pane: the last one).
    TwipsRect LeftTopRect() const { return m_pane[LeftTop].rect; }
    TwipsRect RightTopRect() const { return m_pane[RightTop].rect; }
    TwipsRect RightMiddleRect() const { return m_pane[RightMiddle].rect; }
    TwipsRect BottomRect() const { return m_pane[Bottom].rect; }

private:
    enum PaneId { LeftTop = 0, RightTop = 1, RightMiddle = 2, Bottom = 3 };
    struct Pane {
        QPointer<QObject> window;
        TwipsRect rect;      // the window's place in the client area
        TwipsRect picSplit;  // the ghost bar, in the window's coordinates
        TwipsRect imgSplit;  // where the ghost bar started
    };

    void Pane_Set(PaneId id, QObject* window);
    void Form_Show(QObject* window);
    void Window_Place(PaneId id, const TwipsRect& rect);
    void Move_LeftTop();
    void Move_Bottom();
    void Move_RightTop();
    void Move_RightMiddle();
    void Move_All();
    void Bar_Place(PaneHost::Bar bar);
    void Bar_Show(PaneHost::Bar bar, bool visible);
    static float Split_Clamp(float delta, float pos, float min, float max);

    // Ghost bars of a drag: Ghost_Start at the press, Ghost_Follow on a move.
    void Ghost_Start(PaneId id, const TwipsRect& rect);
    void Ghost_FollowLeft(PaneId id);
    void Ghost_FollowTop(PaneId id);

    float W() const;
    float H() const;

    bool m_blnDragging = false;
    float m_sngDelta = 0;
    Pane m_pane[4];
    TwipsRect m_bar[3];
    bool m_barVisible[3] = {false, false, false};
};
