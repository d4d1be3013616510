#pragma once

#include <QImage>
#include <QWidget>

class QTimer;

// introduction: the borderless picture window shown while the program gets
// ready. Geometry is in twips (the window has no frame, so the outer rectangle
// is the client area), relative to the screen. Timer1 is a single-shot timer
// of 2000 ms, running from the moment the window is created.
//
// The desktop sees a splash window with no taskbar button. It has no close
// box, and a close request from the desktop (a taskbar's Close, wmctrl -c)
// does nothing: the window closes only through Unload, when the program is
// ready.
class IntroForm : public QWidget {
  Q_OBJECT

 public:
  explicit IntroForm(QWidget* parent = nullptr);

  // Designed geometry, in twips.
  static constexpr double kDesignedLeft = 1500;
  static constexpr double kDesignedTop = 1860;
  static constexpr double kDesignedWidth = 4500;
  static constexpr double kDesignedHeight = 3000;
  static constexpr int kTimerInterval = 2000;

  // The last geometry set, in twips (the window itself is placed at the
  // nearest pixels).
  double Left() const { return left_; }
  double Top() const { return top_; }
  double Width() const { return width_; }
  double Height() const { return height_; }
  void SetLeft(double twips);
  void SetTop(double twips);
  void SetWidth(double twips);
  void SetHeight(double twips);

  // 0 normal, 1 minimised, 2 maximised.
  int WindowState() const;
  void SetWindowState(int state);

  QTimer& Timer1() { return *Timer1_; }

  // The picture shown, as an SVG document whose texts are in the user's
  // language.
  static QByteArray PictureDocument();

  // Closes the window for good.
  void Unload();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

  QTimer* Timer1_;

 private:
  void Place();

  // The picture at the window's size in device pixels: rendered when the
  // program was built, or drawn from its document for other sizes.
  const QImage& Picture();

  QImage picture_;
  double left_ = kDesignedLeft;
  double top_ = kDesignedTop;
  double width_ = kDesignedWidth;
  double height_ = kDesignedHeight;
  bool unloading_ = false;
};
