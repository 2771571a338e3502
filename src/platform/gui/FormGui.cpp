/*
 * Helpers for window geometry, pop-up menus and tree pictures. Sizes and positions are worked out
 * in pixels on the window's screen, while the menus are asked of the shell host by name. The tree
 * part keeps its state on the nodes themselves: an image number and a leaf picture in two private
 * roles, from which the icon is chosen again at each expand or collapse. TreeView_SetImage has to
 * run once on a tree before its icons follow those events.
 */
#include "platform/gui/FormGui.h"

#include <QApplication>
#include <QCursor>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QStyle>
#include <QTreeWidget>
#include <algorithm>

#include "platform/gui/Pictures.h"
#include "platform/gui/ShellHost.h"
#include "platform/vb/Screen.h"

namespace basMain {

namespace {

// The roles lie far above Qt::UserRole to stay apart from data that a tree keeps in its lower user
// roles. The second holds the leaf picture while a folder icon covers it.
constexpr int kImageRole = Qt::UserRole + 0x7A0;
constexpr int kLeafPictureRole = Qt::UserRole + 0x7A1;

// The theme's folder pictures, else the style's.
QIcon Folder(bool open) {
    // The themed icon is null when no theme is installed or the theme lacks the name; the style's
    // icon then stands in.
    const QIcon themed = Pictures::Get(open ? QStringLiteral("folder-open") : QStringLiteral("folder"));
    if (!themed.isNull()) return themed;
    return QApplication::style()->standardIcon(open ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon);
}

}  // namespace

// Rounds to the nearest pixel: at 96 DPI a pixel is 15 twips, so 100 twips (6.67 pixels) become 7.
int Twips_ToPixels(double twips) { return qRound(vb::TwipsToPixels(twips)); }
float Pixels_ToTwips(int pixels) { return static_cast<float>(vb::PixelsToTwips(pixels)); }

void Form_Center(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    // A window not yet framed may report a frame no larger than itself, so the larger of the two
    // sizes counts.
    const QSize size = window->frameGeometry().size().expandedTo(window->size());
    // Nothing is clamped here: a window 1200 high on a screen 1000 high starts 100 pixels above
    // its top edge.
    window->move(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
}

bool Form_Shown(const QWidget& window) {
    // Asks isHidden, not isVisible, because isVisible is also false whenever an ancestor is not
    // shown.
    if (window.isHidden()) return false;
    const auto* frame = qobject_cast<const QMdiSubWindow*>(window.parentWidget());
    return !frame || !frame->isHidden();
}

void Dialog_Place(QWidget* dialog) {
    QWidget* mainWindow = nullptr;
    // The dialog is skipped because it may itself be a QMainWindow, and would then be centred on
    // itself.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != dialog && w->isVisible() && qobject_cast<QMainWindow*>(w)) {
            mainWindow = w;
            break;
        }
    const QScreen* screen = mainWindow ? mainWindow->screen() : dialog->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect free = screen->availableGeometry();
    // The frame the window system adds; before the first showing only the
    // title bar is known, from the style.
    const QRect inner = dialog->geometry();
    const QRect outer = dialog->frameGeometry();
    QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                   outer.bottom() - inner.bottom());
    if (frame.top() <= 0) frame = QMargins(0, dialog->style()->pixelMetric(QStyle::PM_TitleBarHeight), 0, 0);
    // With 1040 pixels free in height and a title bar of 30, the content may be 1010 high; a
    // dialog of 1100 is cut to that.
    const int roomWidth = free.width() - frame.left() - frame.right();
    const int roomHeight = free.height() - frame.top() - frame.bottom();
    if (dialog->width() > roomWidth || dialog->height() > roomHeight)
        dialog->resize(std::min(dialog->width(), roomWidth), std::min(dialog->height(), roomHeight));
    // The size is read again after the resize, since a minimum size can keep the dialog larger
    // than asked.
    const QSize size(dialog->width() + frame.left() + frame.right(), dialog->height() + frame.top() + frame.bottom());
    const QRect around = mainWindow ? mainWindow->frameGeometry() : free;
    int x = around.left() + (around.width() - size.width()) / 2;
    int y = around.top() + (around.height() - size.height()) / 2;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow; a dialog still too large then starts at the free area's left and top edges.
    x = std::clamp(x, free.left(), std::max(free.left(), free.left() + free.width() - size.width()));
    y = std::clamp(y, free.top(), std::max(free.top(), free.top() + free.height() - size.height()));
    // A window's position is its frame's top-left corner.
    dialog->move(x, y);
}

QString PopMenu_Name(const QString& controlName) {
    static const std::pair<const char*, const char*> routes[] = {
        {"treProject", "mnuProject"},     {"treList_XM", "mnuList_XM"},     {"tdbgList_XM", "mnuList_XM"},
        {"tdbgSubList_XM", "mnuList_XM"}, {"lvList_XM", "mnuFile"},         {"tdbgList_FL", "mnuFile"},
        {"tdbgList_DJ", "mnuList_DJ"},    {"tdbgSubList_CL", "mnuList_DJ"}, {"treList_DE", "mnuList_DE"},
        {"tdbgValue", "mnuList_DE"},      {"tdbgSubList_DE", "mnuList_DE"},
    };
    // Names match exactly, case included.
    for (const auto& [control, menu] : routes)
        if (controlName == QLatin1String(control)) return QString::fromLatin1(menu);
    return QString();
}

// The menu that a right click on a control pops up.
void PopMenu(int button, int shift, const QString& controlName) {
    if (button != 2 || shift != 0) return;
    const QString menu = PopMenu_Name(controlName);
    if (menu.isEmpty()) return;
    // QMenu::popup returns at once, without waiting for a choice.
    if (QMenu* popup = ShellHost_Get().Menu_Popup(menu)) popup->popup(QCursor::pos());
}

int Node_Image(const QTreeWidgetItem* node) {
    // The child count is asked too, so a node still marked expanded after losing its last child
    // counts as a leaf.
    if (node->isExpanded() && node->childCount()) return 2;
    return node->childCount() ? 1 : 0;
}

// A node with children shows a closed folder (image 1), an open one while
// expanded (image 2); a node without children shows its leaf picture (none
// unless the tree gave it one).
void Node_SetImage(QTreeWidgetItem* node) {
    const int image = Node_Image(node);
    node->setData(0, kImageRole, image);
    // Without a stored picture the value converts to a null icon, which also clears a folder left
    // from earlier.
    if (image == 0)
        node->setIcon(0, node->data(0, kLeafPictureRole).value<QIcon>());
    else
        node->setIcon(0, Folder(image == 2));
}

void Node_SetLeafPicture(QTreeWidgetItem* node, const QIcon& picture) {
    node->setData(0, kLeafPictureRole, picture);
    if (Node_Image(node) == 0) node->setIcon(0, picture);
}

void TreeView_SetImage(QTreeWidget* tree) {
    QTreeWidgetItemIterator it(tree);
    while (*it) Node_SetImage(*it++);
    // The property marks a tree already connected, so later calls refresh the icons without adding
    // a second pair of handlers.
    if (!tree->property("tarvoNodeImages").toBool()) {
        tree->setProperty("tarvoNodeImages", true);
        QObject::connect(tree, &QTreeWidget::itemExpanded, tree, [](QTreeWidgetItem* n) { Node_SetImage(n); });
        QObject::connect(tree, &QTreeWidget::itemCollapsed, tree, [](QTreeWidgetItem* n) { Node_SetImage(n); });
    }
}

}  // namespace basMain
