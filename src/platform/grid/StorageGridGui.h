#pragma once

#include <memory>
#include <vector>

#include "platform/StorageGrid.h"
#include "platform/grid/DataGrid.h"

namespace basPublic {

// The grid control in storage mode as the report formatters see it. A batch
// (BeginColumns .. EndColumns) is one grid::DataGrid::ColumnsUpdate: the
// formatter's head, columns and array reset the grid's views once.
class DataGridStorage : public StorageGrid {
public:
    explicit DataGridStorage(grid::DataGrid& grid) : grid_(grid) {}
    ~DataGridStorage() override;
    DataGridStorage(const DataGridStorage&) = delete;
    DataGridStorage& operator=(const DataGridStorage&) = delete;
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
    void BeginColumns() override;
    void EndColumns() override;

private:
    grid::DataGrid& grid_;
    std::vector<std::unique_ptr<grid::DataGrid::ColumnsUpdate>> batches_;
};

}  // namespace basPublic
