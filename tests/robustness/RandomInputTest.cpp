// The whole program driven by a seeded stream of user events: keys, clicks and
// mouse moves in the three views, every menu item and button, rotation ticks,
// view and frame sizes from nothing to huge, window states, the change-angle
// box and the lesson answered with hostile texts, the quit confirmation always
// cancelled. After every event the program's state must be consistent and the
// circle, graph and values views must look exactly like a fresh drawing of that
// state: the whole graph (curves, axes, legend, markers) unless the graph was
// activated since the last redraw, when it shows its curves alone; the values
// as the last redraw printed them, unless the view was minimised then or has
// been resized since.
//
//   ORBELA_SEED=n      run only that seed (otherwise a fixed list and one new seed)
//   ORBELA_EVENTS=n    events per seed
//   ORBELA_SECONDS=n   stop each seed's run after n seconds (it always stops
//                      within half of Qt Test's watchdog, QTEST_FUNCTION_TIMEOUT)
//   ORBELA_REPLAY=...  replay an event list printed by a failing run

#include <unistd.h>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Redraw.h"
#include "core/State.h"
#include "shell/AboutBox.h"
#include "shell/ConfirmDialog.h"
#include "shell/MainWindow.h"
#include "support/Pixels.h"
#include "support/ProgramFixture.h"
#include "ui/HelpViewer.h"
#include "views/CircleView.h"
#include "views/GraphView.h"
#include "views/Program.h"
#include "views/ValuesView.h"

namespace {

constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 480;
constexpr uint64_t kFixedSeeds[] = {1, 2, 3, 20240607};
constexpr int kDefaultEvents = 300;  // tools/ci-robustness.sh asks for more

// --- events -------------------------------------------------------------------

enum Kind : int {
  kKey,
  kClick,
  kMove,
  kMenu,
  kButton,
  kTick,
  kResizeView,
  kViewState,
  kActivate,
  kFrameSize,
  kFrameClose,
  kLesson,
  kKindCount
};

const char* const kKindNames[kKindCount] = {"key",      "click", "move",        "menu",
                                            "button",   "tick",  "resize",      "state",
                                            "activate", "frame", "frame-close", "lesson"};

// One user event: a kind and three small numbers whose meaning depends on it.
struct Event {
  int kind = 0;
  int a = 0;
  int b = 0;
  int c = 0;
};

std::string Format(const std::vector<Event>& events) {
  std::string out;
  for (const Event& e : events) {
    if (!out.empty()) out += ',';
    out += std::to_string(e.kind) + '.' + std::to_string(e.a) + '.' + std::to_string(e.b) + '.' +
           std::to_string(e.c);
  }
  return out;
}

std::vector<Event> Parse(const std::string& text) {
  std::vector<Event> events;
  std::istringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    Event e;
    char d1 = 0, d2 = 0, d3 = 0;
    std::istringstream one(item);
    if (one >> e.kind >> d1 >> e.a >> d2 >> e.b >> d3 >> e.c && e.kind >= 0 && e.kind < kKindCount)
      events.push_back(e);
  }
  return events;
}

// The menu items a user can choose (the lesson item is hidden and disabled).
const char* const kMenuItems[] = {
    "max",    "min",    "close",  "ch_sen", "ch_cos", "ch_tan", "ch_cotan", "ch_qua", "comma",
    "sh_cir", "sh_gra", "sh_val", "mais1",  "mais10", "mais90", "min1",     "min10",  "min90",
    "pa0",    "pa180",  "ango",   "demo",   "ajuda",  "about",  "autor1",   "autor2", "angolo"};
constexpr int kMenuItemCount = static_cast<int>(std::size(kMenuItems));

// The keys of the views' commands first, then others.
const int kKeys[] = {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End,    Qt::Key_Home,
                     Qt::Key_Left,   Qt::Key_Up,       Qt::Key_Right,  Qt::Key_Down,
                     Qt::Key_C,      Qt::Key_O,        Qt::Key_S,      Qt::Key_T,
                     Qt::Key_F2,     Qt::Key_F3,       Qt::Key_A,      Qt::Key_Z,
                     Qt::Key_Q,      Qt::Key_X,        Qt::Key_F1,     Qt::Key_F4,
                     Qt::Key_F5,     Qt::Key_F12,      Qt::Key_Escape, Qt::Key_Return,
                     Qt::Key_Space,  Qt::Key_Tab,      Qt::Key_0,      Qt::Key_9,
                     Qt::Key_Delete, Qt::Key_Insert,   Qt::Key_Shift,  Qt::Key_Control,
                     Qt::Key_Alt,    Qt::Key_Minus,    Qt::Key_Plus,   Qt::Key_Backspace};
constexpr int kKeyCount = static_cast<int>(std::size(kKeys));
constexpr int kCommandKeyCount = 14;

