#pragma once

// Where the keys are, seen: the tree or list that holds them draws its
// selection in the highlight, the others in the same grey as a grid's current
// cell without the keys (GridDelegate::paint), with the text in its own colour.
// A view asks through the palette's colour groups: Active while it (or the
// editor of one of its labels) has the keys, Inactive otherwise.

#include <QAbstractItemView>
#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace grid {

// The grey of a selection without the keys.
inline QColor FocusLook_Away() { return QColor(0xD0, 0xD0, 0xD0); }

// Gives the view's palette the grey for its Inactive group.
inline void FocusLook_Install(QAbstractItemView& view) {
    QPalette p = view.palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight, FocusLook_Away());
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::Text));
    view.setPalette(p);
}

// True while the view or one of its children (a label's editor) has the keys.
inline bool FocusLook_Held(const QAbstractItemView& view) {
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == &view || view.isAncestorOf(focus));
}

// Called from the view's initViewItemOption: the Active state only with the keys.
inline void FocusLook_Option(const QAbstractItemView& view, QStyleOptionViewItem* option) {
    if (!FocusLook_Held(view)) option->state &= ~QStyle::State_Active;
}

}  // namespace grid
