/*
 * Wraps Qt's tree widget so that nodes are found by text key and user actions arrive as callbacks
 * in `on`. What belongs to a node (key, image numbers, tag) lives in data roles of its item, so a
 * TreeNode is just a pair of pointers that can be copied freely. The map keys_ must match the
 * items: Add, Remove and Clear change both together, and nodes created or deleted by other means
 * would break the lookup. Typed labels travel from the delegate through FinishLabelEdit, and
 * changes to image or expansion end in UpdateIcon.
 */
#include "platform/grid/TreeView.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include "platform/Errors.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/FocusLook.h"
#include "platform/grid/TabKeys.h"

namespace grid {

namespace {
// All roles are stored in column 0, the tree's single column, and start at Qt::UserRole, below
// which Qt keeps its own.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kExpandedImageRole = Qt::UserRole + 2;
constexpr int kTagRole = Qt::UserRole + 3;

QTreeWidgetItem* ParentOrNull(QTreeWidgetItem* item) { return item ? item->parent() : nullptr; }
}  // namespace

// ---- TreeNode

QString TreeNode::Key() const { return item_ ? item_->data(0, kKeyRole).toString() : QString(); }
QString TreeNode::Text() const { return item_ ? item_->text(0) : QString(); }
void TreeNode::SetText(const QString& text) {
    if (item_) item_->setText(0, text);
}
TreeNode TreeNode::Parent() const { return TreeNode(tree_, ParentOrNull(item_)); }
TreeNode TreeNode::Child() const { return TreeNode(tree_, item_ && item_->childCount() ? item_->child(0) : nullptr); }
int TreeNode::Children() const { return item_ ? item_->childCount() : 0; }

// Finds the neighbour by position in the parent's child list, or in the list of roots when there
// is no parent. The position is searched for on each call, so walking a long list of siblings this
// way costs more per step than Nodes().
TreeNode TreeNode::Next() const {
    if (!item_) return {};
    QTreeWidgetItem* parent = item_->parent();
    const int at = parent ? parent->indexOfChild(item_) : tree_->indexOfTopLevelItem(item_);
    const int count = parent ? parent->childCount() : tree_->topLevelItemCount();
    // With three siblings the last is at 2, and 2 + 1 >= 3 gives the null handle that ends a loop.
    if (at + 1 >= count) return {};
    return TreeNode(tree_, parent ? parent->child(at + 1) : tree_->topLevelItem(at + 1));
}

TreeNode TreeNode::Previous() const {
    if (!item_) return {};
    QTreeWidgetItem* parent = item_->parent();
    const int at = parent ? parent->indexOfChild(item_) : tree_->indexOfTopLevelItem(item_);
    if (at <= 0) return {};
    return TreeNode(tree_, parent ? parent->child(at - 1) : tree_->topLevelItem(at - 1));
}

TreeNode TreeNode::FirstSibling() const {
    if (!item_) return {};
    QTreeWidgetItem* parent = item_->parent();
    return TreeNode(tree_, parent ? parent->child(0) : tree_->topLevelItem(0));
}

TreeNode TreeNode::LastSibling() const {
    if (!item_) return {};
    QTreeWidgetItem* parent = item_->parent();
    // The count is at least 1 here, since the node itself is among the siblings, so the index
    // cannot be negative.
    return TreeNode(
        tree_, parent ? parent->child(parent->childCount() - 1) : tree_->topLevelItem(tree_->topLevelItemCount() - 1));
}

TreeNode TreeNode::Root() const {
    QTreeWidgetItem* item = item_;
    while (item && item->parent()) item = item->parent();
    return TreeNode(tree_, item);
}

bool TreeNode::Expanded() const { return item_ && item_->isExpanded(); }
void TreeNode::SetExpanded(bool expanded) {
    if (!item_) return;
    item_->setExpanded(expanded);
    tree_->UpdateIcon(item_);
}
void TreeNode::EnsureVisible() {
    if (!item_) return;
    // A row under a collapsed ancestor cannot be scrolled to, so the whole chain is opened first.
    // Each ancestor that was closed reports on.Expand through the itemExpanded connection.
    for (QTreeWidgetItem* p = item_->parent(); p; p = p->parent()) p->setExpanded(true);
    tree_->scrollToItem(item_);
}
bool TreeNode::Selected() const { return item_ && tree_->currentItem() == item_; }
// Selecting makes the node current without calling NodeClick; ClickNode does both. Deselecting a
// node that is not current leaves the selection alone.
void TreeNode::SetSelected(bool selected) {
    if (!item_) return;
    if (selected)
        tree_->setCurrentItem(item_);
    else if (tree_->currentItem() == item_)
        tree_->setCurrentItem(nullptr);
}
int TreeNode::Image() const { return item_ ? item_->data(0, kImageRole).toInt() : 0; }
void TreeNode::SetImage(int index) {
    if (!item_) return;
    // The number is stored first because UpdateIcon reads it back from the item to choose the
    // icon.
    item_->setData(0, kImageRole, index);
    tree_->UpdateIcon(item_);
}
int TreeNode::ExpandedImage() const { return item_ ? item_->data(0, kExpandedImageRole).toInt() : 0; }
void TreeNode::SetExpandedImage(int index) {
    if (!item_) return;
    item_->setData(0, kExpandedImageRole, index);
    tree_->UpdateIcon(item_);
}
bool TreeNode::Checked() const { return item_ && item_->checkState(0) == Qt::Checked; }
void TreeNode::SetChecked(bool checked) {
    if (item_) item_->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}
QVariant TreeNode::Tag() const { return item_ ? item_->data(0, kTagRole) : QVariant(); }
void TreeNode::SetTag(const QVariant& tag) {
    if (item_) item_->setData(0, kTagRole, tag);
}

// ---- TreeView

// Hands the text typed into a label editor to the tree's AfterLabelEdit.
class LabelDelegate : public QStyledItemDelegate {
public:
    // The tree is also the delegate's QObject parent and so deletes it; setItemDelegate does not
    // take ownership.
    LabelDelegate(TreeView* tree) : QStyledItemDelegate(tree), tree_(tree) {}
    // Replaces the base version, which would write the text straight into the model. Here the
    // label changes only if FinishLabelEdit accepts it, so a cancelled edit keeps the old text.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (line) tree_->FinishLabelEdit(tree_->itemFromIndex(index), line->text());
    }

private:
    TreeView* tree_;
};