// Texts typed into the boxes: the hostile ones, then random bytes.
std::string Answer(int which, int seed) {
  switch (which % 24) {
    case 0:
      return "";
    case 1:
      return std::string(1 << 20, '7');
    case 2:
      return "1e999999";
    case 3:
      return "-0";
    case 4:
      return std::string(
          "1\0"
          "80",
          4);
    case 5:
      return "\xff\xfe\x80\xc3";
    case 6:
      return "360.0000001";
    case 7:
      return "-360.0000001";
    case 8:
      return "360";
    case 9:
      return "-360";
    case 10:
      return "  -12.5";
    case 11:
      return "45";
    case 12:
      return "abc";
    case 13:
      return "1e-999999";
    case 14:
      return "-";
    case 15:
      return "1d2";
    case 16:
      return "&H10";
    case 17:
      return std::string(400, '9') + ".5";
    case 18:
      return "\t\r\n 3 0";
    case 19:
      return "225";
    case 20:
      return "-8955";
    case 21:
      return "0." + std::string(5000, '0') + "1";
    default: {
      std::mt19937 random(static_cast<uint32_t>(seed));
      std::string text(random() % 40, ' ');
      for (char& ch : text)
        ch = static_cast<char>(random() % 256);
      return text;
    }
  }
}

// A stream of events for a seed. Huge view sizes are short-lived: a few
// events later the view gets an ordinary size again.
std::vector<Event> Generate(uint64_t seed, int count) {
  std::mt19937_64 random(seed);
  auto below = [&](int n) { return static_cast<int>(random() % static_cast<uint64_t>(n)); };
  std::vector<Event> events;
  events.reserve(static_cast<size_t>(count));
  int restore_in = -1;
  int restore_view = 0;
  while (static_cast<int>(events.size()) < count) {
    if (restore_in == 0) {
      events.push_back({kResizeView, restore_view, 300 + below(200), 5});
      restore_in = -1;
      continue;
    }
    if (restore_in > 0) --restore_in;
    Event e;
    const int roll = below(1000);
    if (roll < 230)
      e.kind = kKey;
    else if (roll < 400)
      e.kind = kClick;
    else if (roll < 430)
      e.kind = kMove;
    else if (roll < 600)
      e.kind = kMenu;
    else if (roll < 700)
      e.kind = kButton;
    else if (roll < 800)
      e.kind = kTick;
    else if (roll < 860)
      e.kind = kResizeView;
    else if (roll < 920)
      e.kind = kViewState;
    else if (roll < 950)
      e.kind = kActivate;
    else if (roll < 975)
      e.kind = kFrameSize;
    else if (roll < 990)
      e.kind = kFrameClose;
    else
      e.kind = kLesson;
    e.a = below(1 << 16);
    e.b = below(1 << 16);
    e.c = below(1 << 16);
    if (e.kind == kResizeView && e.c % 50 == 0 && restore_in < 0) {
      restore_in = 1 + below(3);
      restore_view = e.a;
    }
    events.push_back(e);
  }
  return events;
}

// --- the program under test ---------------------------------------------------

// Gives `fresh` a client of the same size as `like`'s, as a user would by
// resizing its border; false when the window manager's limits refuse it.
bool MatchClient(ViewWindow& fresh, const ViewWindow& like) {
  const QSize want = like.Surface().size();
  // A maximised view has no border, and the graph's legend follows the
  // window's outer size: maximise the fresh one too, in an area of the size.
  const bool maximised = like.WindowState() == kMaximised;
  if (maximised) {
    if (QMdiArea* area = fresh.mdiArea(); area && like.mdiArea()) {
      if (area->size() != like.mdiArea()->size()) area->resize(like.mdiArea()->size());
    }
    if (fresh.WindowState() != kMaximised) fresh.showMaximized();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return fresh.Surface().size() == want && fresh.size() == like.size();
  }
  if (fresh.WindowState() != kNormal) fresh.showNormal();
  for (int attempt = 0; attempt < 3 && fresh.Surface().size() != want; ++attempt) {
    fresh.resize(want + fresh.size() - fresh.Surface().size());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  }
  return fresh.Surface().size() == want;
}

// Copies a view's coordinate system.
void CopyScale(DrawWindow& to, const DrawWindow& from) {
  to.SetScaleLeft(from.ScaleLeft());
  to.SetScaleTop(from.ScaleTop());
  to.SetScaleWidth(from.ScaleWidth());
  to.SetScaleHeight(from.ScaleHeight());
}

// The frame as the views see it, passed through, noting when the redraw
// chain has run.
class RedrawSpy : public ViewHost {
 public:
  explicit RedrawSpy(ViewHost& frame) : frame_(frame) {}
  void SetHint(std::string_view text) override { frame_.SetHint(text); }
  double InnerWidth() const override { return frame_.InnerWidth(); }
  double InnerHeight() const override { return frame_.InnerHeight(); }
  void InvertCheck(int item) override { frame_.InvertCheck(item); }
  void SetCheck(int item, bool checked) override { frame_.SetCheck(item, checked); }
  bool IsChecked(int item) const override { return frame_.IsChecked(item); }
  void SetAngleCaption(int16_t angle) override { frame_.SetAngleCaption(angle); }
  void ShowConfirmation() override { frame_.ShowConfirmation(); }
  void ViewsRedrawn() override {
    frame_.ViewsRedrawn();
    if (on_redrawn) on_redrawn();
  }
  std::function<void()> on_redrawn;

