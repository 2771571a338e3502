/*
 * Gives the pane layout its windows: the manager works in twips and calls a PaneHost, and the host
 * here turns those calls into frames and splitter bars inside the main window's MDI area. In the
 * other direction, the image on each bar reports the mouse to the manager in
 * basMain::gclsFormsManager. PaneHostGui_Install has to run with the area before the layout can
 * use this host, and with null to take it away again.
 */
#include "shell_gui/clsFormsManagerGui.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <memory>

#include "platform/gui/SingleInstance.h"
#include "shell/basMain.h"
#include "shell/clsFormsManager.h"
#include "shell_gui/basMainGui.h"

namespace {

// At 96 dots per inch a pixel is 15 twips: left 1500, top 0, width 3000 and height 600 become 100,
// 0, 200 and 40.
QRect ToPixels(const TwipsRect& r) {
    return QRect(basMain::Twips_ToPixels(r.Left), basMain::Twips_ToPixels(r.Top), basMain::Twips_ToPixels(r.Width),
                 basMain::Twips_ToPixels(r.Height));
}

// The image that covers a splitter bar and receives the mouse: a press, the
// moves while a button is held and the release go to the manager with the
// pointer's position inside the bar, in twips.
class SplitImage : public QWidget {
public:
    SplitImage(PaneHost::Bar bar, QWidget* parent) : QWidget(parent), m_bar(bar) {
        // The bar's value is the index here, in SplitBar's names and in m_bars, so the enumeration
        // must run VSplit, HSplit, HSplit_M from 0.
        static const char* const names[] = {"ImageX", "ImageY", "ImageY1"};
        setObjectName(QString::fromLatin1(names[bar]));
        if (bar == PaneHost::VSplit) setCursor(Qt::SplitHCursor);
        if (bar == PaneHost::HSplit) setCursor(Qt::SplitVCursor);
    }

protected:
    // The event stays accepted, so Qt keeps sending the moves and the release to this widget even
    // when the pointer leaves the narrow bar.
    void mousePressEvent(QMouseEvent*) override {
        if (clsFormsManager* m = basMain::gclsFormsManager.get()) {
            if (m_bar == PaneHost::VSplit) m->MouseDown_VSplit();
            if (m_bar == PaneHost::HSplit) m->MouseDown_HSplit();
            if (m_bar == PaneHost::HSplit_M) m->MouseDown_HSplit_M();
        }
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        // Looked up at each event, because the layout can be released between a press and its
        // release.
        clsFormsManager* m = basMain::gclsFormsManager.get();
        if (!m) return;
        // The position counts from the bar's own corner and only the axis across the bar is passed
        // on. It turns negative to the left of or above the bar: 20 pixels to the left is -300
        // twips at 96 dots per inch.
        const QPoint p = e->position().toPoint();
        if (m_bar == PaneHost::VSplit) m->MouseMove_VSplit(basMain::Pixels_ToTwips(p.x()));
        if (m_bar == PaneHost::HSplit) m->MouseMove_HSplit(basMain::Pixels_ToTwips(p.y()));
        if (m_bar == PaneHost::HSplit_M) m->MouseMove_HSplit_M(basMain::Pixels_ToTwips(p.y()));
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        clsFormsManager* m = basMain::gclsFormsManager.get();
        if (!m) return;
        const QPoint p = e->position().toPoint();
        if (m_bar == PaneHost::VSplit) m->MouseUp_VSplit(basMain::Pixels_ToTwips(p.x()));
        if (m_bar == PaneHost::HSplit) m->MouseUp_HSplit(basMain::Pixels_ToTwips(p.y()));
        if (m_bar == PaneHost::HSplit_M) m->MouseUp_HSplit_M(basMain::Pixels_ToTwips(p.y()));
    }

private:
    PaneHost::Bar m_bar;
};

class SplitBar : public QWidget {
public:
    SplitBar(PaneHost::Bar bar, QWidget* parent) : QWidget(parent) {
        static const char* const names[] = {"VSplit", "HSplit", "HSplit_M"};
        setObjectName(QString::fromLatin1(names[bar]));
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Button);
        // The image of HSplit_M sets no cursor of its own, so Qt shows this one of its parent
        // there.
        if (bar != PaneHost::VSplit) setCursor(Qt::SplitVCursor);
        m_image = new SplitImage(bar, this);
    }

protected:
    // Keeps the image over the whole bar, so that no strip of it misses the mouse.
    void resizeEvent(QResizeEvent*) override { m_image->setGeometry(0, 0, width(), height()); }

private:
    SplitImage* m_image;
};

// Owns the bars and borrows the area. Pane windows belong to their frames, which Frame makes on
// first use.
class PaneHostGui final : public PaneHost {
public:
    explicit PaneHostGui(QMdiArea* client) : m_client(client) {}
    ~PaneHostGui() override {
        for (auto& bar : m_bars) delete bar;
    }