TreeView::TreeView(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setItemDelegate(new LabelDelegate(this));
    // These triggers reach the edit() override, which asks BeforeLabelEdit before an editor opens.
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    FocusLook_Install(*this);
    // Runs for expansion by the user and by code alike. The icon is switched first, so the handler
    // already sees the node in its open look.
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        UpdateIcon(item);
        if (on.Expand) on.Expand(TreeNode(this, item));
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        UpdateIcon(item);
        if (on.Collapse) on.Collapse(TreeNode(this, item));
    });
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
        if (!filling_ && checkBoxes_ && on.NodeCheck) on.NodeCheck(TreeNode(this, item));
    });
}

// Image numbers are 1-based: with three images, 3 gives images_[2], while 0 and 4 give an empty
// icon.
QIcon TreeView::ImageAt(int index) const {
    if (index <= 0 || index > static_cast<int>(images_.size())) return {};
    return images_[static_cast<size_t>(index - 1)];
}

// The expanded image counts only while the node is open and has one. With image 1 and expanded
// image 2 an open node shows 2 and a closed one 1; with expanded image 0 it shows 1 in both
// states.
void TreeView::UpdateIcon(QTreeWidgetItem* item) const {
    const int expanded = item->data(0, kExpandedImageRole).toInt();
    const int image = item->isExpanded() && expanded > 0 ? expanded : item->data(0, kImageRole).toInt();
    item->setIcon(0, ImageAt(image));
}

TreeNode TreeView::Add(const QString& relativeKey, int relationship, const QString& key, const QString& text,
                       int image) {
    // Both checks come before anything is created, so an error leaves the tree and keys_
    // unchanged. An empty key is not checked: any number of nodes may go without one, but Node()
    // cannot find them.
    if (!key.isEmpty() && keys_.contains(key)) throw platform::Error(35602, QStringLiteral("键不唯一"));
    QTreeWidgetItem* relative = nullptr;
    if (!relativeKey.isEmpty()) {
        relative = keys_.value(relativeKey);
        if (!relative) throw platform::Error(35601, QStringLiteral("元素未找到"));
    }
    // Once the item is in the tree, setting its icon raises itemChanged. The flag keeps that from
    // being reported as NodeCheck, so it must stay set until UpdateIcon has run.
    filling_ = true;
    auto* item = new QTreeWidgetItem;
    item->setText(0, text);
    item->setData(0, kKeyRole, key);
    item->setData(0, kImageRole, image);
    // Giving an item a check state is what makes Qt draw its box, so SetCheckBoxes has to come
    // before the nodes are added.
    if (checkBoxes_) item->setCheckState(0, Qt::Unchecked);
    // Items are not editable by default; Qt opens no editor on one without this flag.
    if (labelEdit_) item->setFlags(item->flags() | Qt::ItemIsEditable);
    QTreeWidgetItem* parent = relative ? relative->parent() : nullptr;
    auto insertAt = [&](QTreeWidgetItem* p, int index) {
        if (p)
            p->insertChild(index, item);
        else
            insertTopLevelItem(index, item);
    };
    auto indexOf = [&](QTreeWidgetItem* p, QTreeWidgetItem* c) {
        return p ? p->indexOfChild(c) : indexOfTopLevelItem(c);
    };
    auto countOf = [&](QTreeWidgetItem* p) { return p ? p->childCount() : topLevelItemCount(); };
    // Without a relative node there are only two places: tvwFirst puts the node before all roots,
    // and every other relationship puts it after them.
    if (!relative) {
        insertAt(nullptr, relationship == tvwFirst ? 0 : topLevelItemCount());
    } else {
        // Apart from tvwChild, the new node becomes a sibling of the relative one. If that one is
        // at position 2, tvwPrevious inserts at 2 and pushes it to 3, while tvwNext inserts at 3.
        // An unknown number acts as tvwNext.
        switch (relationship) {
            case tvwChild: relative->addChild(item); break;
            case tvwFirst: insertAt(parent, 0); break;
            case tvwLast: insertAt(parent, countOf(parent)); break;
            case tvwPrevious: insertAt(parent, indexOf(parent, relative)); break;
            case tvwNext:
            default: insertAt(parent, indexOf(parent, relative) + 1); break;
        }
    }
    UpdateIcon(item);
    if (!key.isEmpty()) keys_.insert(key, item);
    filling_ = false;
    return TreeNode(this, item);
}

