#pragma once

#include <QString>
#include <vector>

namespace grid {

class DataGrid;

// How a split's width is given: scaled with the others, or by a number of
// columns (a frozen left split of 5 or 1 columns).
enum class SizeMode { Scalable, Exact, NumberOfColumns };

// A split of a grid: a pane of its own over the same rows, with its own columns
// shown, widths, caption and switches. Split 0 always exists; splits scroll
// together vertically.
class GridSplit {
public:
    GridSplit(DataGrid* grid) : grid_(grid) {}

    QString Caption() const { return caption_; }
    void SetCaption(const QString& c);
    bool Locked() const { return locked_; }
    void SetLocked(bool locked) { locked_ = locked; }
    bool RecordSelectors() const { return recordSelectors_; }
    void SetRecordSelectors(bool on);
    bool AllowFocus() const { return allowFocus_; }
    void SetAllowFocus(bool on) { allowFocus_ = on; }
    bool AllowColSelect() const { return allowColSelect_; }
    void SetAllowColSelect(bool on) { allowColSelect_ = on; }
    SizeMode GetSizeMode() const { return sizeMode_; }
    void SetSizeMode(SizeMode m);
    int Size() const { return size_; }
    void SetSize(int size);

    // The selected range of columns by heading, -1 when none is selected.
    int SelStartCol() const { return selStart_; }
    int SelEndCol() const { return selEnd_; }
    void SelectColumns(int first, int last);
    void ClearSelCols() { selStart_ = selEnd_ = -1; }

    // Per-column state of this split, indexed by the grid's column index.
    struct ColumnState {
        bool member = true;  // the column belongs to this split
        bool visible = true;
        int width = 1200;  // twips
    };
    ColumnState& Column(int index);
    const ColumnState& Column(int index) const;
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    // A column the split does not hold (yet) is not shown: a split added to a
    // grid learns its columns after the grid has a current cell.
    bool Shows(int index) const {
        if (index < 0 || index >= ColumnCount()) return false;
        const ColumnState& c = Column(index);
        return c.member && c.visible;
    }

    // Columns made through the split show only in it. Add inserts at index;
    // Remove takes the last such column first when given -1.
    void AddColumn(int index);
    void RemoveColumn(int index = -1);

private:
    friend class DataGrid;
    DataGrid* grid_;
    QString caption_;
    bool locked_ = false;
    bool recordSelectors_ = true;
    bool allowFocus_ = true;
    bool allowColSelect_ = true;
    SizeMode sizeMode_ = SizeMode::Scalable;
    int size_ = 0;
    int selStart_ = -1;
    int selEnd_ = -1;
    std::vector<ColumnState> columns_;
};

}  // namespace grid
