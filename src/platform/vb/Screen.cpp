/*
 * Converts between pixels, centimetres and twips and measures text, using a screen provider and a
 * text measure that can both be replaced. Without them the default ScreenMetrics and FixedMeasure
 * give results that do not depend on the machine.
 */
#include "platform/vb/Screen.h"

namespace vb {

namespace {

struct ScreenState {
    ScreenMetricsProvider metrics;
    TextWidthMeasure measure;
};

ScreenState& ScreenStore() {
    static ScreenState state;
    return state;
}

// Works on single UTF-16 units. A surrogate falls outside these ranges and counts as narrow, so a
// character made of two of them still adds up to full width.
bool IsFullWidth(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x2E80 && u <= 0xA4CF) || (u >= 0xAC00 && u <= 0xD7A3) || (u >= 0xF900 && u <= 0xFAFF) ||
           (u >= 0xFE30 && u <= 0xFE4F) || (u >= 0xFF00 && u <= 0xFF60) || (u >= 0xFFE0 && u <= 0xFFE6) ||
           (u >= 0xE000 && u <= 0xF8FF);
}

double FixedMeasure(const QString& text, const FontSpec& font) {
    double halfWidths = 0;
    for (QChar c : text) halfWidths += IsFullWidth(c) ? 2 : 1;
    // Family and bold play no part here. "A隧" at 9 points is 3 half widths: 3 × 9 × 20 / 2 = 270
    // twips.
    return halfWidths * font.pointSize * kTwipsPerPoint / 2.0;
}

}  // namespace

ScreenMetricsProvider SetScreenMetricsProvider(ScreenMetricsProvider provider) {
    ScreenMetricsProvider previous = std::move(ScreenStore().metrics);
    ScreenStore().metrics = std::move(provider);
    return previous;
}

ScreenMetrics CurrentScreenMetrics() { return ScreenStore().metrics ? ScreenStore().metrics() : ScreenMetrics(); }

float ScreenWidth() {
    // Read once, so that size and DPI come from the same reading.
    const ScreenMetrics m = CurrentScreenMetrics();
    return static_cast<float>(PixelsToTwips(m.widthPixels, m.logicalDpi));
}

float ScreenHeight() {
    const ScreenMetrics m = CurrentScreenMetrics();
    return static_cast<float>(PixelsToTwips(m.heightPixels, m.logicalDpi));
}

double TwipsToPixels(double twips, double dpi) {
    if (dpi <= 0) dpi = CurrentScreenMetrics().logicalDpi;
    return twips * dpi / kTwipsPerInch;
}

double PixelsToTwips(double pixels, double dpi) {
    // A DPI of zero or less is replaced before the division below.
    if (dpi <= 0) dpi = CurrentScreenMetrics().logicalDpi;
    return pixels * kTwipsPerInch / dpi;
}

float CmToTwips(float cm) { return cm * kTwipsPerCm; }

TextWidthMeasure SetTextWidthMeasure(TextWidthMeasure measure) {
    TextWidthMeasure previous = std::move(ScreenStore().measure);
    ScreenStore().measure = std::move(measure);
    return previous;
}

float TextWidth(const QString& text, const FontSpec& font) {
    return static_cast<float>(ScreenStore().measure ? ScreenStore().measure(text, font) : FixedMeasure(text, font));
}

}  // namespace vb
