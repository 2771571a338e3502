#pragma once

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QPointer>
#include <QTimer>

namespace grid {

class DataGrid;

// The Qt model behind every split of a data grid: one row per data row (plus
// the row being added and the new-row line), one column per grid column. All
// reads go through the grid, so the views show pending edits and translations.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(DataGrid* grid);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    // Resets the views and puts them back on the grid's current cell.
    void Reset();
    // The row count the views were last reset to (rows added or deleted through
    // another grid over the same rows need a reset).
    int ShownRows() const { return shownRows_; }
    void RowChanged(int row);
    // The selected rows changed: their highlight is drawn again.
    void SelectionChanged();

private:
    DataGrid* grid_;
    int shownRows_ = 0;
};

// The editors of a grid's cells: a list for columns with a drop-down list or a
// combo box (as many entries shown as the column's MaxComboItems), a line with
// the column's DataWidth otherwise; and the cell button of the current cell.
// Opening an editor starts the edit (BeforeColEdit may refuse it).
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridDelegate(DataGrid* grid, QObject* parent) : QStyledItemDelegate(parent), grid_(grid) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Its view lets go of the editor (closed, or released when the rows were read again).
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    // The rectangle of the cell button inside a cell's rectangle.
    static QRect ButtonRect(const QRect& cell);

protected:
    // Keys typed into an open editor fire the grid's KeyDown and KeyPress.
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    DataGrid* grid_;
};

// One split's view. User actions are turned into the grid's driving calls so
// that they fire the grid's events.
class GridView : public QTableView {
    Q_OBJECT
public:
    GridView(DataGrid* grid, int split);
    int SplitIndex() const { return split_; }
    // Closes the editor without a commit (the grid took its text).
    void CloseEditorQuietly(QWidget* editor);
    // Whether the editor is one this view opened and still holds: an editor
    // is released when the rows are read again (a row written while its text
    // was committed), and each split's view holds only its own.
    bool HoldsEditor(const QWidget* editor) const;
    void SetSplitIndex(int split) { split_ = split; }
    using QTableView::edit;

protected:
    bool viewportEvent(QEvent* event) override;
    // Notes the keys held when a record selector is pressed.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A text an input method commits into a cell not in editing is typed as
    // keys are: KeyPress for each character, then the cell's editor opens
    // with the text (the view would open it and drop the text).
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    // No editor opens on a column this split does not show: what is typed
    // there would go into a cell the user cannot see.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    // Typing into a cell that cannot be edited does nothing (no jump to a row
    // whose text starts with the key).
    void keyboardSearch(const QString&) override {}
    // An editor this view does not hold (released already, or another view's)
    // is neither committed nor closed again.
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    // The view scrolls by whole columns: at the end of its scroll range, too,
    // the column at its left edge begins there and shows its text from the
    // first character (the last columns stand whole, as before the end).
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

private:
    friend class GridDelegate;
    void AlignToColumn();
    QList<QPointer<QWidget>> editors_;  // the editors this view opened and holds
    DataGrid* grid_;
    int split_;
    Qt::KeyboardModifiers selectorModifiers_;  // held when a record selector was pressed
    // A cell tip waits the grid's CellTipsDelay before it shows.
    QTimer tipTimer_;
    QPoint tipPos_;
    QString tipText_;
};

}  // namespace grid
