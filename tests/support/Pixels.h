#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>

// Reading the drawings of the views and of the drawing windows: colours are
// compared without their alpha byte, and where two drawings are compared the
// erase colour counts as background, since the eye cannot tell them apart.

// The views' background and the colour figures are erased in, one step darker.
inline constexpr QRgb kBack = qRgb(0, 128, 128);
inline constexpr QRgb kErase = qRgb(0, 127, 127);

// The colour without its alpha byte.
inline QRgb Rgb(QRgb c) {
  return c & 0xFFFFFFu;
}

inline bool Same(QRgb a, QRgb b) {
  return Rgb(a) == Rgb(b);
}

// Background, or background that a figure was erased from.
inline bool IsEmpty(QRgb c) {
  return Same(c, kBack) || Same(c, kErase);
}

// Pixels of the image in colour c.
int CountColour(const QImage& image, QRgb c);

// Pixels where two drawings differ, the erase colour counting as background;
// the first difference goes to `where`. Images of different sizes differ in
// more pixels than either has, `where` then being (-1, -1).
int Differences(const QImage& a, const QImage& b, QPoint& where);

// The first pixel where two drawings differ, the erase colour counting as
// background, as a text naming both colours; empty when they are the same.
QString FirstDifference(const QImage& a, const QImage& b);
