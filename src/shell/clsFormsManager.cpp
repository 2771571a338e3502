#include "shell/clsFormsManager.h"

#include "shell/basMain.h"

namespace {

PaneHost* g_host = nullptr;

// The host used while none is registered: the manager keeps its geometry only.
class NoPaneHost final : public PaneHost {
public:
    void Bar_Load(Bar) override {}
    void Bar_Move(Bar, const TwipsRect&) override {}
    void Bar_SetVisible(Bar, bool) override {}
    void Bar_Unload(Bar) override {}
    void Window_Move(QObject*, const TwipsRect&) override {}
    void Window_Hide(QObject*) override {}
    void Window_Show(QObject*) override {}
    void Window_Unload(QObject*) override {}
    void Ghost_Set(QObject*, const TwipsRect&, bool) override {}
};

PaneHost& host() {
    static NoPaneHost none;
    return g_host ? *g_host : none;
}

}  // namespace

void clsFormsManager::SetHost(PaneHost* h) { g_host = h; }
PaneHost* clsFormsManager::Host() { return g_host; }

float clsFormsManager::W() const { return basMain::sngClientWidth; }
float clsFormsManager::H() const { return basMain::sngClientHeight; }

// Creation loads the three bars (the middle one hidden) and lays them out from
// the current client size; every pane starts empty.
clsFormsManager::clsFormsManager() {
    host().Bar_Load(PaneHost::VSplit);
    host().Bar_Load(PaneHost::HSplit);
    host().Bar_Load(PaneHost::HSplit_M);
    Bar_Show(PaneHost::VSplit, true);
    Bar_Show(PaneHost::HSplit, true);
    Bar_Show(PaneHost::HSplit_M, false);
    MainForm_Resize();
}

// Releasing the manager unloads the windows in the panes (middle-right, bottom,
// top-left, top-right) and then the bars HSplit, VSplit, HSplit_M.
clsFormsManager::~clsFormsManager() {
    for (PaneId id : {RightMiddle, Bottom, LeftTop, RightTop}) {
        if (QObject* w = m_pane[id].window) host().Window_Unload(w);
        m_pane[id].window = nullptr;
    }
    for (PaneHost::Bar bar : {PaneHost::HSplit, PaneHost::VSplit, PaneHost::HSplit_M}) host().Bar_Unload(bar);
}

void clsFormsManager::Bar_Place(PaneHost::Bar bar) { host().Bar_Move(bar, m_bar[bar]); }

void clsFormsManager::Bar_Show(PaneHost::Bar bar, bool visible) {
    m_barVisible[bar] = visible;
    host().Bar_SetVisible(bar, visible);
}

// Every call restores the proportions 4/7 and 3/5; dragged positions are lost.
void clsFormsManager::MainForm_Resize() {
    const float w = W();
    const float h = H();
    TwipsRect& v = m_bar[PaneHost::VSplit];
    v = {w * 4 / 7, 0, kBar, h * 3 / 5};
    m_bar[PaneHost::HSplit] = {0, h * 3 / 5, w, kBar};
    m_bar[PaneHost::HSplit_M] = {v.Left + kBar, v.Height / 5, w - v.Left - kBar, kBar};
    for (PaneHost::Bar bar : {PaneHost::VSplit, PaneHost::HSplit, PaneHost::HSplit_M}) Bar_Place(bar);
    Move_All();
}

void clsFormsManager::Window_Place(PaneId id, const TwipsRect& rect) {
    Pane& p = m_pane[id];
    p.rect = rect;
    host().Window_Move(p.window, rect);
    host().Ghost_Set(p.window, p.picSplit, false);
}

void clsFormsManager::Move_LeftTop() {
    const TwipsRect& v = m_bar[PaneHost::VSplit];
    Window_Place(LeftTop, {0, 0, v.Left, v.Height});
}

void clsFormsManager::Move_RightTop() {
    const TwipsRect& v = m_bar[PaneHost::VSplit];
    const float height = m_pane[RightMiddle].window ? m_bar[PaneHost::HSplit_M].Top : v.Height;
    Window_Place(RightTop, {v.Left + kBar, 0, m_bar[PaneHost::HSplit].Width - v.Left - kBar, height});
}

void clsFormsManager::Move_RightMiddle() {
    const TwipsRect& v = m_bar[PaneHost::VSplit];
    const TwipsRect& m = m_bar[PaneHost::HSplit_M];
    const TwipsRect& hs = m_bar[PaneHost::HSplit];
    Window_Place(RightMiddle, {v.Left + kBar, m.Top + kBar, hs.Width - v.Left - kBar, hs.Top - m.Top - kBar});
}

