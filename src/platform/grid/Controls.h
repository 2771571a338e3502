#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <functional>
#include <map>

namespace grid {

// A combo box with the run time's list members: AddItem with a 32-bit ItemData,
// ListIndex (-1 none) whose setting from code fires Click, ListCount, List(i),
// Text, and an Enter key handler.
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    struct Handlers {
        std::function<void()> Click;
        std::function<void(int& keyAscii)> KeyPress;  // Enter comes as 13
        // The user moved the focus to another control (a click, Tab, a
        // shortcut); not the box's own list, another window for a while, nor
        // the program moving the focus.
        std::function<void()> LostFocus;
    };
    Handlers on;

    explicit ComboBox(QWidget* parent = nullptr);

    void AddItem(const QString& text, qint32 itemData = 0);
    void Clear();
    int ListCount() const { return count(); }
    QString List(int index) const { return itemText(index); }
    qint32 ItemData(int index) const { return itemData(index).toInt(); }
    void SetItemData(int index, qint32 data) { setItemData(index, data); }
    int ListIndex() const { return currentIndex(); }
    // Fires Click, also when the index does not change (as setting it does).
    void SetListIndex(int index);
    QString Text() const { return currentText(); }
    void SetText(const QString& text);

    // ---- driving: the user picks an entry or presses Enter.
    void Pick(int index);
    void PressEnter();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool guard_ = false;
    bool userEntered_ = false;  // the user put the focus into the box
};

// A check box whose Value (0/1) set from code fires Click when it changes.
class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    struct Handlers {
        std::function<void()> Click;
    };
    Handlers on;

    explicit CheckBox(const QString& text = QString(), QWidget* parent = nullptr);
    int Value() const { return isChecked() ? 1 : 0; }
    void SetValue(int value);
};

// A text box whose Change fires on every change of its text, programmatic fills
// included (a changed flag set by filling is what the windows expect).
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    struct Handlers {
        std::function<void()> Change;
        std::function<void()> GotFocus;
        std::function<void()> LostFocus;
        std::function<void()> DblClick;
        std::function<void(int& keyAscii)> KeyPress;
    };
    Handlers on;

    explicit TextBox(QWidget* parent = nullptr);
    QString Text() const { return text(); }
    void SetText(const QString& t) { setText(t); }
    int SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }
    void SetSelStart(int start) { setCursorPosition(start); }
    int SelLength() const { return static_cast<int>(selectedText().size()); }
    void SetSelLength(int length) { setSelection(SelStart(), length); }
    // Selects the whole text whenever the box takes the focus.
    void SetSelectAllOnFocus(bool on) { selectAllOnFocus_ = on; }
    // ---- driving
    void TypeText(const QString& text);
    void GiveFocus();
    void TakeFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool selectAllOnFocus_ = false;
};

// A control array: controls reached by index, with gaps (optShareMode 0 and 2).
template <class T>
class ControlArray {
public:
    void Set(int index, T* control) { items_[index] = control; }
    T* operator()(int index) const {
        auto it = items_.find(index);
        return it == items_.end() ? nullptr : it->second;
    }
    int Count() const { return static_cast<int>(items_.size()); }
    int LBound() const { return items_.empty() ? 0 : items_.begin()->first; }
    int UBound() const { return items_.empty() ? -1 : items_.rbegin()->first; }
    const std::map<int, T*>& Items() const { return items_; }

private:
    std::map<int, T*> items_;
};

// The fonts the windows name, mapped to the installed CJK fonts with the size
// kept: 宋体 and 隶书 -> Noto Serif CJK SC, Arial and Arial Black -> Noto Sans
// (Arial Black bold), any other name -> Noto Sans CJK SC.
QFont MapFont(const QString& name, double points, bool bold = false);

// Lets go of the focus handlers (GotFocus, LostFocus) of every grid, text box
// and combo box inside window. A window calls it first in its destructor:
// while the destructors of its bases run, Qt moves the focus out of the
// control that has it (and into another), and a handler that reached into the
// window would reach a window no longer whole.
void FocusHandlers_LetGo(QWidget& window);

}  // namespace grid
