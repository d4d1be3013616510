/*
 * Exercises the redraw chain and the entry of a new angle without a window. A RecordingTarget
 * takes the place of the views and photographs the State at each call, so a test can check
 * afterwards both the order of the steps and what each one could see. ScriptedDialogs does the
 * same for the input box: it hands out prepared answers and keeps the questions and messages. The
 * tests start from Initialised, change the state, run UpdateAngle, StepAngle, RedrawViews or
 * AskNewAngle, and compare. The global operator new is replaced as well, so that one test can
 * measure the allocations of whole redraws.
 */
#include "core/Redraw.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <deque>
#include <new>
#include <string>
#include <vector>

#include "core/State.h"

// Counts heap allocations, so that the redraw chain can be shown not to make any.
namespace {
// Atomic because operator new may be called from any thread. The standard operator new[] and
// std::allocator end in the replaced operator new, so strings and vectors are counted too.
std::atomic<long> g_allocations{0};
}  // namespace

// Kept out of line so that the compiler pairs new with delete, not with free.
[[gnu::noinline]] void* operator new(std::size_t size) {
  ++g_allocations;
  // malloc(0) may return null, which would be taken here for exhausted memory. Asking for one byte
  // instead gives a zero-sized request a pointer of its own, as operator new must.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// The memory came from malloc, so it has to go back through free. A null pointer needs no test,
// since free ignores it.
[[gnu::noinline]] void operator delete(void* p) noexcept {
  std::free(p);
}
// The compiler may call this sized form instead of the plain one, so it is replaced too and ends
// in the same free. The size is not needed for that.
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

// Records each step of the chain with the state it saw.
class RecordingTarget : public RedrawTarget {
 public:
  // The target keeps a reference to s, so the state must outlive it. The room for the steps is
  // reserved here: as long as no more than capacity steps are recorded, push_back does not
  // allocate and the recording does not disturb a count of allocations.
  explicit RecordingTarget(const State& s, std::size_t capacity = 64) : s_(s) {
    steps.reserve(capacity);
  }

  // One call made by the chain, with copies of the fields as they were at that moment; the chain
  // goes on changing the state, so they could not be read afterwards. The name points to a string
  // literal and costs no allocation.
  struct Step {
    const char* name;
    int value;    // caption angle or pointer shape
    int pointer;  // the screen pointer while the step ran
    int16_t current_angle;
    int16_t previous_angle;
    float radians;
    float previous_radians;
    float reduced_angle;
  };
  std::vector<Step> steps;

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Step& step : steps)
      names.emplace_back(step.name);
    return names;
  }

  void SetAngleCaption(int16_t angle) override { Record("caption", angle); }
  // The shape is stored before the step is recorded, so a pointer step already carries the new
  // shape. The pointer of the last step is therefore the one left on the screen.
  void SetScreenPointer(int shape) override {
    pointer_ = shape;
    Record("pointer", shape);
  }
  void ClearValuesView() override { Record("clear values"); }
  void PrintFunctionValues() override { Record("function values"); }
  void PrintAngleLines() override { Record("angle lines"); }
  void PrintQuadrantReduction() override { Record("quadrant reduction"); }
  void DrawCircleView() override { Record("circle"); }
  void DrawGraphMarker() override { Record("graph marker"); }

 private:
  // Steps without an argument of their own are recorded with the value 0.
  void Record(const char* name, int value = 0) {
    steps.push_back({name, value, pointer_, s_.CurrentAngle, s_.PreviousAngle, s_.AngleRadians,
                     s_.PreviousAngleRadians, s_.ReducedAngle});
  }
  // A reference, not a copy: Record has to read the live state in the middle of a redraw.
  const State& s_;
  int pointer_ = kDefaultPointer;
};

// Answers input boxes from a script and records what was asked and shown.
class ScriptedDialogs : public Dialogs {
 public:
  struct Input {
    std::string prompt, title, default_text;
  };
  // Answers are taken from the front, one for each input box. An empty queue stands for a
  // cancelled box.
  std::deque<std::string> answers;
  std::vector<Input> inputs;
  std::vector<std::string> messages;

