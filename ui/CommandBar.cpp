#include "ui/CommandBar.h"
#include "ui/Language.h"

#include <QAccessible>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/Accessibility.h"
#include "ui/DesktopFont.h"
#include "ui/Pictures.h"
#include "ui/Twips.h"
#include "ui/ViewWindow.h"

namespace {

const QColor kFace(kBarGrey);
const QColor kLight(255, 255, 255);
const QColor kShadow(128, 128, 128);
const QColor kDark(0, 0, 0);

// Frame of the bar's own border (a sunken double line), in pixels.
constexpr int kBarBorder = 2;

struct Place {
  int left, top, width, height;  // twips, inside the bar's border
};

// Every button's top edge and size.
constexpr int kButtonTop = 30;
constexpr int kButtonWidth = 405;
constexpr int kButtonHeight = 375;
constexpr Place kPanelPlace{5130, 30, 1815, 375};
constexpr double kBarHeightTwips = 465;

// Horizontal and vertical runs of one pixel, so that bevels stay one device
// pixel per logical pixel wide whatever the pen.
void HLine(QPainter& p, int x1, int x2, int y, const QColor& c) {
  p.fillRect(QRect(x1, y, x2 - x1 + 1, 1), c);
}
void VLine(QPainter& p, int x, int y1, int y2, const QColor& c) {
  p.fillRect(QRect(x, y1, 1, y2 - y1 + 1), c);
}

// One pixel of shadow above and left, of light below and right.
void SunkenEdge(QPainter& p, int w, int h) {
  HLine(p, 0, w - 1, 0, kShadow);
  VLine(p, 0, 0, h - 1, kShadow);
  HLine(p, 0, w - 1, h - 1, kLight);
  VLine(p, w - 1, 0, h - 1, kLight);
}

// The greyed form of a black-on-grey picture: each dark pixel becomes dark
// grey with a white copy one logical pixel down and to the right.
QImage Greyed(const QImage& picture, int scale) {
  if (picture.isNull()) return {};
  const QImage src = picture.convertToFormat(QImage::Format_ARGB32);
  QImage out = src.copy();
  const int w = src.width();
  const int h = src.height();
  auto dark = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h) return false;
    const QRgb c = src.pixel(x, y);
    return qAlpha(c) > 127 && qGray(c) < 64;
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (dark(x, y))
        out.setPixel(x, y, kShadow.rgb());
      else if (dark(x - scale, y - scale))
        out.setPixel(x, y, kLight.rgb());
    }
  }
  out.setDevicePixelRatio(picture.devicePixelRatio());
  return out;
}

}  // namespace

// ---------------------------------------------------------------------------

PictureButton::PictureButton(const QString& picture_resource, QWidget* parent)
    : QAbstractButton(parent), resource_(picture_resource) {
  setMouseTracking(true);
  // Reached with Tab; a click leaves the focus in the view.
  setFocusPolicy(Qt::TabFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  RenderPictures();
}

QSize PictureButton::sizeHint() const {
  return {TwipsToPixelsX(kButtonWidth, this), TwipsToPixelsY(kButtonHeight, this)};
}

void PictureButton::RenderPictures() {
  const int scale = PictureScale(devicePixelRatioF());
  if (scale == scale_ && !picture_.isNull()) return;
  scale_ = scale;
  picture_ = RenderPicture(resource_, kPictureSize, scale);
  greyed_ = Greyed(picture_, scale);
}

void PictureButton::paintEvent(QPaintEvent*) {
  RenderPictures();
  QPainter p(this);
  const int w = width();
  const int h = height();
  p.fillRect(rect(), kFace);
  // Black outline, then the bevel: two pixels raised, one pixel sunken when down.
  HLine(p, 0, w - 1, 0, kDark);
  HLine(p, 0, w - 1, h - 1, kDark);
  VLine(p, 0, 0, h - 1, kDark);
  VLine(p, w - 1, 0, h - 1, kDark);
  const bool down = isDown();
  if (down) {
    HLine(p, 1, w - 2, 1, kShadow);
    VLine(p, 1, 1, h - 2, kShadow);
  } else {
    for (int i = 1; i <= 2; ++i) {
      HLine(p, i, w - 1 - i, i, kLight);
      VLine(p, i, i, h - 1 - i, kLight);
      HLine(p, i, w - 1 - i, h - 1 - i, kShadow);
      VLine(p, w - 1 - i, i, h - 1 - i, kShadow);
    }
  }
  const QImage& image = isEnabled() ? picture_ : greyed_;
  if (!image.isNull()) {
    const int x = (w - kPictureSize.width()) / 2 + (down ? 1 : 0);
    const int y = (h - kPictureSize.height()) / 2 + (down ? 1 : 0);
    p.drawImage(QRect(QPoint(x, y), kPictureSize), image);
  }
}

void PictureButton::mouseMoveEvent(QMouseEvent* event) {
  emit MouseMoved();
  QAbstractButton::mouseMoveEvent(event);
  // The movement is this button's: the bar underneath must not see it too.
  event->accept();
}

void PictureButton::enterEvent(QEnterEvent* event) {
  emit MouseMoved();
  QAbstractButton::enterEvent(event);
}

void PictureButton::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ScreenChangeInternal || event->type() == QEvent::EnabledChange)
    update();
  QAbstractButton::changeEvent(event);
}