 private:
  ViewHost& frame_;
};

// The program, with its own rotation timer stopped (ticks come from the
// events, so that a run replays exactly), modal windows closed as soon as
// they open, and a second pair of views on which fresh drawings are made.
class Session {
 public:
  explicit Session(std::optional<QSizeF> screen_twips = std::nullopt) : help_keys_(fx_.platform) {
    if (screen_twips) fx_.platform.screen_twips = *screen_twips;
    // The rotation command starts the timer again; its ticks must not arrive.
    fx_.frame->Timer1().stop();
    fx_.frame->Timer1().blockSignals(true);
    qApp->installEventFilter(&help_keys_);
    // Answers every modal window: the confirmation and the about box are
    // cancelled or acknowledged, anything else is rejected.
    closer_.setInterval(0);
    QObject::connect(&closer_, &QTimer::timeout, [this] { CloseModal(); });
    closer_.start();

    // What the views last drew whole: the redraw chain draws the graph's
    // axes, legend and markers and prints the values (unless the values view
    // is minimised); an activation of the graph plots its curves alone, a
    // resize of the values view leaves its text as the chain printed it at
    // the earlier size.
    fx_.program.host = &spy_;
    spy_.on_redrawn = [this] {
      graph_curves_alone_ = false;
      // A minimised view prints nothing.
      values_stale_ = !fx_.program.state.ValuesShown;
    };
    QObject::connect(fx_.program.F_graf, &QMdiSubWindow::windowStateChanged,
                     [this](Qt::WindowStates old_state, Qt::WindowStates new_state) {
                       if (!(old_state & Qt::WindowActive) && (new_state & Qt::WindowActive))
                         graph_curves_alone_ = true;
                     });
    QObject::connect(&fx_.program.f_valores->Surface(), &DrawWindow::ClientResized,
                     [this] { values_stale_ = true; });

    fresh_program_.state = fx_.program.state;
    fresh_area_.resize(200, 200);
    fresh_area_.show();
    fresh_program_.state.LayoutBusy = true;
    fresh_circle_ = new CircleView(fresh_program_);
    fresh_graph_ = new GraphView(fresh_program_);
    fresh_values_ = new ValuesView(fresh_program_);
    fresh_area_.addSubWindow(fresh_circle_);
    fresh_area_.addSubWindow(fresh_graph_);
    fresh_area_.addSubWindow(fresh_values_);
    fresh_circle_->show();
    fresh_graph_->show();
    fresh_values_->show();
    QCoreApplication::processEvents();
  }

  ~Session() {
    if (fx_.program.host == &spy_) fx_.program.host = fx_.frame.get();
    closer_.stop();
    qApp->removeEventFilter(&help_keys_);
    if (HelpViewer* h = HelpViewer::Current()) delete h;
  }

  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  ProgramFixture& Fixture() { return fx_; }
  int ModalsClosed() const { return modals_closed_; }
  int Comparisons() const { return comparisons_; }
  int SkippedComparisons() const { return skipped_; }

  ViewWindow* View(int which) {
    Program& p = fx_.program;
    switch (which % 3) {
      case 0:
        return p.f_circel;
      case 1:
        return p.F_graf;
      default:
        return p.f_valores;
    }
  }

  void Apply(const Event& e) {
    FakePlatform& platform = fx_.platform;
    MainWindow& frame = *fx_.frame;
    platform.input_answers.clear();
    platform.question_answers.clear();
    if (e.kind == kMenu || e.kind == kLesson) platform.input_answers.push_back(Answer(e.b, e.c));
    ViewWindow* view = View(e.a);
    DrawWindow& surface = view->Surface();
    switch (e.kind) {
      case kKey: {
        if (!surface.isVisible()) break;
        const int key = e.b % 3 == 0 ? kKeys[e.b / 3 % kKeyCount] : kKeys[e.b % kCommandKeyCount];
        Qt::KeyboardModifiers mods;
        if (e.c & 1) mods |= Qt::ShiftModifier;
        if (e.c & 2) mods |= Qt::ControlModifier;
        if (e.c & 4) mods |= Qt::AltModifier;
        QTest::keyClick(&surface, static_cast<Qt::Key>(key), mods);
        break;
      }
      case kClick:
      case kMove: {
        if (!surface.isVisible()) break;
        const QPoint at = ClickPoint(surface, e.b, e.c);
        if (e.kind == kMove) {
          QTest::mouseMove(&surface, at);
          break;
        }
        const Qt::MouseButton button =
            e.c % 7 == 0 ? Qt::RightButton : (e.c % 11 == 0 ? Qt::MiddleButton : Qt::LeftButton);
        QTest::mouseClick(&surface, button, {}, at);
        break;
      }
      case kMenu:
        if (QAction* a = frame.Action(kMenuItems[e.a % kMenuItemCount])) a->trigger();
        // Nothing in a minimised frame can be reached until the user brings
        // it back from the task bar.
        if (frame.isMinimized()) {
          QCoreApplication::processEvents();
          frame.showNormal();
        }
        break;
      case kButton:
        frame.Button(1 + e.a % 11)->click();
        break;
      case kTick:
        for (int i = 0, n = 1 + e.b % 5; i < n; ++i)
          frame.Timer1_Timer();
        break;
      case kResizeView:
        view->resize(ViewSize(e.b, e.c));
        break;
      case kViewState:
        switch (e.b % 5) {
          case 0:
            view->showMinimized();
            break;
          case 1:
            view->showNormal();
            break;
          case 2:
            view->showMaximized();
            break;
          case 3:
            view->close();
            break;
          default:
            view->SetWindowState(e.c % 3);
            break;
        }
        break;
      case kActivate:
        frame.Area()->setActiveSubWindow(view);
        break;
      case kFrameSize:
        switch (e.b % 4) {
          case 0:
            frame.showNormal();
            frame.resize(kFrameWidth, kFrameHeight);
            break;
          case 1:
            frame.showNormal();
            frame.resize(1, 1);
            break;
          case 2:
            frame.showNormal();
            frame.resize(200 + e.c % 1400, 100 + (e.c >> 4) % 1100);
            break;
          default:
            frame.showNormal();
            break;
        }
        break;
      case kFrameClose:
        frame.close();
        break;
      case kLesson:
        platform.question_answers.push_back(e.b % 2 ? Dialogs::kYes : Dialogs::kNo);
        frame.tutor_Click();
        break;
      default:
        break;
    }
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (HelpViewer* h = HelpViewer::Current()) h->close();
    platform.input_answers.clear();
    platform.question_answers.clear();
  }

