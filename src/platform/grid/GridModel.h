#pragma once

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>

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
    void Reset() {
        beginResetModel();
        endResetModel();
    }
    void RowChanged(int row);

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
    void SetSplitIndex(int split) { split_ = split; }

protected:
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    DataGrid* grid_;
    int split_;
};

}  // namespace grid
