#include "platform/grid/TabStrip.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcut>
#include <QWheelEvent>
#include <cstdlib>
#include <utility>

#include "platform/grid/DataGrid.h"
#include "platform/grid/TabClickOnly.h"
#include "platform/grid/TabKeys.h"

namespace grid {

namespace {

// The index `step` places on from `from` among the tabs `usable` accepts,
// round the ends; -1 when no other tab is usable.
template <class Usable>
int StepIndex(int count, int from, int step, Usable usable) {
    for (int n = 1; n < count; ++n) {
        const int i = ((from + step * n) % count + count) % count;
        if (usable(i)) return i;
    }
    return -1;
}

const char* const kClickOnlyProperty = "clickOnlyTab";

// The enabled, shown tab `step` places on from the current one, without going
// round (-1 when none).
int TabNeighbour(const QTabBar& bar, int step) {
    for (int i = bar.currentIndex() + step; i >= 0 && i < bar.count(); i += step)
        if (bar.isTabEnabled(i) && bar.isTabVisible(i)) return i;
    return -1;
}

// Swallows the arrow keys and the wheel turns that would choose the bar's
// click-only tab.
class ClickOnlyFilter : public QObject {
public:
    explicit ClickOnlyFilter(QTabBar* bar) : QObject(bar), bar_(bar) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != bar_) return false;
        int step = 0;
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            const int forward = bar_->isRightToLeft() ? -1 : 1;
            step = key == Qt::Key_Right ? forward : key == Qt::Key_Left ? -forward : 0;
        } else if (event->type() == QEvent::Wheel) {
            const QPoint turn = static_cast<QWheelEvent*>(event)->angleDelta();
            const int delta = std::abs(turn.x()) > std::abs(turn.y()) ? turn.x() : turn.y();
            step = delta > 0 ? -1 : delta < 0 ? 1 : 0;
        }
        return step != 0 && TabNeighbour(*bar_, step) == Tab_ClickOnlyIndex(*bar_);
    }

private:
    QTabBar* bar_;
};

// Ctrl+PgDn / Ctrl+PgUp on the owner and everything in it.
template <class Step>
void PageKeys_Add(QWidget* owner, QObject* context, Step step) {
    for (auto [key, by] : {std::pair{Qt::Key_PageDown, 1}, std::pair{Qt::Key_PageUp, -1}}) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | key), owner);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(shortcut, &QShortcut::activated, context, [step, by = by] { step(by); });
        QObject::connect(context, &QObject::destroyed, shortcut, &QObject::deleteLater);
    }
}

// A page that hid the control with the focus lets Qt pass the focus on along
// the whole window, into another pane or onto the strip: it goes back to the
// control that had it when that shows again (a grid bound anew for the page),
// else stays in the owner, on its first control that takes it (the strip
// itself when none does).
void Focus_KeepIn(QWidget* owner, QWidget* strip, QWidget* before) {
    if (before && owner->isAncestorOf(before) && before->isVisible() && before->isEnabled()) {
        if (QApplication::focusWidget() != before) before->setFocus(Qt::OtherFocusReason);
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == owner || owner->isAncestorOf(focus)) && focus->isVisible()) return;
    for (QWidget* w = owner->nextInFocusChain(); w && w != owner; w = w->nextInFocusChain()) {
        if (w == strip || !owner->isAncestorOf(w)) continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) return w->setFocus(Qt::TabFocusReason);
    }
    strip->setFocus(Qt::TabFocusReason);
}

}  // namespace

bool TabKeys(const QKeyEvent* event) {
    return (event->key() == Qt::Key_PageDown || event->key() == Qt::Key_PageUp) &&
           (event->modifiers() & Qt::ControlModifier);
}

TabStrip::TabStrip(QWidget* parent) : QTabBar(parent) {
    connect(this, &QTabBar::currentChanged, this, &TabStrip::OnCurrentChanged);
    PageKeys_Bind();
}

bool TabStrip::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange) PageKeys_Bind();
    return QTabBar::event(event);
}

void TabStrip::PageKeys_Bind() {
    QWidget* owner = parentWidget();
    if (!owner || owner == keysOwner_) return;
    keysOwner_ = owner;
    PageKeys_Add(owner, this, [this](int by) { Step(by); });
}

