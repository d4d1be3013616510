#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <functional>
#include <initializer_list>

// The program's pictures are SVG resources drawn on a pixel grid. They are
// rendered when the program is built (ui/pictures/RenderPictures.cpp) at the
// sizes the program shows them at, and kept among the resources as plain
// pixels (compressed by the resource compiler): showing them loads no SVG
// library, nor any of Qt's image reader plugins, which reading a PNG file
// through QImageReader would load, the SVG one among them. A picture asked for at a size
// not rendered then is drawn from its SVG document, through Qt's image
// reader for SVG, which loads that library only on that first use.

// The resource that holds `resource` (":/buttons/Command3D1.svg") rendered
// at `device_size` device pixels, for the texts of `language` ("en",
// "pt_BR"; empty for the Portuguese of the document itself):
// ":/rendered/buttons/Command3D1-19x17", ":/rendered/pictures/intro-en-450x300".
QString RenderedName(const QString& resource, QSize device_size, const QString& language = {});

// A picture as a file of pixels: the letters "ORBP", then the width, the
// height and the QImage::Format as 32-bit little-endian numbers, then the
// rows of 32-bit pixels, top first. Only the 32-bit formats are written.
QByteArray PictureFile(const QImage& image);

// The picture rendered when the program was built under that name, or a
// null image.
QImage RenderedPicture(const QString& name);

// The SVG document `svg` drawn at `device_size` device pixels on a
// transparent image; a null image when it cannot be read.
QImage RenderDocument(const QByteArray& svg, QSize device_size);

// The picture at `scale` device pixels per picture pixel (1 or more), its
// device pixel ratio set to `scale`; a null image when the resource is missing
// or unreadable.
QImage RenderPicture(const QString& resource, QSize size, int scale);

// The picture at `size` logical pixels on a display of `ratio` device pixels
// per logical pixel, as Qt gives an SVG icon's pixmap: of size × ratio
// device pixels, rounded, its device pixel ratio `ratio`.
QPixmap PicturePixmap(const QString& resource, QSize size, qreal ratio);

// The picture of `resource` at `device_size` device pixels: the one rendered
// for `language` when the program was built, or else drawn now from
// `document` (the resource itself when empty).
QImage PictureAt(const QString& resource, QSize device_size, const QString& language = {},
                 const QByteArray& document = {});

// A window icon drawn from the picture at each of `sides` pixels.
QIcon PictureIcon(const QString& resource, std::initializer_list<int> sides = {16, 32, 64});

// The whole number of device pixels per logical pixel to draw pictures at on
// a display with this ratio: 1 at 1.0, 2 at 1.25 to 2.0, and so on.
int PictureScale(double device_pixel_ratio);

// The introduction's picture, the document `svg`, with its texts given by
// `translate` (the program's text for a Portuguese source text, or an empty
// text to keep that).
QByteArray IntroDocument(QByteArray svg, const std::function<QString(const char*)>& translate);

// Qt reads its own icons (PNG files, built in) with an image reader that
// first asks every image format plugin installed whether it reads the file,
// and so loads them all: the SVG one, and with it the SVG library. The
// program's pictures need none of them. From this call on, no plugin folder
// is searched until a picture not rendered beforehand is drawn from its
// document, which puts the folders back. Called once the application object
// exists, when the display's plugins are loaded.
void KeepPluginsOutUntilNeeded();
