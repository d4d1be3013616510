/*
 * Holds the state behind the page's circle, graph and values views, and draws it live or as an
 * exported picture. A new angle is written into the state, which then goes to UpdateAngle with
 * this object as the drawing target; the Set, Print and Draw methods further down are what that
 * target offers. The text rows are filled whether or not pixels are drawn, and RedrawDone joins
 * them into one string. Palette, then Start, then ResizeView is the order needed, since Start
 * copies colours to the canvases and sizing brings a view into use. Exports work on a State and
 * canvases of their own.
 */
#include "web/WebProgram.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "core/LessonScript.h"
#include "core/Rounding.h"
#include "core/TextRules.h"
#include "draw/OneViewTarget.h"
#include "draw/RecordingCanvas.h"
#include "draw/SvgDocument.h"

namespace {

// Twips per CSS pixel: a page is laid out at 96 pixels to the inch.
constexpr double kTwipsPerPixel = 15.0;

// The row under the two angle lines, where a reduction message is printed.
constexpr int kMessageRow = 2;

// The sides of an exported picture, in pixels, as on the desktop's command line.
constexpr int kMinFigureSide = 16;
// Also bounds the memory of FigurePixels: 8192 x 8192 pixels at 4 bytes each is 268435456 bytes.
constexpr int kMaxFigureSide = 8192;

// A view's place in an exported picture.
struct Place {
  // Pixels from the top left corner of the whole picture.
  int view, left, top, width, height;
};

// The views of a figure and their places: alone a view fills the picture; all
// three take their home places, the circle's width and the upper half
// rounded down, the right third and the lower half taking the rest.
std::vector<Place> PlacesOf(int figure, int width, int height) {
  if (figure != WebProgram::kAllFigure) return {{figure, 0, 0, width, height}};
  // A picture of 1000 x 601 gives side 666 and upper 300: the circle takes 666 x 601, the graph
  // 334 x 301 at (666, 300) and the values 334 x 300 at (666, 0). Taking the rest by subtraction
  // leaves no gap or overlap, whatever the rounding.
  const int side = static_cast<int>(std::floor(static_cast<double>(width) / 3 * 2));
  const int upper = static_cast<int>(std::floor(height * 0.5));
  // The graph's dots beyond its top edge then go under the values' background
  // in a viewer that does not clip.
  return {{WebProgram::kCircleView, 0, 0, side, height},
          {WebProgram::kGraphView, side, upper, width - side, height - upper},
          {WebProgram::kValuesView, side, 0, width - side, upper}};
}

// Both exports ask this first and return an empty result on false, so PlacesOf and the buffer
// sizes below see only checked numbers.
bool FigureInRange(int figure, int width, int height) {
  return figure >= WebProgram::kCircleFigure && figure <= WebProgram::kAllFigure &&
         width >= kMinFigureSide && width <= kMaxFigureSide && height >= kMinFigureSide &&
         height <= kMaxFigureSide;
}

// The page's view as the drawing names it.
DrawnView DrawnViewOf(int view) {
  // Any number other than the circle's or the graph's falls to the values view, as in the default
  // branches of the view switches below.
  return view == WebProgram::kCircleView  ? DrawnView::kCircle
         : view == WebProgram::kGraphView ? DrawnView::kGraph
                                          : DrawnView::kValues;
}

}  // namespace

// The row translation is installed once here; texts added later through SetTranslation are found
// all the same, because the lookup happens at each call.
WebProgram::WebProgram() : palette_(ViewPalette::Standard()) {
  for (auto& canvas : canvases_)
    canvas = std::make_unique<RasterCanvas>(glyphs);
  values_drawing_.SetTranslation(RowTranslation());
}

// The returned function captures this, so it must not outlive the program object. Its result is a
// view, either of the text passed in or of the string stored in translations_, and replacing that
// entry can invalidate a view still held. A text without a translation comes back unchanged.
ValuesDrawing::Translation WebProgram::RowTranslation() {
  return [this](std::string_view text, std::string&) -> std::string_view {
    const auto it = translations_.find(text);
    return it == translations_.end() ? text : std::string_view(it->second);
  };
}

// Only stores the palette. Start hands the background and axes colours to the canvases, so a later
// change would not reach those settings by itself.
void WebProgram::SetPalette(bool projector) {
  palette_ = projector ? ViewPalette::Projector() : ViewPalette::Standard();
}

