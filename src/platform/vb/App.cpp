#include "platform/vb/App.h"

#include <QCoreApplication>
#include <QDir>

namespace vb {

namespace {

struct AppState {
    QString appPath;
    int hourglassDepth = 0;
    BusyCursorSink busySink;
    QString statusText;
    bool statusResult = false;  // statusText tells how a command ended
    StatusTextSink statusSink;
};

AppState& State() {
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
    if (!State().appPath.isEmpty()) return State().appPath;
    return WithSeparator(QCoreApplication::applicationDirPath());
}

void SetAppPath(const QString& folder) { State().appPath = folder.isEmpty() ? QString() : WithSeparator(folder); }

HourglassGuard::HourglassGuard() {
    if (State().hourglassDepth++ == 0 && State().busySink) State().busySink(true);
}

HourglassGuard::~HourglassGuard() { Release(); }

void HourglassGuard::Release() {
    if (!active_) return;
    active_ = false;
    if (--State().hourglassDepth == 0 && State().busySink) State().busySink(false);
}

int HourglassDepth() { return State().hourglassDepth; }

BusyCursorSink SetBusyCursorSink(BusyCursorSink sink) {
    BusyCursorSink previous = std::move(State().busySink);
    State().busySink = std::move(sink);
    return previous;
}

void SetStatusText(const QString& text) {
    State().statusText = text;
    State().statusResult = false;
    if (State().statusSink) State().statusSink(text);
}

QString StatusText() { return State().statusText; }

void SetStatusResult(const QString& text) {
    SetStatusText(text);
    State().statusResult = true;
}

bool StatusIsResult() { return State().statusResult; }

StatusTextSink SetStatusTextSink(StatusTextSink sink) {
    StatusTextSink previous = std::move(State().statusSink);
    State().statusSink = std::move(sink);
    return previous;
}

void DoEvents() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace vb