  // What is wrong with the program now; empty when nothing is.
  QString Check() {
    const Program& p = fx_.program;
    const State& s = p.state;
    MainWindow& frame = *fx_.frame;
    if (s.CurrentAngle < -360 || s.CurrentAngle > 360)
      return QStringLiteral("angle: CurrentAngle %1 out of -360..360").arg(s.CurrentAngle);
    for (int n = kSine; n <= kCotangent; ++n)
      if (frame.IsChecked(n) != ShowFlag(s, n))
        return QStringLiteral("check: function %1 checked %2, shown %3")
            .arg(n)
            .arg(frame.IsChecked(n))
            .arg(ShowFlag(s, n));
    if (frame.IsChecked(kQuadrantItem) != s.QuadrantMode)
      return QStringLiteral("check: ch_qua checked %1, QuadrantMode %2")
          .arg(frame.IsChecked(kQuadrantItem))
          .arg(s.QuadrantMode);
    const QString caption = frame.Action("angolo")->text();
    if (caption != QString::fromUtf8(AngleCaption(s.CurrentAngle)))
      return QStringLiteral("caption: \"%1\" for angle %2").arg(caption).arg(s.CurrentAngle);
    if (s.LayoutBusy) return QStringLiteral("layout: LayoutBusy left set");
    const struct {
      const char* name;
      bool shown;
      const ViewWindow* view;
    } flags[] = {{"CircleShown", s.CircleShown, p.f_circel},
                 {"GraphShown", s.GraphShown, p.F_graf},
                 {"ValuesShown", s.ValuesShown, p.f_valores}};
    for (const auto& f : flags) {
      const bool showing = f.view->isVisible() && f.view->WindowState() != kMinimised;
      if (f.shown != showing)
        return QStringLiteral("shown: %1 is %2, window state %3 visible %4")
            .arg(f.name)
            .arg(f.shown)
            .arg(f.view->WindowState())
            .arg(f.view->isVisible());
    }
    if (QWidget* modal = QApplication::activeModalWidget())
      return QStringLiteral("dialog: %1 left open").arg(modal->objectName());
    if (ConfirmDialog::IsOpen()) return QStringLiteral("dialog: the confirmation left open");
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<QDialog*>(w) && w->isVisible())
        return QStringLiteral("dialog: %1 left open").arg(w->metaObject()->className());
    if (s.CircleShown) {
      const QString diff = CompareCircle();
      if (!diff.isEmpty()) return QStringLiteral("circle: ") + diff;
    }
    if (s.GraphShown) {
      const QString diff = CompareGraph();
      if (!diff.isEmpty()) return QStringLiteral("graph: ") + diff;
    }
    if (s.ValuesShown) {
      const QString diff = CompareValues();
      if (!diff.isEmpty()) return QStringLiteral("values: ") + diff;
    }
    return {};
  }

 private:
  static QPoint ClickPoint(const DrawWindow& surface, int b, int c) {
    const int w = std::max(1, surface.width());
    const int h = std::max(1, surface.height());
    const double dpr = surface.DevicePixelRatio();
    const QPoint origin = surface.ToDevice(0, 0) / dpr;
    const int x = b % w;
    const int y = (b / 7 + c) % h;
    switch (c % 5) {
      case 0:
        return origin;  // the centre (the origin of the graph)
      case 1:
        return {x, origin.y()};  // on the horizontal axis
      case 2:
        return {origin.x(), y};  // on the vertical axis
      default:
        return {x, y};
    }
  }

  static QSize ViewSize(int b, int c) {
    switch (c % 50) {
      case 0:  // huge, briefly
        return {1500 + b % 1000, 1500 + (b >> 3) % 1000};
      case 1:
        return {0, 0};
      case 2:
        return {1, 1};
      case 3:
        return {1 + b % 3000, 1 + (b >> 5) % 40};
      case 4:
        return {1 + b % 40, 1 + (b >> 5) % 3000};
      default:
        return {20 + b % 600, 20 + (b >> 6) % 500};
    }
  }

  // Views beyond this many pixels (the frame made 8000 x 8000) are checked
  // for everything but their drawing, which would take too long.
  static bool TooBig(const ViewWindow& v) {
    return static_cast<qint64>(v.Surface().width()) * v.Surface().height() > 6'500'000;
  }

  void CloseModal() {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    ++modals_closed_;
    if (auto* confirm = qobject_cast<ConfirmDialog*>(modal)) {
      confirm->Command1().click();  // "Cancelar"
    } else if (auto* about = qobject_cast<AboutBox*>(modal)) {
      about->Cmd_OK().click();
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->reject();
    } else {
      modal->close();
    }
  }

  QString CompareCircle() {
    const CircleView& real = *fx_.program.f_circel;
    fresh_program_.state.LayoutBusy = true;
    if (TooBig(real) || !MatchClient(*fresh_circle_, real)) {
      ++skipped_;
      return {};
    }
    State& s = fresh_program_.state;
    s = fx_.program.state;
    s.CircleShown = true;
    s.LayoutBusy = true;
    DrawWindow& d = fresh_circle_->Surface();
    CopyScale(d, real.Surface());
    d.Clear();
    fresh_circle_->DrawCircleFrame();
    fresh_circle_->DrawCircleView();
    ++comparisons_;
    return FirstDifference(real.Surface().Image(), d.Image());
  }

  QString CompareGraph() {
    const GraphView& real = *fx_.program.F_graf;
    fresh_program_.state.LayoutBusy = true;
    if (TooBig(real) || !MatchClient(*fresh_graph_, real)) {
      ++skipped_;
      return {};
    }
    State& s = fresh_program_.state;
    s = fx_.program.state;
    s.GraphShown = true;
    s.LayoutBusy = true;
    GraphView& g = *fresh_graph_;
    DrawWindow& d = g.Surface();
    CopyScale(d, real.Surface());
    d.Clear();
    g.DrawFunctionCurves(kAllShown);
    CopyScale(d, real.Surface());
    g.DrawGraphAxes();
    // The graph's share of the redraw chain, with the previous angle the
    // current one.
    g.DrawGraphMarker();
    ++comparisons_;
    const QImage seen = real.Surface().Image();
    const QString diff = FirstDifference(seen, d.Image());
    if (diff.isEmpty() || !graph_curves_alone_) return diff;
    // Activated since the last redraw: the curves alone; axes, legend and
    // markers come back with the next angle change.
    d.Clear();
    g.DrawFunctionCurves(kAllShown);
    return FirstDifference(seen, d.Image()).isEmpty() ? QString() : diff;
  }

  QString CompareValues() {
    const ValuesView& real = *fx_.program.f_valores;
    if (values_stale_) {
      ++skipped_;
      return {};
    }
    if (TooBig(real) || !MatchClient(*fresh_values_, real)) {
      ++skipped_;
      return {};
    }
    State& s = fresh_program_.state;
    s = fx_.program.state;
    s.ValuesShown = true;
    DrawWindow& d = fresh_values_->Surface();
    CopyScale(d, real.Surface());
    d.SetFontSize(real.Surface().FontSize());
    // The values' share of the redraw chain.
    d.Clear();
    fresh_values_->PrintFunctionValues();
    fresh_values_->PrintAngleLines();
    if (s.QuadrantMode) fresh_values_->PrintQuadrantReduction();
    ++comparisons_;
    return FirstDifference(real.Surface().Image(), d.Image());
  }

  ProgramFixture fx_{kFrameWidth, kFrameHeight};
  HelpKeyFilter help_keys_;
  QTimer closer_;
  Program fresh_program_{fx_.platform};
  QMdiArea fresh_area_;
  CircleView* fresh_circle_ = nullptr;
  GraphView* fresh_graph_ = nullptr;
  ValuesView* fresh_values_ = nullptr;
  RedrawSpy spy_{*fx_.frame};
  bool graph_curves_alone_ = false;
  bool values_stale_ = false;
  int modals_closed_ = 0;
  int comparisons_ = 0;
  int skipped_ = 0;
};