void WebProgram::SetTranslation(const std::string& source, const std::string& translation) {
  translations_[source] = translation;
}

void WebProgram::SetDecimalPoint(const std::string& point) {
  values_drawing_.SetDecimalPoint(point);
}

// Zero, negative and NaN heights are ignored and the earlier value stays. The height is read when
// the values view is fitted in ResizeView, so a new one takes effect at that view's next sizing.
void WebProgram::SetScreenHeight(double pixels) {
  if (pixels > 0.0) screen_height_ = pixels;
}

void WebProgram::Start(int16_t angle) {
  InitState(state);
  // Set after InitState, so that the initial values cannot replace the requested angle.
  state.CurrentAngle = angle;
  // The type is written ::Canvas because the member function Canvas hides the class name here.
  for (int v = 0; v < kViewCount; ++v) {
    ::Canvas& c = Canvas(v);
    c.SetLogicalDpiY(96.0);
    c.SetBackColor(palette_.background);
    c.SetForeColor(palette_.axes);
  }
  ValuesDrawing::Prepare(Canvas(kValuesView), palette_.background);
  // Before the views have a size, so that the first figure drawn has no
  // earlier one to erase.
  UpdateAngle(state, *this);
}

void WebProgram::ResizeView(int view, double width, double height, double device_pixel_ratio) {
  if (view < 0 || view >= kViewCount) return;
  // A ratio of zero or below counts as 1, and sides are raised to at least 1, which also keeps the
  // divisions in InUnits away from zero.
  const double dpr = device_pixel_ratio > 0.0 ? device_pixel_ratio : 1.0;
  width = std::max(1.0, width);
  height = std::max(1.0, height);
  // A window's client area is whole pixels: the layout may give the canvas
  // a fraction of one more, and the figure is laid out on whole pixels, as
  // the desktop lays it out on its window's.
  const int device_width = std::max(1, static_cast<int>(std::lround(width * dpr)));
  // Device pixels come from the unrounded size, the client area from the rounded one. A width of
  // 300.4 at ratio 1.5 gives lround(450.6) = 451 device pixels, but a client width of 300.
  const int device_height = std::max(1, static_cast<int>(std::lround(height * dpr)));
  const SizeF client{std::max(1.0, std::round(width)), std::max(1.0, std::round(height))};
  clients_[static_cast<size_t>(view)] = client;
  // The unrounded box is kept beside the client size so that InUnits can map a press from one to
  // the other.
  boxes_[static_cast<size_t>(view)] = {width, height};
  sized_[static_cast<size_t>(view)] = true;
  RasterCanvas& c = Canvas(view);
  c.SetClient({client.width, client.height, kTwipsPerPixel, kTwipsPerPixel});
  c.SetDevice(device_width, device_height, dpr);
  c.FollowClient();
  // Each branch marks its view as shown and sets its scale even while drawing is off; only the
  // pixel work after the drawing_ test is skipped. The circle's frame or the graph's curves and
  // axes are drawn here, while the parts that follow the angle wait for the next redraw.
  switch (view) {
    case kCircleView:
      state.CircleShown = true;
      CircleDrawing::FitScaleToClient(c);
      if (!drawing_) break;
      c.Clear();
      circle_.DrawCircleFrame(state, c, palette_);
      break;
    case kGraphView:
      state.GraphShown = true;
      GraphDrawing::SetGraphScale(c);
      // Sized as on the desktop, by the outer size of a window of this client.
      graph_.SetLabelSize(
          std::min(client.width + glyphs.FrameWidth(), client.height + glyphs.FrameHeight()) *
          kTwipsPerPixel / 400.0);
      if (!drawing_) break;
      c.Clear();
      graph_.DrawFunctionCurves(state, c, palette_, kAllShown);
      graph_.DrawGraphAxes(c);
      break;
    default:
      state.ValuesShown = true;
      c.SetScaleHeight(kValuesRowCount);
      if (!drawing_) break;
      values_drawing_.FitFontToRows(state, c,
                                    ValuesDrawing::LoadFontSize(screen_height_ * kTwipsPerPixel));
      break;
  }
}

// Fresh drawing objects forget whatever they held about earlier figures, including the graph's
// label size, which ResizeView sets again. values_drawing_ is kept because it carries the
// translation and the decimal separator. Switching on when already on resets nothing.
void WebProgram::SetDrawing(bool on) {
  if (on && !drawing_) {
    circle_ = CircleDrawing();
    graph_ = GraphDrawing();
  }
  drawing_ = on;
}

