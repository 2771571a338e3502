#pragma once

#include <QListWidget>
#include <functional>

namespace grid {

// The report list: items added in order with a key and a text, check boxes,
// selection; ItemClick, DblClick and MouseDown as the user clicks.
class ListView : public QListWidget {
    Q_OBJECT
public:
    struct Handlers {
        std::function<void(QListWidgetItem* item)> ItemClick;
        std::function<void()> DblClick;
        std::function<void(int button, int shift, int x, int y)> MouseDown;
    };
    Handlers on;

    explicit ListView(QWidget* parent = nullptr);

    QListWidgetItem* Add(const QString& key, const QString& text);
    int Count() const { return count(); }
    QListWidgetItem* Item(int index) const { return item(index - 1); }  // 1-based
    QListWidgetItem* Item(const QString& key) const;
    static QString Key(const QListWidgetItem* item);
    bool CheckBoxes() const { return checkBoxes_; }
    void SetCheckBoxes(bool on);
    static bool Checked(const QListWidgetItem* item) { return item && item->checkState() == Qt::Checked; }
    static void SetChecked(QListWidgetItem* item, bool checked);
    QListWidgetItem* SelectedItem() const { return currentItem(); }
    void SetSelectedItem(QListWidgetItem* item) { setCurrentItem(item); }

    // ---- driving
    void ClickItem(QListWidgetItem* item);
    void DoubleClickItem(QListWidgetItem* item);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool checkBoxes_ = false;
};

}  // namespace grid
