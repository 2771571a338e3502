#pragma once

#include <QListWidget>
#include <functional>

namespace grid {

// The report list: items added in order with a key and a text, check boxes,
// selection; ItemClick, DblClick and MouseDown as the user clicks.
//
// Keys: an entry made current by a key (Up, Down, Home, End, PgUp, PgDn, the
// first letters of a caption) runs ItemClick as a click on it does, so that
// what the list shows follows its highlight; ByKeys() tells the handler so. A click on an entry's check box
// only ticks or unticks it: the current entry stays, and neither ItemClick nor
// DblClick runs.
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
    // True while ItemClick runs for an entry a key made current (not a click).
    bool ByKeys() const { return byKeys_; }
    void SetSelectedItem(QListWidgetItem* item) { setCurrentItem(item); }

    // ---- driving
    void ClickItem(QListWidgetItem* item);
    void DoubleClickItem(QListWidgetItem* item);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The selection in the highlight only while the list has the keys
    // (FocusLook.h); the focus moving in or out draws it again.
    void initViewItemOption(QStyleOptionViewItem* option) const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The entry whose check box is under the point (viewport pixels), else nullptr.
    QListWidgetItem* CheckBoxAt(const QPoint& point) const;
    bool checkBoxes_ = false;
    bool byKeys_ = false;
    QListWidgetItem* ticking_ = nullptr;  // the check box pressed, until released
};

}  // namespace grid