void WebProgram::StepBy(int degrees) {
  state.CurrentAngle = static_cast<int16_t>(state.CurrentAngle + degrees);
  UpdateAngle(state, *this);
}

void WebProgram::SetAngleTo(int degrees) {
  state.CurrentAngle = static_cast<int16_t>(degrees);
  UpdateAngle(state, *this);
}

// Flips the flag even when the graph is not being drawn, so the state stays right for a later
// sizing. Numbers outside kSine to kCotangent do nothing.
void WebProgram::SwitchFunction(int n) {
  if (n < kSine || n > kCotangent) return;
  bool& shown = ShowFlag(state, n);
  RasterCanvas& graph = Canvas(kGraphView);
  shown = !shown;
  if (!Draws(kGraphView)) return;
  if (shown) {
    graph_.DrawFunctionCurves(state, graph, palette_, n);
  } else {
    // One curve cannot be lifted off the pixels it shares with others, so the graph is cleared and
    // the remaining curves are drawn again. Switching on only needs the new curve added.
    graph.Clear();
    graph_.DrawFunctionCurves(state, graph, palette_, kAllShown);
  }
}

void WebProgram::ToggleFunction(int n) {
  SwitchFunction(n);
  RedrawViews(state, *this);
}

void WebProgram::ToggleQuadrant() {
  state.QuadrantMode = !state.QuadrantMode;
  RedrawViews(state, *this);
}

void WebProgram::ToggleRotation() {
  state.AutoRotate = state.AutoRotate == 0 ? 1 : 0;
  // Makes the next RotationFrame start the pace afresh, so the time spent stopped does not count
  // as degrees due.
  pace_started_ = false;
}

int WebProgram::RotationFrame(int64_t now_us) {
  if (state.AutoRotate != 1) return 0;
  // The first frame only sets the starting time and steps nothing; degrees fall due from the
  // second frame on.
  if (!pace_started_) {
    pace_.Start(now_us);
    pace_started_ = true;
    return 0;
  }
  const int due = pace_.TakeDue(now_us);
  Rotate(due);
  return due;
}

void WebProgram::Rotate(int degrees) {
  // The flag is tested before each step, so a rotation switched off during a step ends the batch
  // early.
  for (int step = 1; step <= degrees && state.AutoRotate == 1; ++step) {
    // True only for the last step: with 3 degrees due, steps 1 and 2 run with it false and step 3
    // with it true. It is set back to true after the loop for updates outside the rotation.
    values_drawn_ = step == degrees;
    StepAngle(state, *this);
  }
  values_drawn_ = true;
}

// End and Home write the angle directly and leave d at 0, while the other movement keys only set
// d. Every key, even an unknown one, reaches the UpdateAngle at the end, which is why the function
// keys call SwitchFunction and not ToggleFunction with its own redraw. The result is true for F3
// alone.
bool WebProgram::KeyDown(int key_code) {
  int d = 0;
  bool quit = false;
  switch (key_code) {
    case 33:  // Page Up
      d = 90;
      break;
    case 34:  // Page Down
      d = -90;
      break;
    case 35:  // End
      state.CurrentAngle = 0;
      break;
    case 36:  // Home
      state.CurrentAngle = 180;
      break;
    case 37:  // Left
      d = -1;
      break;
    case 38:  // Up
      d = 10;
      break;
    case 39:  // Right
      d = 1;
      break;
    case 40:  // Down
      d = -10;
      break;
    case 'S':
      SwitchFunction(kSine);
      break;
    case 'C':
      SwitchFunction(kCosine);
      break;
    case 'T':
      SwitchFunction(kTangent);
      break;
    case 'O':
      SwitchFunction(kCotangent);
      break;
    case 113:  // F2
      state.QuadrantMode = !state.QuadrantMode;
      break;
    case 114:  // F3
      quit = true;
      break;
    default:
      break;
  }
  // Within -360..360 here, so the sum fits and UpdateAngle's wrap brings it back.
  state.CurrentAngle = static_cast<int16_t>(state.CurrentAngle + d);
  UpdateAngle(state, *this);
  return quit;
}

bool WebProgram::AnswerNewAngle(const std::string& typed) {
  answer_ = typed;
  // Emptied before asking, since a message left at the end is what marks this answer as refused;
  // an old one would refuse a good answer.
  message_.clear();
  AskNewAngle(state, *this);
  UpdateAngle(state, *this);
  return !message_.empty();
}