bool TabStrip::Step(int step) {
    // A page whose handler refuses it (and has said why) is passed over: the
    // key goes on to the next page beyond it, so no refusing page stops the
    // keys for good in one direction.
    const int from = currentIndex();
    const QPointer<QWidget> before = QApplication::focusWidget();
    for (int n = 1; n < count(); ++n) {
        const int to = ((from + step * n) % count() + count()) % count();
        if (!isTabEnabled(to) || !isTabVisible(to) || to == Tab_ClickOnlyIndex(*this)) continue;
        setCurrentIndex(to);
        if (currentIndex() == to) {
            if (keysOwner_) Focus_KeepIn(keysOwner_, this, before);
            return true;
        }
    }
    return false;
}

int TabStrip::AddTab(const QString& key, const QString& caption, const QString& toolTip) {
    guard_ = true;
    const int i = addTab(caption);
    setTabData(i, key);
    setTabToolTip(i, toolTip);
    if (shown_ < 0) shown_ = currentIndex();
    guard_ = false;
    return i + 1;
}

void TabStrip::ClearTabs() {
    guard_ = true;
    while (count() > 0) removeTab(0);
    shown_ = -1;
    guard_ = false;
}

int TabStrip::IndexOf(const QString& key) const {
    for (int i = 0; i < count(); ++i)
        if (tabData(i).toString() == key) return i + 1;
    return 0;
}

QString TabStrip::Key(int index) const {
    return index >= 1 && index <= count() ? tabData(index - 1).toString() : QString();
}

bool TabStrip::Select(int index) {
    if (index < 1 || index > count()) return false;
    bool cancel = false;
    if (on.BeforeClick) on.BeforeClick(cancel);
    if (cancel) return false;
    guard_ = true;
    setCurrentIndex(index - 1);
    shown_ = index - 1;
    guard_ = false;
    if (on.Click) on.Click();
    return true;
}

void TabStrip::OnCurrentChanged(int index) {
    if (guard_) return;
    // A user's click: Qt has already changed the tab, so a refusal reverts it.
    bool cancel = false;
    if (on.BeforeClick) on.BeforeClick(cancel);
    if (cancel) {
        guard_ = true;
        setCurrentIndex(shown_);
        guard_ = false;
        return;
    }
    shown_ = index;
    if (on.Click) on.Click();
}

int TabStrip::ClientLeft() const { return DataGrid::PixelsToTwips(x()); }
int TabStrip::ClientTop() const { return DataGrid::PixelsToTwips(y() + sizeHint().height()); }
int TabStrip::ClientWidth() const { return DataGrid::PixelsToTwips(width()); }
int TabStrip::ClientHeight() const {
    if (clientHeight_ > 0) return clientHeight_;
    // Without a height of its own the page is the rest of the parent below the tabs.
    const QWidget* parent = parentWidget();
    if (!parent) return 0;
    return std::max(0, DataGrid::PixelsToTwips(parent->height() - (y() + sizeHint().height())));
}

TabbedDialog::TabbedDialog(QWidget* parent) : QTabWidget(parent) {
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        const int previous = shown_;
        shown_ = index;
        if (previous != index && on.Click) on.Click(previous);
    });
    PageKeys_Add(this, this, [this](int by) { Step(by); });
}

bool TabbedDialog::Step(int step) {
    const int clickOnly = Tab_ClickOnlyIndex(*tabBar());
    const int to = StepIndex(count(), currentIndex(), step,
                             [this, clickOnly](int i) { return isTabEnabled(i) && isTabVisible(i) && i != clickOnly; });
    if (to < 0) return false;
    setCurrentIndex(to);
    Focus_KeepIn(this, tabBar(), nullptr);
    return true;
}

void TabbedDialog::SetTab(int index) {
    if (index >= 0 && index < count()) setCurrentIndex(index);
}

void TabbedDialog::SetTabVisible(int index, bool visible) {
    if (index < 0 || index >= count()) return;
    setTabVisible(index, visible);
    if (visible || currentIndex() != index) return;
    for (int i = index + 1; i < count(); ++i)
        if (isTabVisible(i)) return setCurrentIndex(i);
    for (int i = index - 1; i >= 0; --i)
        if (isTabVisible(i)) return setCurrentIndex(i);
}

void Tab_ClickOnly(QTabBar& bar, int index) {
    if (Tab_ClickOnlyIndex(bar) < 0 && index >= 0) bar.installEventFilter(new ClickOnlyFilter(&bar));
    bar.setProperty(kClickOnlyProperty, index);
}

int Tab_ClickOnlyIndex(const QTabBar& bar) {
    const QVariant index = bar.property(kClickOnlyProperty);
    return index.isValid() ? index.toInt() : -1;
}

}  // namespace grid