struct Outcome {
  int failed_at = -1;  // index of the event after which a check failed
  QString what;
  int applied = 0;  // events run before a failure or the deadline
  bool out_of_time = false;
  int comparisons = 0;
  int skipped = 0;
};

using Clock = std::chrono::steady_clock;

// The command that replays the run under way, kept ready before each event so
// that a crash, a sanitizer report or Qt Test's watchdog (which all end the
// process) can still print it; empty outside a seeded run.
char g_replay_line[320];
volatile std::sig_atomic_t g_replay_printed = 0;

void PrintReplayLine() {
  if (g_replay_line[0] == '\0' || g_replay_printed) return;
  g_replay_printed = 1;
  const ssize_t ignored = write(STDERR_FILENO, g_replay_line, std::strlen(g_replay_line));
  (void)ignored;
}

struct sigaction g_next_action[NSIG];

void OnFatalSignal(int signal) {
  PrintReplayLine();
  // On to the handler that was there before (Qt Test's, which prints the
  // stack and ends the process): it runs once this one returns.
  sigaction(signal, &g_next_action[signal], nullptr);
  raise(signal);
}

}  // namespace

// Declared by the sanitizer runtimes when one is linked in: called before a
// report ends the process.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace {

void PrintReplayLineOnDeath() {
  if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(PrintReplayLine);
  struct sigaction action {};
  action.sa_handler = OnFatalSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL})
    sigaction(signal, &action, &g_next_action[signal]);
}