// Serves both the beginning and the end of the lesson: no function shown and the angle at 0.
// Quadrant mode and rotation are left as they are.
void WebProgram::SetLessonMode() {
  for (int n = kSine; n <= kCotangent; ++n)
    ShowFlag(state, n) = false;
  if (Draws(kGraphView)) {
    RasterCanvas& graph = Canvas(kGraphView);
    graph.Clear();
    graph_.DrawFunctionCurves(state, graph, palette_, kAllShown);
  }
  state.CurrentAngle = 0;
  UpdateAngle(state, *this);
}

int WebProgram::LessonStepAt(int index) {
  const std::span<const LessonStep> steps = LessonSteps();
  // Past either end the lesson text keeps its last value and the state is untouched.
  if (index < 0 || static_cast<size_t>(index) >= steps.size()) return -1;
  const LessonStep& step = steps[static_cast<size_t>(index)];
  lesson_text_ = LessonText(step);
  RasterCanvas& graph = Canvas(kGraphView);
  switch (step.action) {
    case LessonAction::kBegin:
    case LessonAction::kEnd:
      SetLessonMode();
      break;
    case LessonAction::kSetAngle:
      state.CurrentAngle = static_cast<int16_t>(step.value);
      UpdateAngle(state, *this);
      break;
    case LessonAction::kSwitchOn:
      // Sets the flag and does not flip it, so running the same step twice leaves the function
      // shown.
      ShowFlag(state, step.value) = true;
      if (Draws(kGraphView)) graph_.DrawFunctionCurves(state, graph, palette_, kAllShown);
      UpdateAngle(state, *this);
      break;
    case LessonAction::kDrawCrossing:
      if (Draws(kGraphView))
        graph.Circle(kLessonCrossingX, kLessonCrossingY, kLessonCrossingRadius);
      break;
    case LessonAction::kEraseCrossing:
      // Erasing draws the same circle again in the erase colour, so position and radius must match
      // those of the drawing step.
      if (Draws(kGraphView))
        graph.Circle(kLessonCrossingX, kLessonCrossingY, kLessonCrossingRadius,
                     palette_.EraseColour(state.EraseColour));
      break;
    default:
      break;
  }
  return static_cast<int>(step.action);
}

std::string WebProgram::LessonAnswer(const std::string& typed) const {
  return LessonVerdict(TextToNumber(typed));
}

void WebProgram::MinimiseView(int view) {
  if (view < 0 || view >= kViewCount) return;
  // ResizeView sets both this mark and the matching Shown flag again.
  sized_[static_cast<size_t>(view)] = false;
  switch (view) {
    case kCircleView:
      state.CircleShown = false;
      break;
    case kGraphView:
      state.GraphShown = false;
      break;
    default:
      state.ValuesShown = false;
      break;
  }
}

// With a box 300.4 wide and a client 300 wide, a press at x = 150.2 becomes 150 before the
// canvas's mapping turns it into drawing units. The view must be valid and already sized; neither
// is checked here.
PointF WebProgram::InUnits(int view, double x, double y) const {
  const auto v = static_cast<size_t>(view);
  // From the canvas's box on the page to its client area.
  const SizeF& box = boxes_[v];
  const SizeF& client = clients_[v];
  return canvases_[v]->Mapping().FromClient(
      {x * client.width / box.width, y * client.height / box.height}, client);
}

void WebProgram::ClickCircle(double x, double y) {
  const PointF at = InUnits(kCircleView, x, y);
  // Stays set through the angle choice and the whole update, and is cleared only afterwards.
  state.LayoutBusy = true;
  state.CurrentAngle = ClickAngle(at.x, at.y, state.Pi, state.CurrentAngle);
  UpdateAngle(state, *this);
  state.LayoutBusy = false;
}

void WebProgram::ClickGraph(double x, double y) {
  const PointF at = InUnits(kGraphView, x, y);
  // Clamped before rounding, so a press beside the axes gives the nearest end of the graph's scale
  // and the conversion stays in range. The height of the press plays no part.
  state.CurrentAngle =
      NearestInt16(std::clamp(at.x, GraphDrawing::kScaleLeft, GraphDrawing::kScaleRight));
  UpdateAngle(state, *this);
}

void WebProgram::SetAngleCaption(int16_t angle) {
  caption_ = AngleCaption(angle);
}

