#pragma once

#include "platform/StorageGrid.h"

namespace grid {
class DataGrid;
}

namespace basPublic {

// The grid control in storage mode as the report formatters see it.
class DataGridStorage : public StorageGrid {
public:
    explicit DataGridStorage(grid::DataGrid& grid) : grid_(grid) {}
    void SetHeadLines(int lines) override;
    int SplitCount() const override;
    void AddSplit1() override;
    void SetSplit0Columns(int columns) override;
    int ColumnCount() const override;
    void RemoveColumns() override;
    void AddColumn(int index, int split, const QString& caption, int widthTwips, StorageAlign align,
                   bool visible) override;
    void SetArray(std::shared_ptr<VariantArray> cells) override;
    std::shared_ptr<VariantArray> Array() const override;

private:
    grid::DataGrid& grid_;
};

}  // namespace basPublic
