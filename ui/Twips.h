#pragma once

class QWidget;

// Window geometry is given in twips: 1440 to the logical inch.
inline constexpr double kTwipsPerInch = 1440.0;

// Twips per logical pixel of the screen the widget is on (15 at 96 dpi);
// the primary screen's when the widget is null.
double TwipsPerPixelX(const QWidget* widget = nullptr);
double TwipsPerPixelY(const QWidget* widget = nullptr);

int TwipsToPixelsX(double twips, const QWidget* widget = nullptr);
int TwipsToPixelsY(double twips, const QWidget* widget = nullptr);