void WebProgram::ClearValuesView() {
  for (std::string& row : rows_)
    row.clear();
  if (DrawsValues()) Canvas(kValuesView).Clear();
}

// Row format for the page: a colour character, a tab, then the runs, with 0x1F between runs and
// 0x1E in front of a symbol run. A plain run A followed by a symbol run B in colour 'a' is stored
// as 'a', tab, A, 0x1F, 0x1E, B. The row number must lie within rows_.
void WebProgram::SetRow(int row, char colour, const RowText& text) {
  std::string& out = rows_[static_cast<size_t>(row)];
  out.clear();
  out += colour;
  out += '\t';
  for (size_t i = 0; i < text.size(); ++i) {
    const TextRun run = text[i];
    if (i > 0) out += '\x1f';
    if (run.symbol) out += '\x1e';
    out += run.text;
  }
}

void WebProgram::PrintFunctionValues() {
  // The colour character is the function's number as a digit. Rows of hidden functions are not
  // touched, so they stay empty only after ClearValuesView.
  for (int f = kSine; f <= kCotangent; ++f)
    if (ShowFlag(state, f))
      SetRow(FunctionRowNumber(f), static_cast<char>('0' + f),
             FunctionRow(f, state.CurrentAngle, state.Pi, values_drawing_.DecimalPoint()));
  if (DrawsValues()) values_drawing_.PrintFunctionValues(state, Canvas(kValuesView), palette_);
}

void WebProgram::PrintAngleLines() {
  SetRow(kAngleRow, 'a', AngleRow(state.CurrentAngle, values_drawing_.DecimalPoint()));
  SetRow(kAngleRow + 1, 'a', FractionRow(state.CurrentAngle));
  if (DrawsValues()) values_drawing_.PrintAngleLines(state, Canvas(kValuesView), palette_);
}

void WebProgram::PrintQuadrantReduction() {
  const int a = state.CurrentAngle;
  // An angle that cannot be reduced gets a single message row; otherwise the reduced angle is
  // written, with a formula for each shown function.
  if (ReductionCaseOf(a) != ReductionCase::kReducible) {
    SetRow(kMessageRow, 'r', ReductionMessage(a));
  } else {
    SetRow(kReducedAngleRow, 'r', ReducedAngleRow(a));
    for (int f = kSine; f <= kCotangent; ++f)
      if (ShowFlag(state, f)) SetRow(FormulaRowNumber(f), 'r', ReductionFormula(f, a));
  }
  if (DrawsValues()) values_drawing_.PrintQuadrantReduction(state, Canvas(kValuesView), palette_);
}

void WebProgram::DrawCircleView() {
  if (Draws(kCircleView)) circle_.DrawCircleView(state, Canvas(kCircleView), palette_);
}

void WebProgram::DrawGraphMarker() {
  if (Draws(kGraphView)) graph_.DrawGraphMarker(state, Canvas(kGraphView), palette_);
}

void WebProgram::RedrawDone() {
  // Empty rows still add their line break, so a row's line number in the joined text equals its
  // row number.
  values_.clear();
  for (const std::string& row : rows_) {
    values_ += row;
    values_ += '\n';
  }
}

