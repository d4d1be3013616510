#pragma once

#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>

// The program's pictures are SVG resources drawn on a pixel grid. These turn
// them into images and icons that stay sharp on scaled displays.

// The picture at `scale` device pixels per picture pixel (1 or more), its
// device pixel ratio set to `scale`; a null image when the resource is missing
// or unreadable.
QImage RenderPicture(const QString& resource, QSize size, int scale);

// A window icon drawn from the picture at 16, 32 and 64 pixels.
QIcon PictureIcon(const QString& resource);

// The whole number of device pixels per logical pixel to draw pictures at on
// a display with this ratio: 1 at 1.0, 2 at 1.25 to 2.0, and so on.
int PictureScale(double device_pixel_ratio);