// ---------------------------------------------------------------------------

StatusPanel::StatusPanel(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFont(DesktopFont(8.25));
}

void StatusPanel::SetCaption(const QString& text) {
  if (text == caption_) return;
  caption_ = text;
  update();
  if (QAccessible::isActive()) {
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
  }
}

void StatusPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int w = width();
  const int h = height();
  p.fillRect(rect(), kFace);
  // One pixel sunken.
  SunkenEdge(p, w, h);
  p.setPen(kDark);
  p.setClipRect(rect().adjusted(2, 1, -2, -1));
  p.drawText(rect().adjusted(3, 1, -2, -1), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
             caption_);
}

void StatusPanel::mouseMoveEvent(QMouseEvent* event) {
  emit MouseMoved();
  event->accept();
}

void StatusPanel::enterEvent(QEnterEvent* event) {
  emit MouseMoved();
  QWidget::enterEvent(event);
}

// ---------------------------------------------------------------------------

QString SpokenHint(const QString& hint) {
  QString spoken = hint.trimmed();
  // A degree sign after the number is read as the word: "Mais 10°" reads
  // "Mais 10 graus", "Mais 1°" "Mais 1 grau".
  if (spoken.endsWith(QChar(0x00B0))) {
    spoken.chop(1);
    const bool one = spoken.endsWith(QLatin1String(" 1"));
    spoken = (one ? Tr(QT_TRANSLATE_NOOP("Orbela", "%1 grau"))
                  : Tr(QT_TRANSLATE_NOOP("Orbela", "%1 graus")))
                 .arg(spoken);
  }
  return spoken;
}

CommandBar::CommandBar(QWidget* parent) : QWidget(parent), panel_(new StatusPanel(this)) {
  InstallAccessibility();
  setObjectName("Picture1");
  setAccessibleName(Tr(QT_TRANSLATE_NOOP("Orbela", "Comando")));
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  panel_->setObjectName("Panel3D1");
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  PlaceControls();
}

PictureButton* CommandBar::AddButton(const BarButton& b) {
  auto* button = new PictureButton(QString::fromLatin1(b.picture), this);
  button->setObjectName(QString::fromLatin1(b.name));
  button->setAccessibleName(SpokenHint(Tr(b.hint)));
  buttons_.push_back(button);
  lefts_.push_back(b.left);
  PlaceControls();
  return button;
}

PictureButton* CommandBar::Button(int n) const {
  if (n < 1 || n > static_cast<int>(buttons_.size())) return nullptr;
  return buttons_[static_cast<std::size_t>(n - 1)];
}

void CommandBar::PlaceControls() {
  setFixedHeight(TwipsToPixelsY(kBarHeightTwips, this));
  auto place = [this](QWidget* w, const Place& at) {
    w->setGeometry(kBarBorder + TwipsToPixelsX(at.left, this),
                   kBarBorder + TwipsToPixelsY(at.top, this), TwipsToPixelsX(at.width, this),
                   TwipsToPixelsY(at.height, this));
  };
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    place(buttons_[i], {lefts_[i], kButtonTop, kButtonWidth, kButtonHeight});
  place(panel_, kPanelPlace);
}

void CommandBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int w = width();
  const int h = height();
  p.fillRect(rect(), kFace);
  // The picture box's sunken double border.
  SunkenEdge(p, w, h);
  HLine(p, 1, w - 2, 1, kDark);
  VLine(p, 1, 1, h - 2, kDark);
}

void CommandBar::mouseMoveEvent(QMouseEvent* event) {
  emit MouseMoved();
  event->accept();
}

void CommandBar::enterEvent(QEnterEvent* event) {
  emit MouseMoved();
  QWidget::enterEvent(event);
}

void CommandBar::showEvent(QShowEvent* event) {
  // The screen may have changed since construction.
  PlaceControls();
  QWidget::showEvent(event);
}

bool CommandBar::focusNextPrevChild(bool next) {
  return MoveTabFocus(window()->focusWidget(), next) || QWidget::focusNextPrevChild(next);
}
