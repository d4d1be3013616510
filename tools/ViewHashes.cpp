// Drives the whole program offscreen through a fixed script of states and
// prints one line per state: its name and a hash of each view's retained
// image, then the hashes of exported figures. Two builds that print the same
// lines draw the same pixels; run it under QT_SCALE_FACTOR=1.5 or 2 for the
// scaled displays.
//   orbela_view_hashes > hashes.txt
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <cstdint>
#include <cstdio>
#include <string>

#include "shell/Export.h"
#include "support/ProgramFixture.h"
#include "views/CircleView.h"
#include "views/GraphView.h"
#include "views/ValuesView.h"

namespace {

// FNV-1a taken over whole pixels instead of bytes, so the order of the pixels matters as well as
// their values. The rows are read as 32-bit words, which needs an image with 32 bits per pixel.
uint64_t Hash(const QImage& image) {
  uint64_t h = 0xcbf29ce484222325ull;
  const auto add = [&](uint64_t v) {
    h ^= v;
    h *= 0x100000001b3ull;
  };
  // The size goes in first, so that the same run of pixels in another shape, say 2x6 and 3x4 in
  // one colour, gives another hash.
  add(static_cast<uint64_t>(image.width()));
  add(static_cast<uint64_t>(image.height()));
  for (int y = 0; y < image.height(); ++y) {
    // Each row is fetched by its own address and read only up to the width, so padding at the end
    // of a scan line never reaches the hash. The top byte is forced to FF below, which leaves only
    // the colour to count.
    const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      add(row[x] | 0xFF000000u);
  }
  return h;
}

// The usual byte-by-byte FNV-1a. The cast to unsigned char keeps a byte such as 0xC3 from being
// sign-extended to 64 bits where char is signed. Empty input returns the starting value.
uint64_t Hash(const QByteArray& bytes) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ull;
  }
  return h;
}

// A fixed sequence of numbers, the same on every machine.
struct Sequence {
  uint32_t state = 12345;
  int Next(int n) {
    // A linear congruential step that relies on unsigned wrap-around at 32 bits. The shift drops
    // the lowest eight bits, which repeat soonest in such a generator. The first step gives
    // 3554416254, shifted 13884438, so Next(721) returns 141, which RunViews turns into the angle
    // -219. n must be positive.
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 8) % static_cast<uint32_t>(n));
  }
};

class Script {
 public:
  explicit Script(ProgramFixture& f) : f_(f) {}

  // Hashes the images the views hold at this moment, so a step has to finish its drawing before it
  // calls Shot. The number in front counts from 1 and shows where two outputs first differ.
  void Shot(const std::string& what) {
    Program& p = f_.program;
    std::printf("%5d %-28s circle %016llx graph %016llx values %016llx\n", ++count_, what.c_str(),
                static_cast<unsigned long long>(Hash(p.f_circel->Surface().Image())),
                static_cast<unsigned long long>(Hash(p.F_graf->Surface().Image())),
                static_cast<unsigned long long>(Hash(p.f_valores->Surface().Image())));
  }

  // Switches the functions and the quadrant mode to the bits of `combo`.
  void SetCombo(int combo) {
    // The order of the items is the order of the bits and of `now` below: 12 (binary 01100) leaves
    // only ch_tan and ch_cotan on. All three must change together.
    static const char* const items[] = {"ch_sen", "ch_cos", "ch_tan", "ch_cotan", "ch_qua"};
    const State& s = f_.program.state;
    const bool now[] = {s.ShowSin, s.ShowCos, s.ShowTan, s.ShowCot, s.QuadrantMode};
    for (int i = 0; i < 5; ++i) {
      const bool wanted = (combo >> i) & 1;
      // Only what differs is triggered, since the actions toggle. Going from 31 to 3 triggers
      // three items and prints three lines; asking for the current combination prints none.
      if (wanted != now[i]) {
        f_.frame->Action(items[i])->trigger();
        Shot(std::string("toggle ") + items[i]);
      }
    }
  }

  // Sets the angle in the state directly and has the program update from it, so this path uses no
  // key, click or button.
  void Angle(int a) {
    f_.program.state.CurrentAngle = static_cast<int16_t>(a);
    f_.program.UpdateAngle();
    Shot("angle " + std::to_string(a));
  }

  void Key(ViewWindow& view, Qt::Key key, const char* name) {
    QTest::keyClick(&view.Surface(), key);
    Shot(std::string(name) + " on " + view.objectName().toStdString());
  }

  // fx and fy are fractions of the surface's size, so the same script reaches comparable spots at
  // different window sizes. They should stay below 1 to land inside.
  void Click(ViewWindow& view, double fx, double fy) {
    DrawWindow& d = view.Surface();
    const QPoint at(static_cast<int>(fx * d.width()), static_cast<int>(fy * d.height()));
    QTest::mouseClick(&d, Qt::LeftButton, Qt::NoModifier, at);
    Shot("click " + view.objectName().toStdString() + " " + std::to_string(at.x()) + "," +
         std::to_string(at.y()));
  }

