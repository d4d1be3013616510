#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// confirmar: the quit confirmation's window and controls. A fixed dialog frame
// without window buttons; geometry in twips. Neither button is the default or
// the cancel button: Escape does nothing, and Enter only presses the button
// that has the focus ("Cancelar" when the dialog opens). The window closes only
// through Finish(), which its buttons' handlers call; a close request from the
// desktop (a close box drawn all the same) presses "Cancelar".
class ConfirmForm : public QDialog {
  Q_OBJECT

 public:
  explicit ConfirmForm(QWidget* parent = nullptr);

  static constexpr double kWidth = 4395;
  static constexpr double kHeight = 1440;

  // Outer rectangle, in twips, relative to the screen.
  double Left() const;
  double Top() const;
  double Width() const { return kWidth; }
  double Height() const { return kHeight; }
  void SetLeft(double twips);
  void SetTop(double twips);
  // 0 normal, 1 minimised, 2 maximised.
  void SetWindowState(int state);

  QPushButton& Command1() { return *Command1_; }
  QPushButton& Command2() { return *Command2_; }

 protected:
  // Closes the window and ends its modal run.
  void Finish();

  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

  QPushButton* Command1_;
  QPushButton* Command2_;
  QLabel* Label1_;
  QLabel* Picture1_;

 private:
  double left_ = 1740;
  double top_ = 2685;
  bool finishing_ = false;
};