TreeNode TreeView::Node(const QString& key) const { return TreeNode(const_cast<TreeView*>(this), keys_.value(key)); }

TreeNode TreeView::ItemByKey(const QString& key) const {
    TreeNode n = Node(key);
    if (!n) throw platform::Error(35601, QStringLiteral("元素未找到"));
    return n;
}

void TreeView::Remove(const QString& key) {
    QTreeWidgetItem* item = keys_.value(key);
    if (!item) throw platform::Error(35601, QStringLiteral("元素未找到"));
    // The node's descendants go with it.
    std::vector<QTreeWidgetItem*> stack{item};
    // Deleting an item also deletes its children, so the keys of the whole subtree are dropped
    // first; otherwise keys_ would keep pointers to freed items. Handles still held on these nodes
    // must not be used afterwards.
    while (!stack.empty()) {
        QTreeWidgetItem* i = stack.back();
        stack.pop_back();
        keys_.remove(i->data(0, kKeyRole).toString());
        for (int c = 0; c < i->childCount(); ++c) stack.push_back(i->child(c));
    }
    delete item;
}

void TreeView::Clear() {
    keys_.clear();
    clear();
}

int TreeView::Count() const {
    int n = 0;
    for (QTreeWidgetItemIterator it(const_cast<TreeView*>(this)); *it; ++it) ++n;
    return n;
}

std::vector<TreeNode> TreeView::Nodes() const {
    std::vector<TreeNode> out;
    for (QTreeWidgetItemIterator it(const_cast<TreeView*>(this)); *it; ++it)
        out.emplace_back(const_cast<TreeView*>(this), *it);
    return out;
}

TreeNode TreeView::SelectedItem() const { return TreeNode(const_cast<TreeView*>(this), currentItem()); }

void TreeView::SetSelectedItem(const TreeNode& node) { setCurrentItem(node.Item()); }

void TreeView::CopyTo(TreeView& target) const {
    target.Clear();
    target.SetImageList(images_);
    // Set before the loop because Add reads it to decide whether a node gets a box.
    target.SetCheckBoxes(checkBoxes_);
    for (const TreeNode& n : Nodes()) {
        // Nodes() lists parents first, so the parent's key is already known to the target.
        // Appending with tvwChild keeps siblings in order, and a root, whose relative key is
        // empty, becomes the target's last root.
        TreeNode copy = target.Add(n.Parent() ? n.Parent().Key() : QString(), tvwChild, n.Key(), n.Text(), n.Image());
        copy.SetExpandedImage(n.ExpandedImage());
        copy.SetTag(n.Tag());
        if (checkBoxes_) copy.SetChecked(n.Checked());
        copy.SetExpanded(n.Expanded());
    }
}

void TreeView::ClickNode(const TreeNode& node) {
    if (!node) return;
    setCurrentItem(node.Item());
    if (on.NodeClick) on.NodeClick(node);
}

void TreeView::DoubleClickNode(const TreeNode& node) {
    // Makes the node current first, so that a DblClick handler, which gets no argument, can find
    // it through SelectedItem.
    ClickNode(node);
    if (on.DblClick) on.DblClick();
}

bool TreeView::EditLabel(const TreeNode& node, const QString& newText) {
    if (!node || !labelEdit_) return false;
    bool cancel = false;
    if (on.BeforeLabelEdit) on.BeforeLabelEdit(cancel);
    if (cancel) return false;
    return FinishLabelEdit(node.Item(), newText);
}

