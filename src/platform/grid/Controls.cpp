#include "platform/grid/Controls.h"

#include <QKeyEvent>

#include "platform/grid/DataGrid.h"

namespace grid {

// ---- ComboBox

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
    connect(this, &QComboBox::activated, this, [this](int) {
        if (!guard_ && on.Click) on.Click();
    });
}

void ComboBox::AddItem(const QString& text, qint32 data) {
    guard_ = true;
    addItem(text, data);
    if (count() == 1 && !isEditable()) setCurrentIndex(-1);
    guard_ = false;
}

void ComboBox::Clear() {
    guard_ = true;
    clear();
    guard_ = false;
}

void ComboBox::SetListIndex(int index) {
    guard_ = true;
    setCurrentIndex(index >= -1 && index < count() ? index : -1);
    guard_ = false;
    if (on.Click) on.Click();
}

void ComboBox::SetText(const QString& text) {
    if (isEditable()) {
        setEditText(text);
        return;
    }
    const int i = findText(text);
    if (i >= 0) setCurrentIndex(i);
}

void ComboBox::Pick(int index) {
    if (index < 0 || index >= count()) return;
    guard_ = true;
    setCurrentIndex(index);
    guard_ = false;
    if (on.Click) on.Click();
}

void ComboBox::PressEnter() {
    int key = 13;
    if (on.KeyPress) on.KeyPress(key);
}

void ComboBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        PressEnter();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void ComboBox::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    // Only the user leaves the box: a click on another control, Tab, a
    // shortcut. The box's own list opening, another window (a message box,
    // another program) taking the focus for a while, or the program moving the
    // focus as a window opens, is no leaving of the box.
    // The box must have been entered by the user too: a window that puts the
    // focus into it as it opens has not been left by the user.
    const bool entered = userEntered_;
    switch (event->reason()) {
        case Qt::MouseFocusReason:
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
            userEntered_ = false;
            if (entered && on.LostFocus) on.LostFocus();
            break;
        default: break;
    }
}

void ComboBox::focusInEvent(QFocusEvent* event) {
    QComboBox::focusInEvent(event);
    switch (event->reason()) {
        case Qt::MouseFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
        case Qt::TabFocusReason: userEntered_ = true; break;
        default: break;
    }
}

// ---- CheckBox

CheckBox::CheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
    connect(this, &QCheckBox::clicked, this, [this] {
        if (on.Click) on.Click();
    });
}

void CheckBox::SetValue(int value) {
    const bool checked = value != 0;
    if (checked == isChecked()) return;
    setChecked(checked);
    if (on.Click) on.Click();
}

// ---- TextBox

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (on.Change) on.Change();
    });
}

void TextBox::TypeText(const QString& text) {
    for (QChar ch : text) {
        int key = ch.unicode();
        if (on.KeyPress) on.KeyPress(key);
        if (key != 0) insert(QString(QChar(key)));
    }
}

void TextBox::GiveFocus() {
    if (selectAllOnFocus_) selectAll();
    if (on.GotFocus) on.GotFocus();
}

void TextBox::TakeFocus() {
    if (on.LostFocus) on.LostFocus();
}

void TextBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    GiveFocus();
}

void TextBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    TakeFocus();
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QLineEdit::mouseDoubleClickEvent(event);
    if (on.DblClick) on.DblClick();
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    if (on.KeyPress && !event->text().isEmpty()) {
        int key = event->text().at(0).unicode();
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) key = 13;
        on.KeyPress(key);
        if (key == 0) return;
    }
    QLineEdit::keyPressEvent(event);
}

// ---- helpers

// Serif Chinese faces map to Noto Serif CJK SC, every other face (Arial too)
// to Noto Sans CJK SC: the families fonts-noto-cjk installs, whose Latin
// glyphs serve the Western faces.
QFont MapFont(const QString& name, double points, bool bold) {
    QString family = QStringLiteral("Noto Sans CJK SC");
    if (name == QStringLiteral("宋体") || name == QStringLiteral("隶书")) family = QStringLiteral("Noto Serif CJK SC");
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold || name.compare(QLatin1String("Arial Black"), Qt::CaseInsensitive) == 0);
    return font;
}

void FocusHandlers_LetGo(QWidget& window) {
    for (DataGrid* g : window.findChildren<DataGrid*>()) g->on.GotFocus = g->on.LostFocus = nullptr;
    for (TextBox* t : window.findChildren<TextBox*>()) t->on.GotFocus = t->on.LostFocus = nullptr;
    for (ComboBox* c : window.findChildren<ComboBox*>()) c->on.LostFocus = nullptr;
}

}  // namespace grid