void SetReplayLine(uint64_t seed, int events) {
  std::snprintf(g_replay_line, sizeof g_replay_line,
                "\nthe run ended during event %d; replay with:\n  ORBELA_SEED=%llu "
                "ORBELA_EVENTS=%d QT_QPA_PLATFORM=offscreen tests/robustness/RandomInputTest "
                "RandomInput\n",
                events - 1, static_cast<unsigned long long>(seed), events);
}

// Runs the events until one of them leaves the program wrong or the deadline
// passes. `seed`, when given, keeps the replay line up to date.
Outcome Run(const std::vector<Event>& events, std::optional<QSizeF> screen = std::nullopt,
            Clock::time_point deadline = Clock::time_point::max(),
            std::optional<uint64_t> seed = std::nullopt) {
  Session session(screen);
  Outcome outcome;
  QString what = session.Check();
  if (!what.isEmpty()) return {0, QStringLiteral("before any event: ") + what};
  for (size_t i = 0; i < events.size(); ++i) {
    if (Clock::now() >= deadline) {
      outcome.out_of_time = true;
      break;
    }
    if (seed) SetReplayLine(*seed, static_cast<int>(i) + 1);
    session.Apply(events[i]);
    outcome.applied = static_cast<int>(i) + 1;
    what = session.Check();
    if (!what.isEmpty()) {
      outcome.failed_at = static_cast<int>(i);
      outcome.what = what;
      break;
    }
  }
  g_replay_line[0] = '\0';
  outcome.comparisons = session.Comparisons();
  outcome.skipped = session.SkippedComparisons();
  return outcome;
}

// The first word of a failure: which check failed.
QString CheckName(const QString& what) {
  return what.section(QLatin1Char(':'), 0, 0);
}

// Delta debugging: drops chunks of the list for as long as the same check
// still fails, until the deadline. Returns the shortest list found and its
// failure.
std::pair<std::vector<Event>, QString> Shrink(std::vector<Event> events, QString what,
                                              Clock::time_point deadline) {
  const QString check = CheckName(what);
  size_t chunks = 2;
  while (events.size() >= 2 && Clock::now() < deadline) {
    const size_t chunk = (events.size() + chunks - 1) / chunks;
    bool reduced = false;
    for (size_t start = 0; start < events.size() && Clock::now() < deadline; start += chunk) {
      std::vector<Event> candidate(events.begin(), events.begin() + static_cast<long>(start));
      candidate.insert(candidate.end(),
                       events.begin() + static_cast<long>(std::min(events.size(), start + chunk)),
                       events.end());
      const Outcome o = Run(candidate, std::nullopt, deadline);
      if (o.failed_at >= 0 && CheckName(o.what) == check) {
        candidate.resize(static_cast<size_t>(o.failed_at) + 1);
        events = std::move(candidate);
        what = o.what;
        chunks = std::max<size_t>(chunks - 1, 2);
        reduced = true;
        break;
      }
    }
    if (!reduced) {
      if (chunks >= events.size()) break;
      chunks = std::min(events.size(), chunks * 2);
    }
  }
  return {std::move(events), what};
}

int EnvInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

// How long Qt Test lets one test function run before its watchdog ends the
// process (QTEST_FUNCTION_TIMEOUT, in milliseconds; five minutes otherwise).
std::chrono::milliseconds Watchdog() {
  const int ms = EnvInt("QTEST_FUNCTION_TIMEOUT", 0);
  return std::chrono::milliseconds(ms > 0 ? ms : 5 * 60 * 1000);
}

QString Describe(const Event& e) {
  return QStringLiteral("%1(%2, %3, %4)").arg(kKindNames[e.kind]).arg(e.a).arg(e.b).arg(e.c);
}