// The common end of EditLabel and the delegate. The handler gets a copy of the text by reference,
// so what it leaves there is stored, not necessarily what was typed.
bool TreeView::FinishLabelEdit(QTreeWidgetItem* item, const QString& typed) {
    if (!item) return false;
    bool cancel = false;
    QString text = typed;
    if (on.AfterLabelEdit) on.AfterLabelEdit(cancel, text);
    if (cancel) return false;
    item->setText(0, text);
    return true;
}

bool TreeView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // Qt also calls this for presses and keys that start no edit. Those go straight to the base
    // class, so BeforeLabelEdit is asked only when a configured trigger occurs.
    if (!labelEdit_ || !(editTriggers() & trigger)) return QTreeWidget::edit(index, trigger, event);
    bool cancel = false;
    if (on.BeforeLabelEdit) on.BeforeLabelEdit(cancel);
    return !cancel && QTreeWidget::edit(index, trigger, event);
}

void TreeView::CheckNode(const TreeNode& node, bool checked) {
    if (!node) return;
    // SetChecked is not const, so it is called on a copy of the handle, which points to the same
    // item.
    TreeNode(node).SetChecked(checked);
}

void TreeView::mousePressEvent(QMouseEvent* event) {
    // Buttons are reported as 1 left, 2 right and 4 for any other. The shift value adds 1 for
    // Shift and 2 for Ctrl, so both together give 3.
    const int button = event->button() == Qt::LeftButton ? 1 : event->button() == Qt::RightButton ? 2 : 4;
    const int shift =
        (event->modifiers() & Qt::ShiftModifier ? 1 : 0) | (event->modifiers() & Qt::ControlModifier ? 2 : 0);
    if (on.MouseDown)
        on.MouseDown(button, shift, DataGrid::PixelsToTwips(int(event->position().x())),
                     DataGrid::PixelsToTwips(int(event->position().y())));
    // The base class moves the current node, so MouseDown still sees the old selection and
    // NodeClick the new one. A press on empty space finds no item and reports no NodeClick.
    QTreeWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        QTreeWidgetItem* item = itemAt(event->position().toPoint());
        if (item && on.NodeClick) on.NodeClick(TreeNode(this, item));
    }
}

void TreeView::keyPressEvent(QKeyEvent* event) {
    // An ignored key event goes on to the parent widget, so these keys never act on the tree.
    if (TabKeys(event)) return event->ignore();
    int code = 0;
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: code = vbKeyReturn; break;
        case Qt::Key_Escape: code = vbKeyEscape; break;
        case Qt::Key_Delete: code = vbKeyDelete; break;
        default: break;
    }
    if (code != 0 && on.KeyDown) {
        const int shift = (event->modifiers() & Qt::ShiftModifier ? 1 : 0) |
                          (event->modifiers() & Qt::ControlModifier ? 2 : 0) |
                          (event->modifiers() & Qt::AltModifier ? 4 : 0);
        on.KeyDown(code, shift);
        // Only 0 has an effect. Any other value the handler writes is dropped, and the base class
        // still handles the key that was pressed.
        if (code == 0) return event->accept();
    }
    // Taken after KeyDown, whose handler may itself have changed the selection. Down from one node
    // to the next reports the new node once; Down on the last row changes nothing and reports
    // nothing.
    QTreeWidgetItem* before = currentItem();
    QTreeWidget::keyPressEvent(event);
    QTreeWidgetItem* after = currentItem();
    if (after && after != before && on.NodeClick) on.NodeClick(TreeNode(this, after));
    // What the node's handler showed (a pane filled, the tree's rows changed
    // in height) may have moved the row: the current row stays in view.
    if (QTreeWidgetItem* current = currentItem(); current && current != before) scrollToItem(current);
}

void TreeView::initViewItemOption(QStyleOptionViewItem* option) const {
    // The base class fills in the option first, and FocusLook_Option then adjusts the result; in
    // the other order its changes could be overwritten.
    QTreeWidget::initViewItemOption(option);
    FocusLook_Option(*this, option);
}

void TreeView::focusInEvent(QFocusEvent* event) {
    QTreeWidget::focusInEvent(event);
    viewport()->update();
}

void TreeView::focusOutEvent(QFocusEvent* event) {
    QTreeWidget::focusOutEvent(event);
    viewport()->update();
}

void TreeView::mouseDoubleClickEvent(QMouseEvent* event) {
    QTreeWidget::mouseDoubleClickEvent(event);
    // Fires wherever in the tree the double click lands, also beside the nodes, so a handler
    // cannot take a selected node for granted.
    if (on.DblClick) on.DblClick();
}

}  // namespace grid
