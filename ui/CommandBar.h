#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QString>
#include <QWidget>
#include <vector>

// The command bar of the main window and its controls, drawn the way the
// program's 3-D push buttons and status panel look: light grey faces, white
// and dark grey bevels, black pictures. Sizes and places are in twips.

inline constexpr QRgb kBarGrey = qRgb(192, 192, 192);

// A push button that shows one 19 x 17 picture and no text: raised, pushed in
// while held down, with a greyed picture while disabled. It reports every
// movement of the pointer over it, not only those with a button held.
class PictureButton : public QAbstractButton {
  Q_OBJECT

 public:
  explicit PictureButton(const QString& picture_resource, QWidget* parent = nullptr);

  // The size of the pictures, in logical pixels.
  static constexpr QSize kPictureSize{19, 17};

  QSize sizeHint() const override;
  // The picture as drawn at the current display scale (null when missing).
  const QImage& Picture() const { return picture_; }

 signals:
  void MouseMoved();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void RenderPictures();

  QString resource_;
  int scale_ = 0;
  QImage picture_;
  QImage greyed_;
};

// A sunken status field with a one-line, left-aligned caption.
class StatusPanel : public QWidget {
  Q_OBJECT

 public:
  explicit StatusPanel(QWidget* parent = nullptr);

  const QString& Caption() const { return caption_; }
  void SetCaption(const QString& text);

 signals:
  void MouseMoved();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;

 private:
  QString caption_;
};

// What the bar shows of one of its buttons: the control name, the left edge
// of its place in twips from the bar's inner edge (every button is 405 x 375
// twips, 30 twips from the top), the resource of its picture, and its hint,
// which a screen reader says as the button's name without the leading blank.
// A hint as a screen reader says it, as the button's name: without the
// leading blank, the degree sign read as a word ("Mais 10 graus").
QString SpokenHint(const QString& hint);

struct BarButton {
  const char* name;
  int left;
  const char* picture;
  const char* hint;
};

// Picture1: the bar along the top of the frame, 465 twips high, holding the
// buttons Command3D1 .. Command3D11, which the frame adds from its table of
// commands, and the hint panel Panel3D1 at their places. Reports pointer
// movements over its own background.
class CommandBar : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kButtonCount = 11;

  explicit CommandBar(QWidget* parent = nullptr);

  // Puts the next button on the bar: Command3D1 first, then Command3D2, ...
  PictureButton* AddButton(const BarButton& button);
  // Command3D<n> for n = 1 .. the buttons added; null for any other n.
  PictureButton* Button(int n) const;
  StatusPanel& Panel3D1() const { return *panel_; }

 signals:
  void MouseMoved();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // Tab from a button goes on to the next button, or into a view's drawing
  // surface (not its frame).
  bool focusNextPrevChild(bool next) override;

 private:
  void PlaceControls();

  std::vector<PictureButton*> buttons_;
  std::vector<int> lefts_;
  StatusPanel* panel_;
};