// The bottom pane's height is H - VSplit height, so its lower edge lies 60 twips
// below the client area, as the panes have always been laid out.
void clsFormsManager::Move_Bottom() {
    const TwipsRect& v = m_bar[PaneHost::VSplit];
    Window_Place(Bottom, {0, v.Height + kBar, m_bar[PaneHost::HSplit].Width, H() - v.Height});
}

void clsFormsManager::Move_All() {
    if (m_pane[LeftTop].window) Move_LeftTop();
    if (m_pane[RightTop].window) Move_RightTop();
    if (m_pane[RightMiddle].window) Move_RightMiddle();
    if (m_pane[Bottom].window) Move_Bottom();
}

void clsFormsManager::Form_Show(QObject* window) { host().Window_Show(window); }

// Placing a window: the pane's current window is hidden (also when it is the one
// placed again), the new one stored, the panes relaid and the window shown.
void clsFormsManager::Pane_Set(PaneId id, QObject* window) {
    Pane& p = m_pane[id];
    if (p.window) host().Window_Hide(p.window);
    p.window = window;
    if (!window) return;
    Move_All();
    Form_Show(window);
}

void clsFormsManager::setFrmBottom(QObject* window) { Pane_Set(Bottom, window); }
void clsFormsManager::setFrmLeft_Top(QObject* window) { Pane_Set(LeftTop, window); }
void clsFormsManager::setFrmRight_Top(QObject* window) { Pane_Set(RightTop, window); }

// The middle-right pane takes its room from the top-right window: that window
// keeps a fifth of its height and the bar HSplit_M appears below it. Emptying
// the pane gives the room back without a relayout. Emptying an empty pane does
// nothing.
std::vector<QObject*> clsFormsManager::Panes_InOrder() const {
    std::vector<QObject*> windows;
    for (PaneId id : {LeftTop, RightTop, RightMiddle, Bottom})
        if (QObject* window = m_pane[id].window) windows.push_back(window);
    return windows;
}

void clsFormsManager::setFrmRight_Middle(QObject* window) {
    Pane& mid = m_pane[RightMiddle];
    Pane& top = m_pane[RightTop];
    TwipsRect& bar = m_bar[PaneHost::HSplit_M];
    if (window) {
        if (!mid.window) {
            top.rect.Height = top.rect.Height / 5;
            if (top.window) host().Window_Move(top.window, top.rect);
            bar.Top = top.rect.Height;
            bar.Left = top.rect.Left;
            bar.Height = kBar;
            bar.Width = W() - bar.Left;
            Bar_Place(PaneHost::HSplit_M);
            Bar_Show(PaneHost::HSplit_M, true);
        } else {
            host().Window_Hide(mid.window);
        }
        mid.window = window;
        Move_All();
        Form_Show(window);
        return;
    }
    if (!mid.window) return;
    top.rect.Height += mid.rect.Height + kBar;
    if (top.window) host().Window_Move(top.window, top.rect);
    host().Window_Hide(mid.window);
    mid.window = nullptr;
    Bar_Show(PaneHost::HSplit_M, false);
}

// Offset that keeps the bar's coordinate pos + delta within [min, max]; the sum
// is taken in single precision. Example: delta -4000 at pos 4000 with min 500
// gives -3500.
float clsFormsManager::Split_Clamp(float delta, float pos, float min, float max) {
    const float s = pos + delta;
    if (s < min) return min - pos;
    if (s > max) return max - pos;
    return delta;
}

void clsFormsManager::Ghost_Start(PaneId id, const TwipsRect& rect) {
    Pane& p = m_pane[id];
    if (!p.window) return;
    p.picSplit = rect;
    p.imgSplit = rect;
    host().Ghost_Set(p.window, rect, true);
}

void clsFormsManager::Ghost_FollowLeft(PaneId id) {
    Pane& p = m_pane[id];
    if (!p.window) return;
    p.picSplit.Left = p.imgSplit.Left + m_sngDelta;
    host().Ghost_Set(p.window, p.picSplit, true);
}

void clsFormsManager::Ghost_FollowTop(PaneId id) {
    Pane& p = m_pane[id];
    if (!p.window) return;
    p.picSplit.Top = p.imgSplit.Top + m_sngDelta;
    host().Ghost_Set(p.window, p.picSplit, true);
}

// VSplit. The ghost bars start at the bar's place in each window's coordinates:
// the top-left pane's right edge, 60 twips left of the top-right pane, 85 left
// of the middle-right pane.
void clsFormsManager::MouseDown_VSplit() {
    m_blnDragging = true;
    const Pane& lt = m_pane[LeftTop];
    Ghost_Start(LeftTop, {lt.rect.Width, 0, kBar, lt.rect.Height});
    Ghost_Start(RightTop, {-kBar, 0, kBar, m_pane[RightTop].rect.Height});
    Ghost_Start(RightMiddle, {-kBar - 25, 0, kBar, m_pane[RightMiddle].rect.Height});
}