    void Bar_Load(Bar bar) override {
        if (m_bars[bar]) return;
        // The viewport is also the parent of the MDI frames, so raise() can put a bar above them.
        m_bars[bar] = new SplitBar(bar, m_client->viewport());
        m_bars[bar]->show();
    }
    void Bar_Move(Bar bar, const TwipsRect& rect) override {
        if (!m_bars[bar]) return;
        m_bars[bar]->setGeometry(ToPixels(rect));
        m_bars[bar]->raise();
    }
    void Bar_SetVisible(Bar bar, bool visible) override {
        if (m_bars[bar]) m_bars[bar]->setVisible(visible);
    }
    // The guarded pointer becomes null with the deletion, so a later Bar_Load makes a new bar and
    // a second unload does nothing.
    void Bar_Unload(Bar bar) override { delete m_bars[bar]; }

    void Window_Move(QObject* window, const TwipsRect& rect) override {
        if (QMdiSubWindow* sub = Frame(window)) sub->setGeometry(ToPixels(rect));
    }
    void Window_Hide(QObject* window) override {
        if (QMdiSubWindow* sub = Frame(window)) sub->hide();
    }
    // The window's own controls (its direct child widgets) become visible except
    // data-source controls (property "dataSource" true) and the ghost bar; then it
    // is shown as the active child window.
    void Window_Show(QObject* window) override {
        QWidget* w = qobject_cast<QWidget*>(window);
        QMdiSubWindow* sub = Frame(window);
        if (!w || !sub) return;
        for (QObject* child : w->children()) {
            QWidget* control = qobject_cast<QWidget*>(child);
            // A child that is a window of its own, such as a dialog or a menu, would pop up if it
            // were made visible.
            if (!control || control->isWindow()) continue;
            const QString name = control->objectName();
            if (name == QLatin1String("PicSplit") || name == QLatin1String("Imgsplit") ||
                name.startsWith(QLatin1String("qt_")) || control->property("dataSource").toBool())
                continue;
            control->setVisible(true);
        }
        // The loop leaves the ghost bar as it was, so one that is still showing is hidden here.
        if (QWidget* ghost = w->findChild<QWidget*>(QStringLiteral("PicSplit"), Qt::FindDirectChildrenOnly))
            ghost->hide();
        w->show();
        sub->show();
        m_client->setActiveSubWindow(sub);
        // Activating a frame brings it to the front, over the bars, so they are raised again last.
        for (auto& bar : m_bars)
            if (bar) bar->raise();
    }
    // The window and its frame are deleted when control returns to the event
    // loop; its class lets go of it at once.
    void Window_Unload(QObject* window) override {
        QWidget* w = qobject_cast<QWidget*>(window);
        if (!w) return;
        // Must come before the posted deletion, so that the class does not hand out the dying
        // window in the meantime.
        SingleInstance_LetGo(w);
        if (QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
            // Hidden now because the deletion waits; the window goes with the frame, its parent.
            // At the program's end basMain::Program_End carries out deletions still posted.
            sub->hide();
            sub->deleteLater();
        } else {
            w->hide();
            w->deleteLater();
        }
    }
    // The rectangle counts from the pane window, whose child the ghost is, and not from the area.
    // The ghost is made the first time it has to show and found again by its name.
    void Ghost_Set(QObject* window, const TwipsRect& rect, bool visible) override {
        QWidget* w = qobject_cast<QWidget*>(window);
        if (!w) return;
        QWidget* ghost = w->findChild<QWidget*>(QStringLiteral("PicSplit"), Qt::FindDirectChildrenOnly);
        if (!ghost) {
            if (!visible) return;
            ghost = new QWidget(w);
            ghost->setObjectName(QStringLiteral("PicSplit"));
            ghost->setAutoFillBackground(true);
            QPalette p = ghost->palette();
            p.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
            ghost->setPalette(p);
        }
        ghost->setGeometry(ToPixels(rect));
        ghost->setVisible(visible);
        if (visible) ghost->raise();
    }

private:
    // The borderless child window of the client area that holds a pane window.
    QMdiSubWindow* Frame(QObject* window) {
        QWidget* w = qobject_cast<QWidget*>(window);
        if (!w) return nullptr;
        // Once added, the window has its frame as parent, so later calls find it here. A move or
        // hide of a window without a frame therefore adds it to the area first.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) return sub;
        QMdiSubWindow* sub = m_client->addSubWindow(w, Qt::FramelessWindowHint);
        // Closing the frame must not delete the pane window; that is left to Window_Unload.
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        return sub;
    }

    QMdiArea* m_client;
    // The bars are children of the viewport, so if the area goes first these turn null and the
    // destructor deletes nothing twice.
    QPointer<SplitBar> m_bars[3];
};

std::unique_ptr<PaneHostGui> g_host;

}  // namespace

void PaneHostGui_Install(QMdiArea* client) {
    // The manager lets go of the host before it is deleted, or it would keep a dangling pointer. A
    // host set by someone else is left in place.
    if (g_host && clsFormsManager::Host() == g_host.get()) clsFormsManager::SetHost(nullptr);
    g_host.reset();
    if (!client) return;
    g_host = std::make_unique<PaneHostGui>(client);
    clsFormsManager::SetHost(g_host.get());
}
