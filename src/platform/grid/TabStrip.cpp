#include "platform/grid/TabStrip.h"

#include "platform/grid/DataGrid.h"

namespace grid {

TabStrip::TabStrip(QWidget* parent) : QTabBar(parent) {
    connect(this, &QTabBar::currentChanged, this, &TabStrip::OnCurrentChanged);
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

}  // namespace grid
