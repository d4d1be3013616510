#pragma once

#include <QElapsedTimer>
#include <QFont>
#include <QHash>
#include <QMainWindow>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "core/RotationPace.h"
#include "core/State.h"
#include "ui/CommandBar.h"
#include "views/ViewHost.h"

class MenuTree;
class Program;
class QAction;
class QMdiArea;
class QTimer;
class ChangeReporter;

// mdicir: the multiple-document frame with the menu bar, the command bar
// Picture1 with its eleven buttons and the hint panel Panel3D1, the rotation
// timer Timer1 and the three views. Every menu item and button runs the
// handler named after it (the handlers are in Commands.cpp).
class MainWindow : public QMainWindow, public ViewHost {
  Q_OBJECT

 public:
  explicit MainWindow(Program& program, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Runs once, when the start-up shows the frame: names the help file,
  // maximises the frame and lays out and draws the three views.
  void MDIForm_Load();
  // Steps 3 to 9 of the loading: the first layout of the views at the frame's
  // present size under the busy pointer, with LayoutBusy set, then the first
  // drawing through UpdateAngle.
  void LoadLayout();
  // The loading's layout once more, for a frame whose size changed after the
  // loading (a desktop that completes the maximisation later, a test that
  // wants a fixed size): LayoutBusy stays clear, so that each view clears and
  // redraws itself at its new size, then UpdateAngle.
  void RedoLoadLayout();
  // Every close request ends here: shows the quit confirmation unless it is
  // open, and always cancels.
  void MDIForm_QueryUnload(bool& cancel);
  void Timer1_Timer();
  // Runs Timer1 while AutoRotate is 1 and stops it otherwise; called wherever
  // AutoRotate may have changed.
  void FollowRotation();
  // The home layout: circle view on the left two thirds, values view above
  // and graph view below on the right third, with their coordinate systems.
  // Creates the views the first time.
  void ArrangeViews();

  // The lesson's lock: disables (or enables again) the five menus, the angle
  // item and the eleven buttons.
  void SetLessonLock(bool locked);

  // Controls by their names, for the lesson and for tests.
  QAction* Action(std::string_view control_name) const;
  CommandBar& Picture1() const { return *Picture1_; }
  StatusPanel& Panel3D1() const;
  PictureButton* Button(int n) const;  // Command3D<n>, n = 1 .. 11
  QTimer& Timer1() const { return *Timer1_; }
  // Whether a new angle caption still waits for the menu bar's next refresh.
  bool CaptionPending() const { return caption_due_; }
  // Brings everything that changed to the screen now, in one paint: the
  // values printed for the last state, the angle caption and each view's
  // changed tiles. The frame clock runs it once per screen refresh.
  void ShowFrame();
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
  void ViewsRedrawn() override;
  void RequestFrame() override;

 signals:
  // A frame reached the screen: the caption and the views now show the same
  // state. What assistive technology is told of the rotation may follow it.
  void FrameShown();

 public:
  // Menu items.
  void max_Click();
  void min_Click();
  void close_Click();
  void ch_sen_Click();
  void ch_cos_Click();
  void ch_tan_Click();
  void ch_cotan_Click();
  void ch_qua_Click();
  void comma_Click();
  void sh_cir_Click();
  void sh_gra_Click();
  void sh_val_Click();
  void mais1_Click();
  void mais10_Click();
  void mais90_Click();
  void min1_Click();
  void min10_Click();
  void min90_Click();
  void pa0_Click();
  void pa180_Click();
  void ango_Click();
  void demo_Click();
  void tutor_Click();
  void ajuda_Click();
  void about_Click();
  void autor1_Click();
  void autor2_Click();

  // Command-bar buttons.
  void Command3D11_Click();

  // Hints of the bar's background and of the hint panel; each button's hint
  // is in the table of the bar's commands (Commands.cpp).
  void Picture1_MouseMove();
  void Panel3D1_MouseMove();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ConnectCommands();
  void ConnectMenuItems();
  // The command bar's buttons, from the table of its commands.
  void AddBarButtons();
  // Has the reporter follow the three views' descriptions, once they exist.
  void WatchViews();
  void StepBy(int degrees);
  void SetAngleTo(int degrees);
  void ToggleShown(int function);
  void RequestHelp();
  void FinishMaximising();
  // The views laid out over the frame's client area, the values view's
  // scale set and everything drawn through UpdateAngle, under the busy
  // pointer; LayoutBusy is set meanwhile on the first layout only.
  void LayOutViews(bool first);
  // The caption's width to a fraction of a pixel: the bar centres the text
  // in its place, so two captions laid out alike are as wide as that.
  // Measured once per caption and font: measuring shapes the text anew.
  qreal CaptionWidth();
  void ShowAngleCaption();

  // The clock of a rotation asked in degrees per second, in microseconds.
  qint64 RotationClock() const;
  void StartNextRotationTick();

  Program& program_;
  QMdiArea* area_;
  CommandBar* Picture1_;
  QTimer* Timer1_;
  // The pace of a speed asked on the command line; none: a degree a tick.
  std::optional<RotationPace> pace_;
  QElapsedTimer rotation_clock_;
  qint64 next_tick_ = 0;  // when the tick set last was due, on rotation_clock_
  std::unique_ptr<MenuTree> menus_;
  QAction* angolo_ = nullptr;
  std::array<QAction*, 5> checks_{};  // ch_qua, ch_sen, ch_cos, ch_tan, ch_cotan
  // "Ângulo = " captions of the angles -360 .. 360, made once.
  std::array<QString, kMaxAngle - kMinAngle + 1> angle_captions_;
  // The one clock of what the frame shows: the caption (the menu bar lays
  // its items out again at most this often, not on every change of it), the
  // values and the views' repaints share each tick, so that they never show
  // different angles.
  QTimer* frame_clock_ = nullptr;
  int frame_interval_ = 16;   // milliseconds
  QElapsedTimer last_frame_;  // since the last frame was shown
  bool caption_due_ = false;
  bool showing_frame_ = false;
  bool setting_caption_ = false;
  // What a screen reader is told of the angle item, the check marks and the views.
  ChangeReporter* reporter_ = nullptr;
  bool watching_views_ = false;
  // Width of the caption the menu bar last laid its items out for.
  qreal laid_out_caption_width_ = -1;
  // The captions measured, in the menu bar's font of caption_widths_font_,
  // by their texts with every digit a 0 when that font's digits are alike.
  QHash<QString, qreal> caption_widths_;
  QFont caption_widths_font_;
  bool caption_digits_known_ = false;
  bool caption_digits_alike_ = false;

  // While the desktop may still be maximising the frame after the loading.
  bool settling_ = false;
  bool settle_posted_ = false;
  QSize laid_out_size_;
};
