#pragma once

// A storage grid that keeps what a formatter gives it: head lines, splits,
// the columns by index and the cell array. Tests read the description back;
// the benchmarks use it as the plain grid the formatters write to.

#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

#include "platform/StorageGrid.h"
#include "platform/VariantArray.h"

namespace testsupport {

struct RecordedColumn {
    int split = 0;
    QString caption;  // caption lines joined by CR LF
    int widthTwips = 0;
    basPublic::StorageAlign align = basPublic::StorageAlign::General;
    bool visible = true;

    // The caption's lines.
    QStringList Lines() const { return caption.split(QStringLiteral("\r\n")); }
};

class RecordingStorageGrid : public basPublic::StorageGrid {
public:
    void SetHeadLines(int lines) override { headLines = lines; }
    int SplitCount() const override { return splits; }
    void AddSplit1() override { splits = 2; }
    void SetSplit0Columns(int columns) override { split0Columns = columns; }
    int ColumnCount() const override { return static_cast<int>(columns.size()); }
    void RemoveColumns() override { columns.clear(); }
    // Inserts at index, as the grid does: the columns from index on move right.
    void AddColumn(int index, int split, const QString& caption, int widthTwips, basPublic::StorageAlign align,
                   bool visible) override {
        RecordedColumn column{split, caption, widthTwips, align, visible};
        if (openBatches == 0) ++columnsOutsideBatch;
        if (index < 0 || index > ColumnCount()) index = ColumnCount();
        columns.insert(columns.begin() + index, column);
    }
    void SetArray(std::shared_ptr<VariantArray> cells) override {
        array = std::move(cells);
        ++arraysSet;
    }
    std::shared_ptr<VariantArray> Array() const override { return array; }
    void BeginColumns() override {
        if (openBatches++ == 0) ++batches;
    }
    void EndColumns() override { --openBatches; }

    int headLines = 0;
    int splits = 1;
    int split0Columns = 0;
    std::vector<RecordedColumn> columns;
    std::shared_ptr<VariantArray> array;
    int arraysSet = 0;            // how often an array was handed over (bound)
    int batches = 0;              // outermost BeginColumns .. EndColumns pairs
    int openBatches = 0;          // pairs begun and not yet ended
    int columnsOutsideBatch = 0;  // columns added outside any batch
};

}  // namespace testsupport