// Runs the events, within half of the watchdog's time and within `seconds`
// when given; on a failure shrinks them (within a quarter of the watchdog's
// time, at most two minutes) and fails with the commands that replay it.
// `seed`, when the events come from one, makes every failure, even one that
// ends the process, print the seed and event count that replay it.
void RunAndReport(const std::vector<Event>& events, const QString& origin,
                  std::optional<uint64_t> seed = std::nullopt, int seconds = 0) {
  const Clock::time_point start = Clock::now();
  Clock::time_point deadline = start + Watchdog() / 2;
  if (seconds > 0) deadline = std::min(deadline, start + std::chrono::seconds(seconds));
  const Outcome o = Run(events, std::nullopt, deadline, seed);
  const double took = std::chrono::duration<double>(Clock::now() - start).count();
  if (o.failed_at < 0) {
    qInfo("%s: %d of %zu events in %.0f s%s, %d drawings compared, %d not comparable",
          qPrintable(origin), o.applied, events.size(), took,
          o.out_of_time ? " (stopped at the time budget)" : "", o.comparisons, o.skipped);
    return;
  }
  std::fprintf(stderr, "%s: after event %d (%s): %s\n", qPrintable(origin), o.failed_at,
               qPrintable(Describe(events[static_cast<size_t>(o.failed_at)])), qPrintable(o.what));
  if (seed)
    std::fprintf(stderr,
                 "replay with:\n  ORBELA_SEED=%llu ORBELA_EVENTS=%d QT_QPA_PLATFORM=offscreen "
                 "tests/robustness/RandomInputTest RandomInput\n",
                 static_cast<unsigned long long>(*seed), o.failed_at + 1);
  std::fprintf(stderr, "shrinking...\n");
  std::fflush(stderr);
  std::vector<Event> failing(events.begin(), events.begin() + o.failed_at + 1);
  const auto shrink_time =
      std::min<std::chrono::milliseconds>(Watchdog() / 4, std::chrono::minutes(2));
  const auto [shortest, what] = Shrink(failing, o.what, Clock::now() + shrink_time);
  QString steps;
  for (const Event& e : shortest)
    steps += QStringLiteral("  ") + Describe(e) + QLatin1Char('\n');
  std::fprintf(stderr,
               "%s\nshortest failing list (%zu events):\n%s%s\nreplay with:\n  "
               "ORBELA_REPLAY='%s' QT_QPA_PLATFORM=offscreen tests/robustness/RandomInputTest "
               "RandomInput\n",
               qPrintable(origin), shortest.size(), qPrintable(steps), qPrintable(what),
               Format(shortest).c_str());
  QFAIL(qPrintable(origin + QStringLiteral(": ") + o.what));
}

}  // namespace

class RandomInputTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    PrintReplayLineOnDeath();
    // The offscreen platform says so on every window state change; thousands
    // of times in a run.
    static QtMessageHandler next = nullptr;
    next = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
          if (text.startsWith(QLatin1String("This plugin does not support"))) return;
          if (next) next(type, context, text);
        });
  }

  void RandomInput_data() {
    QTest::addColumn<qulonglong>("seed");
    if (const char* replay = std::getenv("ORBELA_REPLAY"); replay && *replay) {
      QTest::newRow("replay") << qulonglong{0};
      return;
    }
    if (const char* seed = std::getenv("ORBELA_SEED"); seed && *seed) {
      const qulonglong s = std::strtoull(seed, nullptr, 10);
      QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(s))) << s;
      return;
    }
    for (uint64_t s : kFixedSeeds)
      QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(s))) << qulonglong{s};
    std::random_device device;
    const qulonglong fresh = (qulonglong{device()} << 32) ^ device();
    QTest::newRow(qPrintable(QStringLiteral("new seed %1").arg(fresh))) << fresh;
  }

  void RandomInput() {
    QFETCH(qulonglong, seed);
    if (const char* replay = std::getenv("ORBELA_REPLAY"); replay && *replay) {
      const std::vector<Event> events = Parse(replay);
      QVERIFY2(!events.empty(), "ORBELA_REPLAY holds no events");
      RunAndReport(events, QStringLiteral("replay"));
      return;
    }
    const int count = std::max(1, EnvInt("ORBELA_EVENTS", kDefaultEvents));
    const int seconds = EnvInt("ORBELA_SECONDS", 0);
    // Printed first, so that even a failure that ends the process at once
    // leaves it in the log.
    std::printf("seed %llu, %d events%s (replay: ORBELA_SEED=%llu ORBELA_EVENTS=%d)\n", seed, count,
                seconds > 0 ? qPrintable(QStringLiteral(" or %1 s").arg(seconds)) : "", seed,
                count);
    std::fflush(stdout);
    RunAndReport(Generate(seed, count),
                 QStringLiteral("ORBELA_SEED=%1 ORBELA_EVENTS=%2").arg(seed).arg(count), seed,
                 seconds);
  }

  // Event lists that once failed, kept short by the shrinking.
  void Regressions_data() {
    QTest::addColumn<QString>("events");
    QTest::newRow("odd-sized circle view: the long cotangent segment erased to the edge")
        << QStringLiteral(
               "9.46348.35705.26670,0.38933.48757.9608,3.60191.60041.38352,"
               "1.39679.6329.52455,6.62376.11895.31685,0.34497.1787.2670");
    QTest::newRow("lesson, view resize and confirmation, then a click") << QStringLiteral(
        "9.3166.23274.50414,11.38088.35144.12104,0.64099.30699.58178,"
        "0.62809.7201.27233,6.64242.21528.24618,10.7091.15776.27262,"
        "1.21861.16075.7399");
    QTest::newRow("graph maximised, then activated")
        << QStringLiteral("7.9761.17117.33430,8.38791.59661.41656");
    QTest::newRow("graph minimised while the frame is minimised")
        << QStringLiteral("3.41905.40722.44263,7.16423.22270.53123,3.57871.53532.21457");
    QTest::newRow("command bar hidden and shown around a tiny frame: views redrawn after")
        << QStringLiteral(
               "3.9188.36435.33519,9.37551.12913.64851,8.58177.52945.24850,3.8432.1828.50774");
  }

  void Regressions() {
    QFETCH(QString, events);
    RunAndReport(Parse(events.toStdString()), QStringLiteral("regression"));
  }

  // Sizes and states no user would normally reach, then a short random run.
  void HostileSizesAndStates_data() {
    QTest::addColumn<int>("frame_width");
    QTest::addColumn<int>("frame_height");
    QTest::addColumn<int>("view");  // -1: none; 0 circle, 1 graph, 2 values
    QTest::addColumn<QSize>("view_size");
    QTest::addColumn<double>("screen_height");
    QTest::newRow("frame at its smallest") << 1 << 1 << -1 << QSize() << 0.0;
    QTest::newRow("frame 8000 x 8000") << 8000 << 8000 << -1 << QSize() << 0.0;
    QTest::newRow("circle view 0 x 0") << kFrameWidth << kFrameHeight << 0 << QSize(0, 0) << 0.0;
    QTest::newRow("graph view 0 x 0") << kFrameWidth << kFrameHeight << 1 << QSize(0, 0) << 0.0;
    QTest::newRow("values view 0 x 0") << kFrameWidth << kFrameHeight << 2 << QSize(0, 0) << 0.0;
    QTest::newRow("screen 7199 twips high")
        << kFrameWidth << kFrameHeight << -1 << QSize() << 7199.0;
  }

  void HostileSizesAndStates() {
    QFETCH(int, frame_width);
    QFETCH(int, frame_height);
    QFETCH(int, view);
    QFETCH(QSize, view_size);
    QFETCH(double, screen_height);
    std::optional<QSizeF> screen;
    if (screen_height > 0) screen = QSizeF(9600, screen_height);
    Session session(screen);
    ProgramFixture& fx = session.Fixture();
    MainWindow& frame = *fx.frame;
    QString failure;
    auto check = [&](const QString& after) {
      const QString what = session.Check();
      if (!what.isEmpty() && failure.isEmpty()) failure = after + QStringLiteral(": ") + what;
      return failure.isEmpty();
    };
    if (screen) {
      fx.program.f_valores->Form_Load();
      QCoreApplication::processEvents();
    }
    frame.resize(frame_width, frame_height);
    QCoreApplication::processEvents();
    // The layout at that size, as hiding and showing the command bar makes it.
    for (int i = 0; i < 2; ++i) {
      session.Apply({kMenu, 8 /* comma */, 0, 0});
      if (!check(QStringLiteral("the layout"))) QFAIL(qPrintable(failure));
    }
    if (view >= 0) {
      session.Apply({kResizeView, view, 0, 1 /* 0 x 0 */});
      QVERIFY(session.View(view)->Surface().width() >= view_size.width());
      if (!check(QStringLiteral("the resize"))) QFAIL(qPrintable(failure));
    }
    // Every function on, then a click exactly on the centre and on every
    // axis of each view, with a tick and a step after each.
    for (const char* item : {"ch_sen", "ch_cos", "ch_tan", "ch_cotan", "ch_qua"})
      session.Apply(
          {kMenu,
           static_cast<int>(std::find_if(std::begin(kMenuItems), std::end(kMenuItems),
                                         [&](const char* n) { return !strcmp(n, item); }) -
                            std::begin(kMenuItems)),
           0, 0});
    if (!check(QStringLiteral("the functions"))) QFAIL(qPrintable(failure));
    for (int v = 0; v < 3; ++v) {
      for (int where = 0; where < 3; ++where) {
        for (int b : {0, 1, 37, 4999}) {
          session.Apply({kClick, v, b, where == 0 ? 5 * 13 : where});
          if (!check(QStringLiteral("a click on view %1, place %2").arg(v).arg(where)))
            QFAIL(qPrintable(failure));
          session.Apply({kTick, 0, 3, 0});
          session.Apply({kKey, v, 3 * 5, 0});  // arrow up
          if (!check(QStringLiteral("a step after it"))) QFAIL(qPrintable(failure));
        }
      }
    }
    // The confirmation and the boxes at this size, then random events.
    session.Apply({kFrameClose, 0, 0, 0});
    if (!check(QStringLiteral("the confirmation"))) QFAIL(qPrintable(failure));
    const std::vector<Event> events = Generate(77, 300);
    for (size_t i = 0; i < events.size(); ++i) {
      session.Apply(events[i]);
      if (!check(QStringLiteral("random event %1 %2").arg(i).arg(Describe(events[i]))))
        QFAIL(qPrintable(failure));
    }
  }
};

QTEST_MAIN(RandomInputTest)
#include "RandomInputTest.moc"
