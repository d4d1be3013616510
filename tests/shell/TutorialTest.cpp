/*
 * Drives the whole lesson through the frame's tutor_Click and checks what it says, locks, draws
 * and leaves behind. Each lesson test fills the answer queues of a FakePlatform first, since the
 * click returns only when the lesson is over. What happens in between is seen through two hooks:
 * on_message runs while a message box counts as open, on_sleep at each pause. Both read the length
 * of the platform's message list to know how far the lesson has got. The last two tests call
 * PauseSeconds directly on a platform with a scripted clock.
 */
#include <QAction>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "core/TextRules.h"
#include "shell/Tutorial.h"
#include "support/Pixels.h"
#include "support/ProgramFixture.h"
#include "ui/CommandBar.h"
#include "ui/HelpViewer.h"
#include "views/CircleView.h"
#include "views/GraphView.h"
#include "views/ValuesView.h"

namespace {

const std::string kBreak(1, kCR);

// Built from kBreak, so it must stay below it: objects at namespace scope in one file are
// initialised in the order they are defined.
const std::string kDomain = "au dominio de {sin(x) = cos(x)}. Todos os valores visiveis" + kBreak +
                            "no grafico que pertencem a edte dominio sao";

// Only the last of the five texts depends on the answer given. They are compared exactly, so the
// trailing spaces and the spelling count.
std::vector<std::string> LessonMessages(const std::string& last) {
  return {"no quadro das valores pode-se ver que 45O e igual a pi / 4",
          "O sines deste valor e 0.7071 ",
          "O cosines deste valor tambem e 0.7071 " + kBreak +
              " isto implica que no gafico as linhas se cruza" + kBreak + "vamos ver",
          "O circulo preto indica o ponto " + kBreak + "em que o sinus e o cosinu sao iqual", last};
}

// Everything the lesson locks, with its enabled state.
std::vector<bool> LockedControls(MainWindow& frame) {
  // Six actions and eleven buttons give 17 entries, the length LocksDuringAndResetsAfter compares
  // with; a control added here changes that number too.
  std::vector<bool> enabled;
  for (const char* name : {"file", "fun", "vis", "commb", "ZZZ3", "angolo"})
    enabled.push_back(frame.Action(name)->isEnabled());
  for (int n = 1; n <= 11; ++n)
    enabled.push_back(frame.Button(n)->isEnabled());
  return enabled;
}

// Whether the crossing circle's outline shows in black, the graph's drawing
// colour. The top and bottom of the circle lie on the black marker of the
// angle 45, so they are not looked at.
bool CircleShows(const GraphView& graph) {
  const QImage image = graph.Surface().Image();
  // The curves cross at the angle 45, where 150 * 0.7071 is about 106; the minus sign puts a
  // positive sine above the axis.
  const QPoint centre = graph.Surface().ToDevice(45, -106);
  const double r = 12 * graph.Surface().DeviceScaleX();
  int black = 0;
  int looked = 0;
  // Sixteen points, 22.5 degrees apart. The cosine test drops k = 4 and k = 12, the top and
  // bottom, but keeps their neighbours, whose cosine is about 0.38, so 14 points are looked at.
  for (int k = 0; k < 16; ++k) {
    const double a = k * 3.14159265 / 8;
    if (std::abs(std::cos(a)) < 0.3) continue;
    ++looked;
    const int x = centre.x() + static_cast<int>(std::lround(r * std::cos(a)));
    // Subtracted because image rows count downwards.
    const int y = centre.y() - static_cast<int>(std::lround(r * std::sin(a)));
    // A black pixel anywhere in the 3 by 3 block around the point is enough, which allows for
    // rounding in the drawing. The bounds check comes first so that no pixel outside the image is
    // read.
    bool found = false;
    for (int dy = -1; dy <= 1 && !found; ++dy)
      for (int dx = -1; dx <= 1 && !found; ++dx)
        found = image.rect().contains(x + dx, y + dy) &&
                Same(image.pixel(x + dx, y + dy), qRgb(0, 0, 0));
    if (found) ++black;
  }
  // One point without black is enough to say the circle does not show, so a curve or marker
  // crossing the ring cannot pass for it.
  return black == looked;
}

// Paints of the views' drawing surfaces, by surface: how many, and the union
// of the areas painted, since the last Reset.
class PaintLog : public QObject {
 public:
  // Watches the surfaces without owning them; Qt drops the filter by itself when the log is
  // destroyed.
  explicit PaintLog(std::initializer_list<QWidget*> watched) {
    for (QWidget* w : watched)
      w->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++count[watched];
      area[watched] |= static_cast<QPaintEvent*>(event)->region();
    }
    // False lets the paint event go on to the widget, so logging does not stop the drawing.
    return false;
  }
  void Reset() {
    count.clear();
    area.clear();
  }
  std::map<QObject*, int> count;
  std::map<QObject*, QRegion> area;
};

}  // namespace

class TutorialTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row gives the answer to the question, the text typed and the closing message expected.
  // The number is expected with a leading space where a minus sign would stand: " 45" but "-135".
  void JudgesTheAnswer_data() {
    QTest::addColumn<int>("question");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("closing");
    const QString yes = "correct";
    auto correct = [](const char* x) {
      return QString::fromStdString("Correcto. O valor " + std::string(x) + " prertence " + kBreak +
                                    kDomain);
    };
    // Unlike the text for a correct answer, this one has no space of its own before the number, so
    // 135 reads "valor 135" here while 45 reads "valor  45" there.
    auto wrong = [](const char* x) {
      return QString::fromStdString("Nao esta correcto. O valor" + std::string(x) +
                                    " nao prertence " + kBreak + kDomain);
    };
    // Sine and cosine are equal at 45 plus any multiple of 180: 225 is one step up, -135 one step
    // down, 405 two steps up.
    QTest::newRow("45") << Dialogs::kYes << "45" << correct(" 45");
    QTest::newRow("225") << Dialogs::kYes << "225" << correct(" 225");
    QTest::newRow("-135") << Dialogs::kYes << "-135" << correct("-135");
    QTest::newRow("-315") << Dialogs::kYes << "-315" << correct("-315");
    QTest::newRow("405") << Dialogs::kYes << "405" << correct(" 405");
    // 45 + 50 * 180 = 9045 is still accepted. The next crossing, 9225, and -9135 = 45 - 51 * 180
    // are expected to be refused although the curves meet there too.
    QTest::newRow("9045, the last of the range") << Dialogs::kYes << "9045" << correct(" 9045");
    QTest::newRow("135, where they differ in sign") << Dialogs::kYes << "135" << wrong(" 135");
    // Close is not enough: a tenth of a degree away from the crossing must be judged wrong.
    QTest::newRow("44.9") << Dialogs::kYes << "44.9" << wrong(" 44.9");
    QTest::newRow("9225, beyond the range") << Dialogs::kYes << "9225" << wrong(" 9225");
    QTest::newRow("-9135, before the range") << Dialogs::kYes << "-9135" << wrong("-9135");
    // Text without a number is judged as 0, where the sine is 0 and the cosine 1, so the verdict
    // is wrong and names 0.
    QTest::newRow("empty answer") << Dialogs::kYes << "" << wrong(" 0");
    QTest::newRow("not a number") << Dialogs::kYes << "abc" << wrong(" 0");
    QTest::newRow("declined") << Dialogs::kNo << ""
                              << QString::fromStdString(
                                     "o valor que foi pedido era un valor no" + kBreak +
                                     "dominio de {sin(x) = cos(x)}. Todos os valores visiveis" +
                                     kBreak + "no grafico que pertencem a edte dominio sao");
  }

  void JudgesTheAnswer() {
    QFETCH(int, question);
    QFETCH(QString, typed);
    QFETCH(QString, closing);
    ProgramFixture f;
    // For the declined row the typed answer is queued as well but must stay unused, which the
    // empty list of inputs confirms further down.
    f.platform.question_answers = {question};
    f.platform.input_answers = {typed.toStdString()};
    f.frame->tutor_Click();

    QCOMPARE(f.platform.messages, LessonMessages(closing.toStdString()));
    QCOMPARE(f.platform.questions.size(), size_t{1});
    QCOMPARE(f.platform.questions[0].title, std::string("questao"));
    QCOMPARE(f.platform.questions[0].text,
             "Sabes indicar mais pontos em que " + kBreak + "o sinus e o cosinu sao iqual?");
    if (question == Dialogs::kYes) {
      QCOMPARE(f.platform.inputs.size(), size_t{1});
      QCOMPARE(f.platform.inputs[0].prompt,
               std::string("qual e o valor de x em que isto se acontese"));
      QCOMPARE(f.platform.inputs[0].default_text, std::string());
    } else {
      QVERIFY(f.platform.inputs.empty());
    }
  }

  void CancelledInputCountsAsZero() {
    ProgramFixture f;
    f.platform.question_answers = {Dialogs::kYes};
    f.platform.input_answers = {};  // the box returns "" when cancelled
    f.frame->tutor_Click();
    // A search backwards from position 0 can match only at the start, so this tests the beginning
    // of the text and leaves the rest to JudgesTheAnswer.
    QVERIFY(f.platform.messages.back().rfind("Nao esta correcto. O valor 0 nao prertence ", 0) ==
            0);
  }

  // In the projector palette the crossing circle is erased in that palette's
  // erase colour, as every figure of the views is: no ring of the standard
  // erase colour is left on the dark graph.
  void ErasesTheCircleInThePalettesEraseColour() {
    ProgramFixture f(1280, 800, ViewPalette::Projector());
    const Rgb16 standard = f.program.state.EraseColour;
    const QRgb standard_erase = qRgb(standard.red, standard.green, standard.blue);
    // Stays -1 until the pause after the fifth message has been seen, so the final comparison with
    // 0 also fails if that pause never comes.
    int left = -1;
    f.platform.on_sleep = [&] {
      // The pause after the closing message comes right after the circle is erased.
      if (f.platform.messages.size() == 5 && left < 0) {
        const QImage image = f.program.F_graf->Surface().Image();
        left = 0;
        // Counts over the whole graph, not just around the circle. The mask leaves the alpha byte
        // out of the comparison.
        for (int y = 0; y < image.height(); ++y)
          for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFFu) == (standard_erase & 0xFFFFFFu)) ++left;
      }
    };
    f.platform.question_answers = {Dialogs::kNo};
    f.frame->tutor_Click();
    QCOMPARE(left, 0);
  }

  void LocksDuringAndResetsAfter_data() {
    QTest::addColumn<bool>("quadrant_mode");
    QTest::newRow("first-quadrant mode off") << false;
    QTest::newRow("first-quadrant mode on") << true;
  }

  void LocksDuringAndResetsAfter() {
    QFETCH(bool, quadrant_mode);
    ProgramFixture f;
    State& s = f.program.state;
    // Tangent and cotangent on before the lesson, the angle elsewhere.
    f.frame->ch_tan_Click();
    f.frame->ch_cotan_Click();
    if (quadrant_mode) f.frame->ch_qua_Click();
    // Any angle other than 0 and the lesson's 45 would do: the check for 0 at the end then shows
    // that the lesson really reset it.
    s.CurrentAngle = 123;
    f.program.UpdateAngle();
    // Taken before the lesson because it maximises the graph; all three windows must come back to
    // exactly these places.
    const QRect circle_home = f.program.f_circel->geometry();
    const QRect graph_home = f.program.F_graf->geometry();
    const QRect values_home = f.program.f_valores->geometry();

    std::vector<std::vector<bool>> during;
    bool circle_seen = false;
    f.platform.on_message = [&](const std::string& text) {
      // Sampled at every message box, so a control unlocked too early shows up in the box where it
      // happened.
      during.push_back(LockedControls(*f.frame));
      if (text.rfind("O circulo preto", 0) == 0) {
        circle_seen = CircleShows(*f.program.F_graf);
        QCOMPARE(f.program.F_graf->WindowState(), static_cast<int>(kMaximised));
        // Leaves a picture of the frame beside the test program for viewing; no check depends on
        // it.
        f.frame->grab().save(QCoreApplication::applicationDirPath() + "/lesson-circle.png");
      }
    };
    bool circle_gone = false;
    bool final_message_seen = false;
    f.platform.on_sleep = [&] {
      // The pause after the closing message comes right after the circle is erased.
      if (f.platform.messages.size() == 5 && !final_message_seen) {
        final_message_seen = true;
        circle_gone = !CircleShows(*f.program.F_graf);
      }
    };
    f.platform.question_answers = {Dialogs::kNo};
    f.frame->tutor_Click();

    QCOMPARE(during.size(), size_t{5});
    for (const std::vector<bool>& controls : during)
      QCOMPARE(controls, std::vector<bool>(17, false));
    QVERIFY(circle_seen);
    QVERIFY(circle_gone);

    QCOMPARE(LockedControls(*f.frame), std::vector<bool>(17, true));
    // The lesson clears the curves instead of restoring them: tangent and cotangent, switched on
    // above, end up off. First-quadrant mode is the exception and keeps its setting.
    QVERIFY(!s.ShowSin && !s.ShowCos && !s.ShowTan && !s.ShowCot);
    for (int n = 1; n <= 4; ++n)
      QVERIFY(!f.frame->IsChecked(n));
    QCOMPARE(s.QuadrantMode, quadrant_mode);
    QCOMPARE(f.frame->IsChecked(kQuadrantItem), quadrant_mode);
    QCOMPARE(s.CurrentAngle, int16_t{0});
    QCOMPARE(f.program.f_circel->geometry(), circle_home);
    QCOMPARE(f.program.F_graf->geometry(), graph_home);
    QCOMPARE(f.program.f_valores->geometry(), values_home);
    QCOMPARE(f.program.F_graf->WindowState(), static_cast<int>(kNormal));
    // The command that starts the lesson ends hidden and disabled, while the controls it locked
    // are enabled again.
    QVERIFY(!f.frame->Action("tutor")->isVisible());
    QVERIFY(!f.frame->Action("tutor")->isEnabled());
  }

  // Each box is asked to leave visible what it speaks of: the values (and
  // the figures) for the first three, the black circle for the fourth, every
  // crossing of the curves for the question, the answer box and the verdict.
  // F1 in any of them opens nothing, as the locked help commands; afterwards
  // F1 opens the help again.
  void BoxesLeaveVisibleWhatTheyPointTo() {
    ProgramFixture f;
    HelpKeyFilter filter(f.platform);
    qApp->installEventFilter(&filter);
    // Turns a point of the drawing into screen coordinates, in which the areas to keep visible are
    // compared. ToDevice gives device pixels, so they are divided by the pixel ratio first: at
    // ratio 2, device pixel 300 is widget pixel 150.
    const auto global = [](const DrawWindow& w, double x, double y) {
      const QPoint d = w.ToDevice(x, y);
      const double ratio = w.DevicePixelRatio();
      return w.mapToGlobal(QPoint(static_cast<int>(std::lround(d.x() / ratio)),
                                  static_cast<int>(std::lround(d.y() / ratio))));
    };
    QPoint black_circle;
    double ring = 0;
    std::vector<QPoint> crossings;
    QRect values;
    int f1_opened = 0;
    f.platform.on_message = [&](const std::string& text) {
      const DrawWindow& graph = f.program.F_graf->Surface();
      if (f.platform.messages.empty())
        values = QRect(f.program.f_valores->Surface().mapToGlobal(QPoint(0, 0)),
                       f.program.f_valores->Surface().size());
      // The positions are taken while this box is open, because the graph is maximised then and
      // the same points lie elsewhere at its normal size.
      if (text.rfind("O circulo preto", 0) == 0) {
        black_circle = global(graph, 45, -106);
        ring = 12 * graph.DeviceScaleX() / graph.DevicePixelRatio();
        // Four crossings, 180 degrees apart, with the sign of the height alternating: sine and
        // cosine are both positive at 45 and both negative at 225.
        for (const auto& [x, y] : {std::pair{-315, -106}, {-135, 106}, {45, -106}, {225, 106}})
          crossings.push_back(global(graph, x, y));
      }
      QTest::keyClick(&f.program.F_graf->Surface(), Qt::Key_F1);
      if (HelpViewer::Current()) ++f1_opened;
    };
    f.platform.question_answers = {Dialogs::kYes};
    f.platform.input_answers = {"225"};
    f.frame->tutor_Click();

    QCOMPARE(f1_opened, 0);
    QCOMPARE(f.platform.messages.size(), size_t{5});
    // Five messages, the question and the input box share one list in the order they opened:
    // indexes 0 to 3 are the first four messages, 4 the question, 5 the input box and 6 the
    // verdict.
    QCOMPARE(f.platform.kept_visible.size(), size_t{7});
    for (int box = 0; box < 3; ++box) {
      const QList<QRect>& kept = f.platform.kept_visible[box];
      QVERIFY2(
          std::any_of(kept.begin(), kept.end(), [&](const QRect& r) { return r.contains(values); }),
          qPrintable(QString("box %1").arg(box + 1)));
    }
    const QList<QRect>& fourth = f.platform.kept_visible[3];
    QCOMPARE(fourth.size(), 1);
    QVERIFY(fourth[0].contains(
        QRect(black_circle - QPoint(ring, ring), black_circle + QPoint(ring, ring))));
    for (int box = 4; box < 7; ++box) {
      const QList<QRect>& kept = f.platform.kept_visible[box];
      for (const QPoint& c : crossings)
        QVERIFY2(
            std::any_of(kept.begin(), kept.end(),
                        [&](const QRect& r) {
                          // The whole ring around a crossing must fit in a single area; being
                          // covered by several areas together does not count.
                          return r.contains(QRect(c - QPoint(ring, ring), c + QPoint(ring, ring)));
                        }),
            qPrintable(QString("box %1, crossing at %2,%3").arg(box + 1).arg(c.x()).arg(c.y())));
    }
    // The boxes after the lesson open where they always do.
    QVERIFY(f.platform.KeptVisible().isEmpty());
    QTest::keyClick(&f.program.F_graf->Surface(), Qt::Key_F1);
    QVERIFY(HelpViewer::Current());
    HelpViewer::Current()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qApp->removeEventFilter(&filter);
  }

  // Each pause shows the step just made: the views' new drawing is painted
  // while the lesson waits, before the box that talks about it opens.
  void EachStepIsPaintedDuringItsPause() {
    ProgramFixture f;
    // With the scripted clock Sleep returns at once and no paint event would be delivered during a
    // pause.
    f.platform.real_clock = true;
    DrawWindow& circle = f.program.f_circel->Surface();
    DrawWindow& graph = f.program.F_graf->Surface();
    DrawWindow& values = f.program.f_valores->Surface();
    PaintLog log{&circle, &graph, &values};
    QCoreApplication::processEvents();
    std::vector<std::string> unpainted;
    bool crossing_painted = false;
    f.platform.on_message = [&](const std::string& text) {
      // The message is recorded only after this hook returns, so the list holds the earlier boxes
      // and the current step is one more.
      const size_t step = f.platform.messages.size() + 1;
      std::vector<std::pair<const char*, DrawWindow*>> drawn = {
          {"circle", &circle}, {"graph", &graph}, {"values", &values}};
      // Before the fourth box only the graph has to be painted, as the step adds just the circle.
      // The closing message, step 5, is not checked for paints.
      if (step == 4) drawn = {{"graph", &graph}};
      if (step <= 4) {
        for (const auto& [name, surface] : drawn)
          if (log.count[surface] == 0)
            unpainted.push_back("step " + std::to_string(step) + ", " + name);
      }
      if (text.rfind("O circulo preto", 0) == 0) {
        const QPoint centre = graph.ToDevice(45, -106);
        // Two pixels more than the radius, so the square takes in the thickness of the outline. It
        // is divided by the pixel ratio because paint regions are in widget coordinates.
        const double r = 12 * graph.DeviceScaleX() + 2;
        const double d = graph.DevicePixelRatio();
        const QRect ring(static_cast<int>((centre.x() - r) / d),
                         static_cast<int>((centre.y() - r) / d), static_cast<int>(2 * r / d),
                         static_cast<int>(2 * r / d));
        crossing_painted = CircleShows(*f.program.F_graf) && log.area[&graph].contains(ring);
      }
      // Cleared at every box, so the next one sees only the paints made since this one.
      log.Reset();
    };
    f.platform.question_answers = {Dialogs::kNo};
    f.frame->tutor_Click();
    QCOMPARE(f.platform.messages.size(), size_t{5});
    QVERIFY2(unpainted.empty(), unpainted.empty() ? "" : unpainted.front().c_str());
    QVERIFY(crossing_painted);
  }

  // With the rotation on, the lesson's angle stands still under its boxes
  // (which run the event loop) and its pauses; afterwards the rotation goes on.
  void RotationStandsStillDuringTheLesson() {
    ProgramFixture f;
    f.frame->demo_Click();
    QCOMPARE(f.program.state.AutoRotate, int16_t{1});
    QVERIFY(f.frame->Timer1().isActive());
    // Waits for the timer to move the angle once, which proves the rotation is running before the
    // lesson has to hold it.
    QTRY_VERIFY(f.program.state.CurrentAngle != 0);
    std::vector<int> angles;
    f.platform.on_message = [&](const std::string&) {
      // Runs the event loop while the box is open, giving a timer that was still turning the angle
      // the chance to do so.
      QTest::qWait(40);
      angles.push_back(f.program.state.CurrentAngle);
    };
    f.platform.question_answers = {Dialogs::kNo};
    f.frame->tutor_Click();
    QCOMPARE(angles, std::vector<int>(5, 45));
    QCOMPARE(f.program.state.AutoRotate, int16_t{1});
    QVERIFY(f.frame->Timer1().isActive());
    // Checked before the event loop runs again, as the restarted rotation would soon move the
    // angle away from 0.
    QCOMPARE(f.program.state.CurrentAngle, int16_t{0});
    QTRY_VERIFY(f.program.state.CurrentAngle != 0);
    f.frame->demo_Click();
    QVERIFY(!f.frame->Timer1().isActive());
  }

  // A rotation that was off stays off, and a stopped timer stays stopped.
  void RotationOffStaysOff() {
    ProgramFixture f;
    f.frame->Timer1().stop();
    // No answer is queued, so the question gets No and the lesson ends without an input box.
    f.frame->tutor_Click();
    QCOMPARE(f.program.state.AutoRotate, int16_t{0});
    QVERIFY(!f.frame->Timer1().isActive());
  }

  void PauseEndsOnTime_data() {
    QTest::addColumn<double>("start");
    QTest::newRow("in the morning") << 36000.0;
    // Two seconds from here the clock reads 1.5, less than at the start, so a plain comparison
    // with start + 2 would never come true.
    QTest::newRow("across midnight") << 86399.5;
    QTest::newRow("at the last instant of the day") << 86399.999;
  }

  void PauseEndsOnTime() {
    QFETCH(double, start);
    FakePlatform platform;
    platform.clock = start;
    PauseSeconds(platform, 2);
    QCOMPARE(platform.slept_ms, 2000);
  }

  void PauseEndsWhenTheClockStops() {
    FakePlatform platform;
    platform.clock_runs = false;
    PauseSeconds(platform, 2);
    // With the clock standing still the pause can end only by the time slept; it may run over by
    // up to 1.1 seconds but must not be cut short.
    QVERIFY(platform.slept_ms >= 2000 && platform.slept_ms <= 3100);
  }
};

QTEST_MAIN(TutorialTest)
#include "TutorialTest.moc"
