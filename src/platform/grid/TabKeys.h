#pragma once

class QKeyEvent;

namespace grid {

// Ctrl+PgDn and Ctrl+PgUp: the keys that choose a window's next and previous
// tab (TabStrip, TabbedDialog). A tree or list leaves them to its window,
// never moving its own current row (and opening what it selects): in a
// window without tabs they do nothing.
bool TabKeys(const QKeyEvent* event);

}  // namespace grid
