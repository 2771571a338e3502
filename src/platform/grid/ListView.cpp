/*
 * Turns mouse and key input on a QListWidget into the handlers in `on`, keeping check boxes apart
 * from selection. A left press is first tested against the entry's check box: a hit is remembered
 * in ticking_ and withheld from the base class, and the release decides whether the box toggles.
 * Other presses go on to QListWidget, whose click signals run the handlers. A key is handled by
 * the base class first, and ItemClick follows only if the current entry changed.
 */
#include "platform/grid/ListView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <utility>

#include "platform/grid/DataGrid.h"
#include "platform/grid/FocusLook.h"
#include "platform/grid/TabKeys.h"

namespace grid {

ListView::ListView(QWidget* parent) : QListWidget(parent) {
    FocusLook_Install(*this);
    // The handler is looked up at each click, so it may be set or replaced after construction.
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (on.ItemClick) on.ItemClick(item);
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) {
        if (on.DblClick) on.DblClick();
    });
}

QListWidgetItem* ListView::Add(const QString& key, const QString& text) {
    // Passing the list as parent appends the entry and makes the list its owner.
    auto* item = new QListWidgetItem(text, this);
    item->setData(Qt::UserRole, key);
    if (checkBoxes_) item->setCheckState(Qt::Unchecked);
    return item;
}

// Searches in list order, so of two entries with the same key the first is found.
QListWidgetItem* ListView::Item(const QString& key) const {
    for (int i = 0; i < count(); ++i)
        if (item(i)->data(Qt::UserRole).toString() == key) return item(i);
    return nullptr;
}

QString ListView::Key(const QListWidgetItem* item) { return item ? item->data(Qt::UserRole).toString() : QString(); }

void ListView::SetCheckBoxes(bool on) {
    checkBoxes_ = on;
    // An entry that already has a check state keeps it; only one without a state gets an unticked
    // box.
    for (int i = 0; i < count(); ++i)
        if (on && item(i)->data(Qt::CheckStateRole).isNull()) item(i)->setCheckState(Qt::Unchecked);
}

void ListView::SetChecked(QListWidgetItem* item, bool checked) {
    if (item) item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void ListView::ClickItem(QListWidgetItem* item) {
    if (!item) return;
    // setCurrentItem emits no itemClicked signal, so the handler has to be called here.
    setCurrentItem(item);
    if (on.ItemClick) on.ItemClick(item);
}

void ListView::DoubleClickItem(QListWidgetItem* item) {
    ClickItem(item);
    if (on.DblClick) on.DblClick();
}

QListWidgetItem* ListView::CheckBoxAt(const QPoint& point) const {
    QListWidgetItem* hit = itemAt(point);
    if (!checkBoxes_ || !hit || !(hit->flags() & Qt::ItemIsUserCheckable)) return nullptr;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualItemRect(hit);
    // The view's own option does not describe the single entry; its features, state and text are
    // filled in so that the style can place the indicator.
    option.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.checkState = hit->checkState();
    option.text = hit->text();
    const QRect box = style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this);
    return box.contains(point) ? hit : nullptr;
}

void ListView::mousePressEvent(QMouseEvent* event) {
    const int button = event->button() == Qt::LeftButton ? 1 : event->button() == Qt::RightButton ? 2 : 4;
    // The bits add up: Shift alone gives 1, Ctrl alone 2, both together 3.
    const int shift =
        (event->modifiers() & Qt::ShiftModifier ? 1 : 0) | (event->modifiers() & Qt::ControlModifier ? 2 : 0);
    if (on.MouseDown)
        on.MouseDown(button, shift, DataGrid::PixelsToTwips(int(event->position().x())),
                     DataGrid::PixelsToTwips(int(event->position().y())));
    if (event->button() == Qt::LeftButton) {
        ticking_ = CheckBoxAt(event->position().toPoint());
        if (ticking_) return event->accept();
    }
    QListWidget::mousePressEvent(event);
}

void ListView::mouseReleaseEvent(QMouseEvent* event) {
    // Taken and cleared in one step, so a press never carries over to a later release.
    QListWidgetItem* pressed = std::exchange(ticking_, nullptr);
    if (pressed && event->button() == Qt::LeftButton) {
        // Releasing off the box, or on another entry's box, leaves the tick as it was.
        if (CheckBoxAt(event->position().toPoint()) == pressed) SetChecked(pressed, !Checked(pressed));
        return event->accept();
    }
    QListWidget::mouseReleaseEvent(event);
}

void ListView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click on a check box ticks again.
    if (event->button() == Qt::LeftButton) {
        ticking_ = CheckBoxAt(event->position().toPoint());
        if (ticking_) return event->accept();
    }
    QListWidget::mouseDoubleClickEvent(event);
}

void ListView::keyPressEvent(QKeyEvent* event) {
    if (TabKeys(event)) return event->ignore();
    // Compared after the base class has moved: Up on the first entry changes nothing, so ItemClick
    // does not run.
    QListWidgetItem* before = currentItem();
    QListWidget::keyPressEvent(event);
    QListWidgetItem* now = currentItem();
    if (now && now != before && on.ItemClick) {
        // The destructor puts the flag back even if the handler throws, and to its earlier value,
        // so a nested call does not clear it too soon.
        struct Restore {
            bool& flag;
            bool was;
            ~Restore() { flag = was; }
        } restore{byKeys_, std::exchange(byKeys_, true)};
        on.ItemClick(now);
    }
}

void ListView::initViewItemOption(QStyleOptionViewItem* option) const {
    QListWidget::initViewItemOption(option);
    FocusLook_Option(*this, option);
}

void ListView::focusInEvent(QFocusEvent* event) {
    QListWidget::focusInEvent(event);
    viewport()->update();
}

void ListView::focusOutEvent(QFocusEvent* event) {
    QListWidget::focusOutEvent(event);
    viewport()->update();
}

}  // namespace grid
