#include "platform/vb/App.h"
#include "platform/vb/Repainting.h"
#include "platform/vb/StatusTextGuard.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <chrono>
#include <exception>
#include <future>

namespace vb {

namespace {

struct AppState {
    QString appPath;
    int hourglassDepth = 0;
    BusyCursorSink busySink;
    QString statusText;
    bool statusResult = false;  // statusText tells how a command ended
    StatusTextSink statusSink;
    QElapsedTimer sinceYield;  // since a progress text last let the window repaint
};

AppState& AppStore() {
    static AppState state;
    return state;
}

QString WithSeparator(const QString& folder) {
    QString path = QDir::toNativeSeparators(folder);
    if (!path.endsWith(QDir::separator())) path += QDir::separator();
    return path;
}

}  // namespace

QString AppPath() {
    if (!AppStore().appPath.isEmpty()) return AppStore().appPath;
    return WithSeparator(QCoreApplication::applicationDirPath());
}

void SetAppPath(const QString& folder) { AppStore().appPath = folder.isEmpty() ? QString() : WithSeparator(folder); }

HourglassGuard::HourglassGuard() {
    if (AppStore().hourglassDepth++ == 0 && AppStore().busySink) AppStore().busySink(true);
}

HourglassGuard::~HourglassGuard() { Release(); }

void HourglassGuard::Release() {
    if (!active_) return;
    active_ = false;
    if (--AppStore().hourglassDepth == 0 && AppStore().busySink) AppStore().busySink(false);
}

int HourglassDepth() { return AppStore().hourglassDepth; }

BusyCursorSink SetBusyCursorSink(BusyCursorSink sink) {
    BusyCursorSink previous = std::move(AppStore().busySink);
    AppStore().busySink = std::move(sink);
    return previous;
}

void SetStatusText(const QString& text) {
    AppState& app = AppStore();
    app.statusText = text;
    app.statusResult = false;
    if (!app.statusSink) return;
    app.statusSink(text);
    // A progress text is a point where a long command lets the window repaint.
    ProgressPoint();
}

QString StatusText() { return AppStore().statusText; }

void ProgressPoint() {
    // At most every kStatusYieldMs, so that a loop that passes a point per row
    // (384,000 consumption rows of a route file) does not spend its time in
    // the event loop.
    AppState& app = AppStore();
    // Only inside a long command (the busy pointer shows): elsewhere a status
    // text comes before a dialog or a question, whose own loop runs the
    // pending events.
    if (!app.statusSink || app.hourglassDepth == 0 ||
        (app.sinceYield.isValid() && app.sinceYield.elapsed() < kStatusYieldMs))
        return;
    DoEvents();
    app.sinceYield.start();
}

void RunRepainting(const std::function<void()>& work) {
    const AppState& app = AppStore();
    if (!app.statusSink || app.hourglassDepth == 0 || !QCoreApplication::instance()) {
        work();
        return;
    }
    std::future<void> done = std::async(std::launch::async, work);
    while (done.wait_for(std::chrono::milliseconds(kStatusYieldMs)) != std::future_status::ready) DoEvents();
    AppStore().sinceYield.start();
    done.get();  // what the work threw
}

void SetStatusResult(const QString& text) {
    SetStatusText(text);
    AppStore().statusResult = true;
}

bool StatusIsResult() { return AppStore().statusResult; }

StatusTextGuard::StatusTextGuard(const QString& text)
    : text_(text), before_(AppStore().statusText), beforeResult_(AppStore().statusResult) {
    SetStatusText(text);
}

StatusTextGuard::~StatusTextGuard() {
    AppState& app = AppStore();
    if (app.statusText != text_ || app.statusResult) return;
    // Put back without a progress point: the step is over.
    app.statusText = before_;
    app.statusResult = beforeResult_;
    if (app.statusSink) app.statusSink(before_);
}

StatusTextSink SetStatusTextSink(StatusTextSink sink) {
    StatusTextSink previous = std::move(AppStore().statusSink);
    AppStore().statusSink = std::move(sink);
    return previous;
}

void DoEvents() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace vb
