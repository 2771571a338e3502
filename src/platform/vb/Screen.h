#pragma once

#include <QString>
#include <functional>

// Twips and the screen (the run time's Screen object and TextWidth). 1440 twips
// make an inch and 567 a centimetre; pixels = twips × logical DPI / 1440.
// Geometry is held in single precision.
namespace vb {

inline constexpr float kTwipsPerInch = 1440.0f;
inline constexpr float kTwipsPerCm = 567.0f;
inline constexpr float kTwipsPerPoint = 20.0f;

// The primary screen in pixels and its logical DPI. The GUI registers the real
// screen; without it the screen is 1024 × 768 at 96 DPI.
struct ScreenMetrics {
    int widthPixels = 1024;
    int heightPixels = 768;
    double logicalDpi = 96.0;
};
using ScreenMetricsProvider = std::function<ScreenMetrics()>;
ScreenMetricsProvider SetScreenMetricsProvider(ScreenMetricsProvider provider);
ScreenMetrics CurrentScreenMetrics();

// Screen.Width and Screen.Height in twips: 1024 pixels at 96 DPI are 15360.
float ScreenWidth();
float ScreenHeight();

// 1440 twips are 96 pixels at 96 DPI; dpi 0 means the screen's.
double TwipsToPixels(double twips, double dpi = 0);
double PixelsToTwips(double pixels, double dpi = 0);
// cm × 567: CmToTwips(2.5f) is 1417.5.
float CmToTwips(float cm);

// A font for TextWidth: family, size in points, bold.
struct FontSpec {
    QString family;
    double pointSize = 9.0;
    bool bold = false;
};
// The width of a text in twips in a font. The GUI registers a measure over
// QFontMetricsF; without it (and in tests) every character is half the point
// size wide, a full-width character (CJK, U+3000, full-width forms) the whole
// point size: TextWidth("0", 10 pt) is 100 twips, TextWidth("隧", 10 pt) 200.
using TextWidthMeasure = std::function<double(const QString& text, const FontSpec& font)>;
TextWidthMeasure SetTextWidthMeasure(TextWidthMeasure measure);
float TextWidth(const QString& text, const FontSpec& font = FontSpec());

}  // namespace vb
