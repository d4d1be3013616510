#pragma once

#include <QDialog>
#include <QLabel>

class QPushButton;

// A label that reports a click of the left mouse button.
class ClickLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ClickLabel(QWidget* parent = nullptr);

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

// AboutBox: the about box's window and controls. A fixed dialog frame without
// window buttons, 5340 x 2985 twips, in the "System" face.
class AboutForm : public QDialog {
  Q_OBJECT

 public:
  explicit AboutForm(QWidget* parent = nullptr);

  static constexpr double kDesignedLeft = 1620;
  static constexpr double kDesignedTop = 1875;
  static constexpr double kWidth = 5340;
  static constexpr double kHeight = 2985;

  // Outer rectangle's corner, in twips, relative to the screen.
  double Left() const { return left_; }
  double Top() const { return top_; }
  void SetLeft(double twips);
  void SetTop(double twips);
  // 0 normal, 1 minimised, 2 maximised.
  int WindowState() const;
  void SetWindowState(int state);

  QPushButton& Cmd_OK() { return *Cmd_OK_; }
  ClickLabel& Lbl_autor1() { return *Lbl_autor1_; }
  ClickLabel& Lbl_autor2() { return *Lbl_autor2_; }

  // The captions of the two author labels; a name longer than its label's
  // designed box keeps the left edge and widens the label.
  void SetAuthorNames(const QString& first, const QString& second);

 protected:
  QPushButton* Cmd_OK_;
  QLabel* Zur_izorizo_;
  QLabel* Lbl_Version_;
  ClickLabel* Lbl_autor1_;
  ClickLabel* Lbl_autor2_;
  QLabel* Label2_;
  QLabel* Label3_;
  QLabel* Label1_;
  QLabel* Label4_;
  QLabel* Pic_ApplicationIcon_;

 private:
  double left_ = kDesignedLeft;
  double top_ = kDesignedTop;
};