// The steps of the desktop's export for one view: set up as a window of that
// client size on a screen as large as the picture, drawn once, then drawn
// whole as after a resize; the chain runs as often in each view's run, so
// every view ends as it would with the others beside it.
void WebProgram::DrawFigurePart(int view, int w, int h, int picture_height, bool all,
                                ::Canvas& canvas) {
  // A separate State takes over only the function flags, the quadrant mode and the angle, so
  // exporting never changes the live state.
  State s;
  InitState(s);
  s.ShowSin = state.ShowSin;
  s.ShowCos = state.ShowCos;
  s.ShowTan = state.ShowTan;
  s.ShowCot = state.ShowCot;
  s.QuadrantMode = state.QuadrantMode;
  s.CurrentAngle = state.CurrentAngle;
  OneViewTarget target(s, palette_, DrawnViewOf(view), canvas);

  canvas.SetLogicalDpiY(96.0);
  canvas.SetClient(
      {static_cast<double>(w), static_cast<double>(h), kTwipsPerPixel, kTwipsPerPixel});
  canvas.SetDevice(w, h, 1.0);
  canvas.FollowClient();
  switch (view) {
    case kCircleView:
      canvas.SetBackColor(palette_.background);
      canvas.SetForeColor(palette_.axes);
      canvas.Clear();
      CircleDrawing::FitScaleToClient(canvas);
      s.CircleShown = true;
      break;
    case kGraphView:
      canvas.SetBackColor(palette_.background);
      canvas.SetForeColor(palette_.axes);
      canvas.Clear();
      GraphDrawing::SetGraphScale(canvas);
      // As the page's own graph, by the outer size of a window of this client.
      target.graph.SetLabelSize(std::min(w + glyphs.FrameWidth(), h + glyphs.FrameHeight()) *
                                kTwipsPerPixel / 400.0);
      s.GraphShown = true;
      break;
    default:
      target.values.SetTranslation(RowTranslation());
      target.values.SetDecimalPoint(values_drawing_.DecimalPoint());
      ValuesDrawing::Prepare(canvas, palette_.background);
      canvas.SetScaleHeight(kValuesRowCount);
      s.ValuesShown = true;
      target.values.FitFontToRows(s, canvas,
                                  ValuesDrawing::LoadFontSize(picture_height * kTwipsPerPixel));
      break;
  }

  UpdateAngle(s, target);
  // Update counts: a circle or values picture alone gets two, the graph alone three, and with all
  // three views each run gets three, because the graph's redraw adds one for everybody.
  if (all || view == kGraphView) {
    if (view == kGraphView) {
      canvas.Clear();
      target.graph.DrawFunctionCurves(s, canvas, palette_, kAllShown);
      target.graph.DrawGraphAxes(canvas);
    }
    UpdateAngle(s, target);
  }
  // Clearing removes what the earlier updates drew; the frame is drawn anew and the last update
  // adds the angle's parts.
  if (view == kCircleView) {
    CircleDrawing::FitScaleToClient(canvas);
    canvas.Clear();
    target.circle.DrawCircleFrame(s, canvas, palette_);
  }
  UpdateAngle(s, target);
}

std::string WebProgram::FigureSvg(int figure, int width, int height) {
  if (!FigureInRange(figure, width, height)) return {};
  const std::vector<Place> places = PlacesOf(figure, width, height);
  // Held by pointer because placed keeps addresses of their recordings: the canvases must not move
  // as the vector grows, and must live until SvgDocument returns.
  std::vector<std::unique_ptr<RecordingCanvas>> canvases;
  std::vector<PlacedFigure> placed;
  for (const Place& p : places) {
    canvases.push_back(std::make_unique<RecordingCanvas>(glyphs));
    DrawFigurePart(p.view, p.width, p.height, height, figure == kAllFigure, *canvases.back());
    placed.push_back({&canvases.back()->Recording(), p.left, p.top});
  }
  State s;
  InitState(s);
  return SvgDocument(placed, width, height, palette_.EraseColour(s.EraseColour));
}

std::vector<uint8_t> WebProgram::FigurePixels(int figure, int width, int height) {
  if (!FigureInRange(figure, width, height)) return {};
  // Black where no view draws, as on the desktop.
  std::vector<uint8_t> out(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  // Alpha is set everywhere first, so areas outside the views are opaque.
  for (size_t i = 3; i < out.size(); i += 4)
    out[i] = 255;
  for (const Place& p : PlacesOf(figure, width, height)) {
    RasterCanvas canvas(glyphs);
    DrawFigurePart(p.view, p.width, p.height, height, figure == kAllFigure, canvas);
    const Raster& r = canvas.Pixels();
    // Rows and columns are cut to the picture, so the writes below stay inside out.
    const int rows = std::min(r.Height(), height - p.top);
    const int columns = std::min(r.Width(), width - p.left);
    for (int y = 0; y < rows; ++y) {
      // In a picture 1000 wide, the first row of a view at left 666, top 300 starts at byte (300 *
      // 1000 + 666) * 4 = 1202664.
      uint8_t* to = out.data() + (static_cast<size_t>(p.top + y) * width + p.left) * 4;
      for (int x = 0; x < columns; ++x) {
        // The colour word holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7:
        // 0x112233 is written as 0x11, 0x22, 0x33, 255.
        const uint32_t c = r.PixelAt(x, y);
        *to++ = static_cast<uint8_t>(c >> 16);
        *to++ = static_cast<uint8_t>(c >> 8);
        *to++ = static_cast<uint8_t>(c);
        *to++ = 255;
      }
    }
  }
  return out;
}