  void MessageBox(const std::string& text) override { messages.push_back(text); }
  int QuestionBox(const std::string&, const std::string&) override { return kNo; }
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& default_text) override {
    // The question is recorded before the answer is looked for, so a cancelled box shows up in
    // inputs as well.
    inputs.push_back({prompt, title, default_text});
    // Cancelling gives an empty string, which AskNewAngle cannot tell from an empty text that was
    // typed; the tests expect both to keep the angle.
    if (answers.empty()) return {};
    // The answer is copied out first, because pop_front destroys the element that front refers to.
    std::string a = answers.front();
    answers.pop_front();
    return a;
  }
};

// The angle is set after InitState, which would put it back to 0. Only CurrentAngle is changed:
// the previous angle and the radians stay at their starting values until a redraw.
State Initialised(int angle = 0) {
  State s;
  InitState(s);
  s.CurrentAngle = static_cast<int16_t>(angle);
  return s;
}

// ---- UpdateAngle: the wrap and the caption ----

struct WrapCase {
  // Becomes part of the test's name, so it must be unique in its list and hold only letters,
  // digits and underscores.
  const char* name;
  int before;
  int after;
};

class UpdateAngleWrapTest : public ::testing::TestWithParam<WrapCase> {};

// One turn too far is corrected by 720, not by 360: 361 becomes -359 and -450 becomes 270. The
// limits 360 and -360 themselves are left as they are.
TEST_P(UpdateAngleWrapTest, WrapsOnceBy720AndShowsTheWrappedAngle) {
  State s = Initialised(GetParam().before);
  RecordingTarget target(s);
  UpdateAngle(s, target);
  EXPECT_EQ(s.CurrentAngle, GetParam().after);
  // Has to stop the test when it fails, because front() of an empty vector is undefined.
  ASSERT_FALSE(target.steps.empty());
  EXPECT_STREQ(target.steps.front().name, "caption");
  EXPECT_EQ(target.steps.front().value, GetParam().after);
  // The views are drawn for the wrapped angle, which becomes the previous one.
  EXPECT_EQ(s.PreviousAngle, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Angles, UpdateAngleWrapTest,
    ::testing::Values(WrapCase{"AboveBy1", 361, -359}, WrapCase{"AboveBy90", 450, -270},
                      WrapCase{"BelowBy1", -361, 359}, WrapCase{"AboveBy10", 370, -350},
                      WrapCase{"BelowBy10", -370, 350}, WrapCase{"BelowBy90", -450, 270},
                      WrapCase{"UpperLimitStays", 360, 360},
                      WrapCase{"LowerLimitStays", -360, -360}, WrapCase{"ZeroStays", 0, 0},
                      WrapCase{"NegativeStaysNegative", -45, -45}),
    [](const auto& info) { return std::string(info.param.name); });

// The fifth step reaches 360; the sixth makes 361, which wraps to -359. Stepping upwards thus
// passes from 360 to -359 without showing -360.
TEST(UpdateAngleTest, ContinuousSteppingChangesSignAt360) {
  State s = Initialised(355);
  RecordingTarget target(s, 1024);
  std::vector<int> seen;
  for (int i = 0; i < 10; ++i) {
    StepAngle(s, target);
    seen.push_back(s.CurrentAngle);
  }
  EXPECT_EQ(seen, (std::vector<int>{356, 357, 358, 359, 360, -359, -358, -357, -356, -355}));
}

// From -10 it takes 370 steps to reach 360, one more to wrap to -359, and the remaining 349 lead
// back to -10. The cycle has 720 different angles, two geometric turns.
TEST(UpdateAngleTest, AFullTurnOfStepsComesBackToTheStart) {
  State s = Initialised(-10);
  RecordingTarget target(s, 720 * 12);
  // The limits are asserted at each step, since an angle that strayed and came back would pass the
  // final comparison.
  for (int i = 0; i < 720; ++i) {
    StepAngle(s, target);
    ASSERT_GE(s.CurrentAngle, -360);
    ASSERT_LE(s.CurrentAngle, 360);
  }
  EXPECT_EQ(s.CurrentAngle, -10);
}

// The blank stands where the minus sign would, so 45 and -45 give captions of the same length.
TEST(AngleCaptionTest, WritesTheAngleWithItsBlankOrMinusSign) {
  EXPECT_EQ(AngleCaption(30), "Ângulo =  30");
  EXPECT_EQ(AngleCaption(-45), "Ângulo = -45");
  EXPECT_EQ(AngleCaption(0), "Ângulo =  0");
  EXPECT_EQ(AngleCaption(360), "Ângulo =  360");
  EXPECT_EQ(AngleCaption(-360), "Ângulo = -360");
  EXPECT_EQ(AngleCaption(30).find('&'), std::string::npos);
}

// ---- RedrawViews: what each view is drawn with ----

// Every view sees the reduced angle of the redraw, whichever views there are:
// it comes from the state, not from another view's printing.
struct ReducedCase {
  int16_t angle;
  bool quadrant_mode;
  float reduced;
};

class RedrawReducedAngleTest : public ::testing::TestWithParam<ReducedCase> {};

TEST_P(RedrawReducedAngleTest, IsKnownToEveryStepOfTheRedraw) {
  const ReducedCase c = GetParam();
  State s = Initialised(30);
  s.QuadrantMode = true;
  RecordingTarget warm_up(s);
  // Leaves a known reduction of 0 behind, which the case outside quadrant mode must find
  // unchanged.
  RedrawViews(s, warm_up);  // reduces 30 to 0
  s.QuadrantMode = c.quadrant_mode;
  s.CurrentAngle = c.angle;
  RecordingTarget target(s);
  RedrawViews(s, target);
  for (const auto& step : target.steps) {
    // The pointer steps draw nothing, and the hourglass may be set before the new reduction is
    // known, so the value they saw is not checked.
    if (std::string(step.name) == "pointer") continue;
    EXPECT_EQ(step.reduced_angle, c.reduced) << step.name;
  }
  EXPECT_EQ(s.ReducedAngle, c.reduced);
}

INSTANTIATE_TEST_SUITE_P(Angles, RedrawReducedAngleTest,
                         ::testing::Values(ReducedCase{120, true, 60.0f},
                                           ReducedCase{210, true, 60.0f},
                                           ReducedCase{-120, true, 0.0f},
                                           ReducedCase{300, true, 60.0f},
                                           ReducedCase{45, true, 0.0f},
                                           // Out of the mode the last reduction stays.
                                           ReducedCase{120, false, 0.0f}));

class RedrawChainTest : public ::testing::TestWithParam<bool> {};

// What the order of the chain is for: the caption names the angle before
// anything is drawn; every view is drawn once, under the hourglass, from the
// new angle while the previous one is still known (the erasing draws it);
// the values view is cleared before it is printed, and the reduction, which
// continues below the angle lines, is printed after them and only in
// first-quadrant mode; the previous angle becomes the new one at the end.
TEST_P(RedrawChainTest, DrawsEachViewOnceUnderTheHourglassFromTheNewAngle) {
  const bool quadrant_mode = GetParam();
  State s = Initialised(0);
  s.QuadrantMode = quadrant_mode;
  RecordingTarget target(s);
  // A first full redraw at 0 gives the second one a real previous angle, with its radians, to be
  // compared against.
  UpdateAngle(s, target);
  const float radians_of_0 = s.AngleRadians;
  s.CurrentAngle = 405;  // wraps to -315
  // Drops the first redraw, or index_of would report each step as having run twice.
  target.steps.clear();
  UpdateAngle(s, target);

  const auto& steps = target.steps;
  // Returns the position of the named step, or steps.size() when it did not run. A second match
  // fails the test, because found no longer holds that end value.
  auto index_of = [&steps](const std::string& name) {
    size_t found = steps.size();
    for (size_t i = 0; i < steps.size(); ++i) {
      if (name != steps[i].name) continue;
      EXPECT_EQ(found, steps.size()) << name << " ran twice";
      found = i;
    }
    return found;
  };
  const size_t caption = index_of("caption");
  const size_t clear = index_of("clear values");
  const size_t functions = index_of("function values");
  const size_t angles = index_of("angle lines");
  const size_t reduction = index_of("quadrant reduction");
  const size_t circle = index_of("circle");
  const size_t marker = index_of("graph marker");
  // The reduction is left out here, since it is missing by design outside quadrant mode; the next
  // check covers it.
  for (size_t i : {caption, clear, functions, angles, circle, marker})
    ASSERT_LT(i, steps.size());
  EXPECT_EQ(reduction < steps.size(), quadrant_mode);

  EXPECT_EQ(steps[caption].value, -315);
  // Computed in double and narrowed once at the end: -5.497787 plus a full turn gives 0.785398,
  // the radians of 45 degrees. The comparison below is exact, so the chain must round in the same
  // way.
  const float radians_of_m315 = static_cast<float>(-315 / 180.0 * 3.141592654 + 2 * 3.141592654);
  for (size_t i : {clear, functions, angles, reduction, circle, marker}) {
    // Skips the reduction when it did not run; its index is then one past the last step.
    if (i == steps.size()) continue;
    SCOPED_TRACE(steps[i].name);
    EXPECT_GT(i, caption);
    EXPECT_EQ(steps[i].pointer, kHourglass);
    EXPECT_EQ(steps[i].current_angle, -315);
    EXPECT_EQ(steps[i].radians, radians_of_m315);
    EXPECT_EQ(steps[i].previous_angle, 0);
    EXPECT_EQ(steps[i].previous_radians, radians_of_0);
  }
  EXPECT_LT(clear, functions);
  EXPECT_LT(clear, angles);
  if (quadrant_mode) {
    EXPECT_LT(angles, reduction);
  }
  EXPECT_EQ(steps.back().pointer, kDefaultPointer);
  EXPECT_EQ(s.PreviousAngle, -315);
  EXPECT_EQ(s.PreviousAngleRadians, radians_of_m315);
}

INSTANTIATE_TEST_SUITE_P(QuadrantMode, RedrawChainTest, ::testing::Bool(), [](const auto& info) {
  return std::string(info.param ? "FirstQuadrant" : "Plain");
});

// The angle 0 is held as a full turn, 6.2831855 in a float, while -360 cancels against the added
// turn and gives exactly 0.
TEST(RedrawViewsTest, HoldsTheRadiansInSinglePrecisionAfterAddingAFullTurn) {
  State s = Initialised(0);
  RecordingTarget target(s);
  RedrawViews(s, target);
  EXPECT_EQ(s.AngleRadians, static_cast<float>(2 * 3.141592654));
  s.CurrentAngle = -360;
  RedrawViews(s, target);
  EXPECT_EQ(s.AngleRadians, 0.0f);
}

// Quadrant mode is on so that the reduction is part of what is measured, and the hundred steps
// from 355 also cross the wrap, ending at -265.
TEST(RedrawViewsTest, TheChainAllocatesNothing) {
  State s = Initialised(355);
  s.QuadrantMode = true;
  // The 1200 places serve 102 redraws, so there is room for 11 steps in each. If the chain grows
  // beyond that, the recording itself would allocate and fail the test.
  RecordingTarget target(s, 100 * 12);
  // Read after the state and the target are built, so that their own allocations do not count.
  const long before = g_allocations.load();
  for (int i = 0; i < 100; ++i)
    StepAngle(s, target);
  UpdateAngle(s, target);
  RedrawViews(s, target);
  EXPECT_EQ(g_allocations.load() - before, 0);
}

// ---- AskNewAngle ----

TEST(AskNewAngleTest, AsksWithThePromptTitleAndCurrentAngle) {
  // A std::string, so that the + signs below join text; two bare literals could not be added.
  const std::string cr = "\r";
  const std::string prompt = cr + "Novo valor " + cr + "para o " + cr + "ângulo " + cr + cr + cr +
                             "  (   -360    Mínimo " + cr + "        " + cr + cr +
                             "        360    Máximo  )";
  EXPECT_EQ(NewAnglePrompt(), prompt);
  // No answer is scripted, so each box is cancelled and only the question matters. The default
  // text has a blank in place of the minus sign.
  for (auto [angle, shown] : {std::pair{30, " 30"}, {-45, "-45"}, {0, " 0"}, {-360, "-360"}}) {
    State s = Initialised(angle);
    ScriptedDialogs dialogs;
    AskNewAngle(s, dialogs);
    ASSERT_EQ(dialogs.inputs.size(), 1u);
    EXPECT_EQ(dialogs.inputs[0].prompt, prompt);
    EXPECT_EQ(dialogs.inputs[0].title, "Circulo");
    EXPECT_EQ(dialogs.inputs[0].default_text, shown);
  }
}

// One typed text and its outcome. In the cases where the text is taken, start differs from
// expected, apart from the unchanged default text, so an ignored entry would be noticed.
struct InputCase {
  const char* name;
  const char* typed;
  int start;
  int expected;
  bool refused;
};

class AskNewAngleInputTest : public ::testing::TestWithParam<InputCase> {};

TEST_P(AskNewAngleInputTest, TakesValidValuesAndRefusesOthersWithAMessage) {
  const InputCase& c = GetParam();
  State s = Initialised(c.start);
  const State before = s;
  ScriptedDialogs dialogs;
  dialogs.answers.push_back(c.typed);
  AskNewAngle(s, dialogs);
  EXPECT_EQ(s.CurrentAngle, c.expected);
  if (c.refused) {
    // Comparing the whole list also proves that the message came exactly once.
    EXPECT_EQ(dialogs.messages,
              std::vector<std::string>{"O valor escolhido esta fora dos limites do programma."});
  } else {
    EXPECT_TRUE(dialogs.messages.empty());
  }
  // Nothing is redrawn or remembered here: that is the caller's UpdateAngle.
  EXPECT_EQ(s.PreviousAngle, before.PreviousAngle);
  EXPECT_EQ(s.AngleRadians, before.AngleRadians);
}

// The limits apply to the number before it is rounded: 360.4 is refused although it would round to
// 360, while 359.5 is accepted and becomes 360. Halves go to the even neighbour, so 0.5 gives 0
// and 1.5 gives 2. Text without a number counts as 0, but an empty text keeps the angle. Blanks
// inside a number are skipped, so "1 0" is 10, and reading stops at the first character that does
// not fit, so "30,5" is 30.
INSTANTIATE_TEST_SUITE_P(
    Typed, AskNewAngleInputTest,
    ::testing::Values(InputCase{"UpperLimit", "360", 30, 360, false},
                      InputCase{"LowerLimit", "-360", 30, -360, false},
                      InputCase{"JustAboveUpperLimit", "360.4", 30, 30, true},
                      InputCase{"JustBelowLowerLimit", "-360.1", 30, 30, true},
                      InputCase{"FarOutOfRange", "1e9", 30, 30, true},
                      InputCase{"HalfUpToEvenLimit", "359.5", 30, 360, false},
                      InputCase{"HalfDownToEvenZero", "0.5", 30, 0, false},
                      InputCase{"HalfUpToEvenTwo", "1.5", 30, 2, false},
                      InputCase{"NegativeHalfToEven", "-2.5", 30, -2, false},
                      InputCase{"EmptyKeepsTheAngle", "", 30, 30, false},
                      InputCase{"NotANumberGivesZero", "abc", 30, 0, false},
                      InputCase{"OnlyBlanksGivesZero", "   ", 30, 0, false},
                      InputCase{"LeadingNumberOfAWord", "45 graus", 30, 45, false},
                      InputCase{"CommaEndsTheNumber", "30,5", 0, 30, false},
                      InputCase{"BlanksInsideAreIgnored", "1 0", 30, 10, false},
                      InputCase{"DefaultTextUnchanged", " 0", 0, 0, false},
                      InputCase{"Exponent", "3.6e2", 0, 360, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AskNewAngleTest, CancelKeepsTheAngleWithoutAMessage) {
  State s = Initialised(-45);
  ScriptedDialogs dialogs;  // no scripted answer: the box is cancelled
  AskNewAngle(s, dialogs);
  EXPECT_EQ(s.CurrentAngle, -45);
  EXPECT_TRUE(dialogs.messages.empty());
}

}  // namespace