  // Calls the main window's handler directly through a member pointer, without a mouse event on a
  // button.
  void Bar(void (MainWindow::*handler)(), const char* name) {
    (f_.frame.get()->*handler)();
    Shot(name);
  }

  void Resize(int w, int h) {
    f_.frame->resize(w, h);
    // A window may take its new size only after events have run, so the layout waits up to 30
    // seconds for it. A timeout is reported on stderr, and the script goes on, keeping the
    // numbering of the lines.
    if (!QTest::qWaitFor([&] { return f_.frame->size() == QSize(w, h); }, 30000))
      std::fprintf(stderr, "the frame did not take the size %dx%d\n", w, h);
    QCoreApplication::processEvents();
    // The layout is redone only once the size has arrived and its events are handled; the second
    // round of events lets what the layout posted finish before the hashes are taken.
    f_.frame->RedoLoadLayout();
    QCoreApplication::processEvents();
    Shot("frame " + std::to_string(w) + "x" + std::to_string(h));
  }

 private:
  ProgramFixture& f_;
  int count_ = 0;
};

// One Sequence feeds the whole run, so an extra draw anywhere changes every later random angle and
// click, and the output no longer lines up with an older one.
void RunViews() {
  ProgramFixture f(1280, 800);
  Script script(f);
  Program& p = f.program;
  Sequence seq;
  script.Shot("loaded");
  // Five bits give 32 combinations, so each mix of the four functions and the quadrant mode is
  // met. Next(721) - 360 spans -360 to 360 with both ends included.
  for (int combo = 0; combo < 32; ++combo) {
    script.SetCombo(combo);
    for (int i = 0; i < 30; ++i)
      script.Angle(seq.Next(721) - 360);
    for (int a : {-360, -270, -180, -90, -45, 0, 45, 90, 180, 270, 360})
      script.Angle(a);
    script.Key(*p.f_circel, Qt::Key_Right, "right");
    script.Key(*p.F_graf, Qt::Key_Left, "left");
    script.Key(*p.f_valores, Qt::Key_PageUp, "page up");
    script.Key(*p.f_circel, Qt::Key_Home, "home");
    script.Bar(&MainWindow::Command3D1_Click, "bar 1");
    script.Bar(&MainWindow::mais10_Click, "plus 10");
    script.Bar(&MainWindow::min90_Click, "minus 90");
    script.Bar(&MainWindow::mais90_Click, "plus 90");
  }
  // Angle steps: one degree at a time around the circle, both modes.
  script.SetCombo(31);
  // 440 steps are more than a full turn, so the angle passes whatever limit or wrap lies within
  // 360 degrees. 31 has the quadrant mode on, 15 has the same four functions without it.
  for (int i = 0; i < 440; ++i)
    script.Bar(&MainWindow::mais1_Click, "step +1");
  script.SetCombo(15);
  for (int i = 0; i < 440; ++i)
    script.Bar(&MainWindow::min1_Click, "step -1");
  // Clicks on the circle and the graph.
  script.SetCombo(31);
  // Next(1000) / 1000.0 runs from 0 to 0.999, which keeps the clicks inside the surface.
  for (int i = 0; i < 60; ++i) {
    script.Click(*p.f_circel, seq.Next(1000) / 1000.0, seq.Next(1000) / 1000.0);
    script.Click(*p.F_graf, seq.Next(1000) / 1000.0, seq.Next(1000) / 1000.0);
  }
  // Relayouts at other sizes, each followed by a few angles.
  for (const QSize size :
       {QSize(1001, 703), QSize(640, 480), QSize(1920, 1080), QSize(1280, 800), QSize(777, 999)}) {
    script.Resize(size.width(), size.height());
    for (int combo : {31, 3, 12, 17}) {
      script.SetCombo(combo);
      for (int i = 0; i < 10; ++i)
        script.Angle(seq.Next(721) - 360);
    }
  }
}

// Has its own Sequence, so the exports come out the same whether or not the views ran before them.
void RunExports() {
  int count = 0;
  Sequence seq;
  for (ExportView view :
       {ExportView::kCircle, ExportView::kGraph, ExportView::kValues, ExportView::kAll}) {
    for (int i = 0; i < 12; ++i) {
      CommandLine o;
      o.view = view;
      o.angle = seq.Next(721) - 360;
      // The draws must keep their order and number, since each one moves the sequence for all the
      // figures after it.
      for (bool& on : o.functions)
        on = seq.Next(2) == 1;
      o.quadrant = seq.Next(2) == 1;
      // True for i = 4 and 9, so two of the twelve figures of each view use high contrast.
      o.high_contrast = i % 5 == 4;
      o.width = 200 + seq.Next(1200);
      o.height = 150 + seq.Next(900);
      const ExportedFigure figure = RenderFigure(o);
      std::printf("%5d export %d angle %d %dx%d png %016llx svg %016llx\n", ++count,
                  static_cast<int>(view), o.angle, o.width, o.height,
                  static_cast<unsigned long long>(Hash(figure.image)),
                  static_cast<unsigned long long>(Hash(figure.svg)));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const std::string part = argc > 1 ? argv[1] : "all";
  if (part == "all" || part == "views") RunViews();
  if (part == "all" || part == "exports") RunExports();
  return 0;
}
