#pragma once

#include <QString>
#include <functional>

// The program-wide services of the run time's App and Screen objects that the
// core calls: the program folder, the busy pointer, the status text and
// DoEvents. The window parts are sinks that the GUI registers at start-up;
// without them (in tests) the core still counts and records.
namespace vb {

// The program folder with a trailing separator ("/opt/tarvo/"): the folder of
// the executable unless SetAppPath replaced it (tests point it at a temporary
// folder).
QString AppPath();
// Sets the program folder; a trailing separator is added when missing. An empty
// path goes back to the executable's folder.
void SetAppPath(const QString& folder);

// The whole-screen busy pointer (Screen.MousePointer = vbHourglass) for the life
// of the guard; every exit, exceptions included, puts the default pointer back.
// Guards nest: the pointer is busy while at least one guard is alive.
//
//   vb::HourglassGuard busy;
//   ComputeEverything();  // may throw: the pointer is restored anyway
class HourglassGuard {
public:
    HourglassGuard();
    ~HourglassGuard();
    HourglassGuard(const HourglassGuard&) = delete;
    HourglassGuard& operator=(const HourglassGuard&) = delete;
    // Gives the default pointer back before the end of the scope (once).
    void Release();

private:
    bool active_ = true;
};

// The number of live hourglass guards (0: the default pointer).
int HourglassDepth();
// Called with true when the first guard starts and false when the last one ends.
using BusyCursorSink = std::function<void(bool busy)>;
BusyCursorSink SetBusyCursorSink(BusyCursorSink sink);

// Shows a progress text in the main window's status bar (its simple-text
// style): "打印：" + caption, "设置单价", "分项：" + WBS. The last text stays.
// With a sink installed (the main window), inside a long command (while an
// HourglassGuard lives) it also lets the window repaint (DoEvents), when the
// last text that did so is kStatusYieldMs or more ago: a long command that
// sets a text at least every 0.5 s never freezes its window.
void SetStatusText(const QString& text);
inline constexpr int kStatusYieldMs = 50;
// A point inside a long loop of a command (a row, an item): inside a long
// command, when the window last repainted kStatusYieldMs or more ago, it
// repaints (DoEvents) with the status text it shows; otherwise (and without a
// window) it costs a clock read.
//
//   for (const Line& line : lines) {
//       vb::ProgressPoint();
//       Adjust(line);
//   }
void ProgressPoint();
// The last text set.
QString StatusText();
// A short text that tells how a command ended ("计算完成", "导入完成"): it stays in
// the status bar after the command, until the next command replaces it. Any
// other text goes when its command ends.
void SetStatusResult(const QString& text);
// The last text set is such a result.
bool StatusIsResult();
using StatusTextSink = std::function<void(const QString& text)>;
StatusTextSink SetStatusTextSink(StatusTextSink sink);

// Lets the window repaint: pending events are processed, user input excluded,
// so a click cannot start a second command in the middle of one.
void DoEvents();

}  // namespace vb
