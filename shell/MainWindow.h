#pragma once

#include <QMainWindow>
#include <array>

#include "views/ViewHost.h"

class QAction;
class QLabel;
class QMdiArea;
class QTimer;
class Program;

// mdicir: the multiple-document frame with the menu bar, the command bar, the
// hint panel, the rotation timer and the three views.
class MainWindow : public QMainWindow, public ViewHost {
  Q_OBJECT

 public:
  explicit MainWindow(Program& program, QWidget* parent = nullptr);
  ~MainWindow() override;

  void MDIForm_Load();
  void MDIForm_QueryUnload(bool& cancel);
  void Timer1_Timer();
  void ArrangeViews();

  QMdiArea* Area() const { return area_; }

  // ViewHost
  void SetHint(std::string_view text) override;
  double InnerWidth() const override;
  double InnerHeight() const override;
  void InvertCheck(int item) override;
  void SetCheck(int item, bool checked) override;
  bool IsChecked(int item) const override;
  void SetAngleCaption(int16_t angle) override;
  void ShowConfirmation() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  Program& program_;
  QMdiArea* area_;
  QWidget* Picture1_;
  QLabel* Panel3D1_;
  QTimer* Timer1_;
  QAction* angolo_;
  std::array<QAction*, 5> checks_{};
};