void clsFormsManager::MouseMove_VSplit(float x) {
    if (!m_blnDragging) return;
    m_sngDelta = Split_Clamp(x, m_bar[PaneHost::VSplit].Left, 500, W() - 500);
    for (PaneId id : {LeftTop, RightTop, RightMiddle}) Ghost_FollowLeft(id);
}

void clsFormsManager::MouseUp_VSplit(float x) {
    m_blnDragging = false;
    m_sngDelta = Split_Clamp(x, m_bar[PaneHost::VSplit].Left, 500, W() - 500);
    m_bar[PaneHost::VSplit].Left += m_sngDelta;
    Bar_Place(PaneHost::VSplit);
    if (m_pane[RightMiddle].window) {
        m_bar[PaneHost::HSplit_M].Left += m_sngDelta;
        m_bar[PaneHost::HSplit_M].Width -= m_sngDelta;
        Bar_Place(PaneHost::HSplit_M);
    }
    Move_All();
}

// HSplit. With a middle-right window the bar cannot rise above the lower edge
// of the top-right window plus one bar.
void clsFormsManager::MouseDown_HSplit() {
    m_blnDragging = true;
    const bool middle = m_pane[RightMiddle].window;
    const Pane& lt = m_pane[LeftTop];
    Ghost_Start(LeftTop, {0, lt.rect.Height, lt.rect.Width, kBar});
    if (!middle) {
        const Pane& rt = m_pane[RightTop];
        Ghost_Start(RightTop, {0, rt.rect.Height, rt.rect.Width, kBar});
    } else {
        const Pane& rm = m_pane[RightMiddle];
        Ghost_Start(RightMiddle, {0, rm.rect.Height - 300 - 25, rm.rect.Width, kBar});
    }
    Ghost_Start(Bottom, {0, -kBar, m_pane[Bottom].rect.Width, kBar});
}

void clsFormsManager::MouseMove_HSplit(float y) {
    if (!m_blnDragging) return;
    const bool middle = m_pane[RightMiddle].window;
    const TwipsRect& rt = m_pane[RightTop].rect;
    const float min = middle ? rt.Top + rt.Height + kBar : 500;
    m_sngDelta = Split_Clamp(y, m_bar[PaneHost::HSplit].Top, min, H() - 500);
    for (PaneId id : {LeftTop, RightTop, Bottom}) Ghost_FollowTop(id);
    if (middle) Ghost_FollowTop(RightMiddle);
}

void clsFormsManager::MouseUp_HSplit(float y) {
    m_blnDragging = false;
    const bool middle = m_pane[RightMiddle].window;
    const TwipsRect& rt = m_pane[RightTop].rect;
    const float min = middle ? rt.Top + rt.Height + kBar : 500;
    m_sngDelta = Split_Clamp(y, m_bar[PaneHost::HSplit].Top, min, H() - 500);
    m_bar[PaneHost::HSplit].Top += m_sngDelta;
    m_bar[PaneHost::VSplit].Height += m_sngDelta;
    Bar_Place(PaneHost::HSplit);
    Bar_Place(PaneHost::VSplit);
    Move_All();
}

void clsFormsManager::MouseDown_HSplit_M() {
    m_blnDragging = true;
    const Pane& rt = m_pane[RightTop];
    Ghost_Start(RightTop, {0, rt.rect.Height, rt.rect.Width, kBar});
    const Pane& rm = m_pane[RightMiddle];
    Ghost_Start(RightMiddle, {0, -kBar - 300 - 25, rm.rect.Width, kBar});
}

void clsFormsManager::MouseMove_HSplit_M(float y) {
    if (!m_blnDragging) return;
    m_sngDelta = Split_Clamp(y, m_bar[PaneHost::HSplit_M].Top, 250, m_bar[PaneHost::VSplit].Height - 250);
    Ghost_FollowTop(RightTop);
    Ghost_FollowTop(RightMiddle);
}

void clsFormsManager::MouseUp_HSplit_M(float y) {
    m_blnDragging = false;
    m_sngDelta = Split_Clamp(y, m_bar[PaneHost::HSplit_M].Top, 250, m_bar[PaneHost::VSplit].Height - 250);
    m_bar[PaneHost::HSplit_M].Top += m_sngDelta;
    Bar_Place(PaneHost::HSplit_M);
    Move_All();
}
