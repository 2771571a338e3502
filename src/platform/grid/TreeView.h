#pragma once

#include <QIcon>
#include <QTreeWidget>
#include <functional>
#include <vector>

namespace grid {

// Where Nodes.Add puts a node relative to the node named by the relative key.
enum TreeRelationship { tvwFirst = 0, tvwLast = 1, tvwNext = 2, tvwPrevious = 3, tvwChild = 4 };

class TreeView;

// A handle on a node of a TreeView; a null handle stands for "Nothing".
class TreeNode {
public:
    TreeNode() = default;
    TreeNode(TreeView* tree, QTreeWidgetItem* item) : tree_(tree), item_(item) {}
    explicit operator bool() const { return item_ != nullptr; }
    bool operator==(const TreeNode& o) const { return item_ == o.item_; }
    QTreeWidgetItem* Item() const { return item_; }

    QString Key() const;
    QString Text() const;
    void SetText(const QString& text);
    TreeNode Parent() const;
    TreeNode Child() const;  // the first child
    int Children() const;
    TreeNode Next() const;
    TreeNode Previous() const;
    TreeNode FirstSibling() const;
    TreeNode LastSibling() const;
    TreeNode Root() const;
    bool Expanded() const;
    void SetExpanded(bool expanded);
    void EnsureVisible();
    bool Selected() const;
    void SetSelected(bool selected);
    // Images by index into the tree's image list (0 none).
    int Image() const;
    void SetImage(int index);
    int ExpandedImage() const;
    void SetExpandedImage(int index);
    bool Checked() const;
    void SetChecked(bool checked);
    QVariant Tag() const;
    void SetTag(const QVariant& tag);

private:
    TreeView* tree_ = nullptr;
    QTreeWidgetItem* item_ = nullptr;
};

// The tree view of the project pane and of the library and item windows: nodes
// with unique text keys, added relative to other nodes, with images, check
// boxes and label editing. NodeClick fires on every click, also on the node
// already selected, and whenever a key moves the current node to another one
// (arrows, Home, End, paging, a typed first letter), as a click on it would.
// KeyDown fires for Enter (vbKeyReturn), Escape and Delete pressed on the tree
// (not in a label being edited) before the tree acts on them; a handler that
// sets the code to 0 takes the key.
class TreeView : public QTreeWidget {
    Q_OBJECT
public:
    struct Handlers {
        std::function<void(TreeNode node)> NodeClick;
        std::function<void(TreeNode node)> NodeCheck;
        std::function<void()> DblClick;
        std::function<void(int button, int shift, int x, int y)> MouseDown;
        std::function<void(bool& cancel)> BeforeLabelEdit;
        std::function<void(bool& cancel, QString& newText)> AfterLabelEdit;
        std::function<void(TreeNode node)> Expand;
        std::function<void(TreeNode node)> Collapse;
        std::function<void(int& keyCode, int shift)> KeyDown;
    };
    Handlers on;

    explicit TreeView(QWidget* parent = nullptr);
    using QTreeWidget::edit;

    // Adds a node. An empty relative key adds at the top level (tvwChild: the
    // last root; tvwFirst/tvwLast: first or last root). A key already in use
    // raises error 35602 ("键不唯一"), which callers use as a signal; a missing
    // relative key raises 35601.
    TreeNode Add(const QString& relativeKey, int relationship, const QString& key, const QString& text, int image = 0);
    TreeNode Node(const QString& key) const;  // null when absent
    TreeNode NodeOf(QTreeWidgetItem* item) { return TreeNode(this, item); }
    // Raises 35601 when the key is absent.
    TreeNode ItemByKey(const QString& key) const;
    void Remove(const QString& key);
    void Clear();
    int Count() const;
    // Every node, parents before children.
    std::vector<TreeNode> Nodes() const;

    TreeNode SelectedItem() const;
    void SetSelectedItem(const TreeNode& node);

    void SetImageList(std::vector<QIcon> images) { images_ = std::move(images); }
    QIcon ImageAt(int index) const;
    bool CheckBoxes() const { return checkBoxes_; }
    void SetCheckBoxes(bool on) { checkBoxes_ = on; }
    bool LabelEdit() const { return labelEdit_; }
    void SetLabelEdit(bool on) { labelEdit_ = on; }

    // Copies every node with the same keys, texts and images into another tree.
    void CopyTo(TreeView& target) const;

    // ---- driving (the user's actions)
    void ClickNode(const TreeNode& node);
    void DoubleClickNode(const TreeNode& node);
    // Edits a node's label: BeforeLabelEdit (cancel: no edit), then
    // AfterLabelEdit (which may cancel or change the text); true when the new
    // text was taken.
    bool EditLabel(const TreeNode& node, const QString& newText);
    void CheckNode(const TreeNode& node, bool checked);

protected:
    // The user's label edit: BeforeLabelEdit may refuse to open it, and the
    // text typed goes through AfterLabelEdit (see EditLabel).
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // The selection in the highlight only while the tree has the keys
    // (FocusLook.h); the focus moving in or out draws it again.
    void initViewItemOption(QStyleOptionViewItem* option) const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    friend class TreeNode;
    friend class LabelDelegate;
    bool FinishLabelEdit(QTreeWidgetItem* item, const QString& typed);
    void UpdateIcon(QTreeWidgetItem* item) const;
    QHash<QString, QTreeWidgetItem*> keys_;
    std::vector<QIcon> images_;
    bool checkBoxes_ = false;
    bool labelEdit_ = true;
    bool filling_ = false;
};

}  // namespace grid
