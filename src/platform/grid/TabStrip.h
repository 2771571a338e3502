#pragma once

#include <QRect>
#include <QTabBar>
#include <QTabWidget>
#include <functional>

namespace grid {

// The tab strip above the grids of the editing windows. Tabs are reached by key
// (the key usually equals the caption) or by 1-based position. BeforeClick can
// refuse a change (the strip then stays on its tab), and Click fires after every
// selection, also when code selects the tab already selected.
//
// Ctrl+PgDn and Ctrl+PgUp anywhere in the strip's window (its grids among
// them) choose the next and the previous enabled tab, round from the last to
// the first, as a click on that tab does (BeforeClick may refuse it).
class TabStrip : public QTabBar {
    Q_OBJECT
public:
    struct Handlers {
        std::function<void(bool& cancel)> BeforeClick;
        std::function<void()> Click;
    };
    Handlers on;

    explicit TabStrip(QWidget* parent = nullptr);

    int AddTab(const QString& key, const QString& caption, const QString& toolTip = QString());
    void ClearTabs();
    int Count() const { return count(); }
    // 1-based position of a key, 0 when absent.
    int IndexOf(const QString& key) const;
    QString Key(int index) const;  // 1-based
    QString Caption(int index) const { return tabText(index - 1); }
    void SetCaption(int index, const QString& caption) { setTabText(index - 1, caption); }
    QString ToolTipText(int index) const { return tabToolTip(index - 1); }
    void SetTabEnabled(int index, bool enabled) { setTabEnabled(index - 1, enabled); }

    // The selected tab's 1-based position and key (0 / empty when none).
    int SelectedIndex() const { return currentIndex() + 1; }
    QString SelectedKey() const { return Key(SelectedIndex()); }
    // Selects a tab as code does: BeforeClick, then the change, then Click
    // (also when the tab is already selected). False when refused or absent.
    bool Select(int index);
    bool Select(const QString& key) { return Select(IndexOf(key)); }

    // The client area below the tabs, in twips, in the parent's coordinates.
    int ClientLeft() const;
    int ClientTop() const;
    int ClientWidth() const;
    int ClientHeight() const;
    // The height of the tab strip's page; without one (0) the page reaches the
    // bottom of the parent.
    void SetClientHeight(int twips) { clientHeight_ = twips; }

    // Chooses the enabled tab `step` places on (1 next, -1 previous) as a click
    // does; false when there is no other enabled tab or the change is refused.
    bool Step(int step);

protected:
    bool event(QEvent* event) override;

private:
    void OnCurrentChanged(int index);
    void PageKeys_Bind();
    QWidget* keysOwner_ = nullptr;  // the window whose keys step the tabs
    int shown_ = -1;  // the tab selected last (for reverting a refused change)
    bool guard_ = false;
    int clientHeight_ = 0;
};

// The tabbed dialog of the property and options windows: pages with captions,
// pages that can be hidden, and a Click that reports the page left. Ctrl+PgDn
// and Ctrl+PgUp on any of its pages choose the next and the previous visible,
// enabled page, round from the last to the first.
class TabbedDialog : public QTabWidget {
    Q_OBJECT
public:
    struct Handlers {
        std::function<void(int previousTab)> Click;  // 0-based
    };
    Handlers on;

    explicit TabbedDialog(QWidget* parent = nullptr);

    int Tab() const { return currentIndex(); }
    void SetTab(int index);
    QString TabCaption(int index) const { return tabText(index); }
    void SetTabCaption(int index, const QString& caption) { setTabText(index, caption); }
    bool TabVisible(int index) const { return isTabVisible(index); }
    // Hiding the selected page selects the next visible one (else the previous).
    void SetTabVisible(int index, bool visible);
    // Chooses the page `step` places on (1 next, -1 previous); false when none.
    bool Step(int step);

private:
    int shown_ = -1;
};

}  // namespace grid
