#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "platform/grid/DataControl.h"

namespace grid {

// A drop-down grid attached to a column of a data grid (the quota mix list of
// the mix adjustment window): its own data source, a few columns, and the field
// whose value a pick puts into the grid's cell.
class DropDown : public QWidget {
    Q_OBJECT
public:
    struct Handlers {
        std::function<void(int col, bool& cancel)> ColResize;
        std::function<void()> RowChange;
    };
    Handlers on;

    explicit DropDown(QWidget* parent = nullptr) : QWidget(parent) { hide(); }

    void SetDataSource(DataControl* data) { data_ = data; }
    DataControl* DataSource() const { return data_; }
    // The field a pick puts into the cell ("Code").
    QString ListField() const { return listField_; }
    void SetListField(const QString& field) { listField_ = field; }

    struct Column {
        QString caption;
        QString dataField;
        int width = 1200;  // twips
    };
    std::vector<Column>& Columns() { return columns_; }

    int RowCount() const { return data_ && data_->Source() ? data_->Source()->RowCount() : 0; }
    platform::Variant Value(int row, const QString& field) const {
        return data_ && data_->Source() ? data_->Source()->Value(row, field, FieldColumn(field)) : platform::Variant();
    }
    // A column width change as the user drags it; false when ColResize cancelled it.
    bool ResizeColumn(int col, int twips);

private:
    int FieldColumn(const QString& field) const {
        for (size_t i = 0; i < columns_.size(); ++i)
            if (columns_[i].dataField.compare(field, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
        return -1;
    }
    DataControl* data_ = nullptr;
    QString listField_;
    std::vector<Column> columns_;
};

}  // namespace grid
