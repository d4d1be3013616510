// The functions the page calls: plain C, numbers in and out, texts as UTF-8
// strings that stay valid until the next call.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/LessonScript.h"
#include "core/Redraw.h"
#include "core/TextRules.h"
#include "web/WebProgram.h"

namespace {

WebProgram& Program() {
  static WebProgram program;
  return program;
}

std::string& TextBuffer() {
  static std::string text;
  return text;
}

const char* Hand(std::string text) {
  TextBuffer() = std::move(text);
  return TextBuffer().c_str();
}

std::vector<uint8_t>& FigureBuffer() {
  static std::vector<uint8_t> bytes;
  return bytes;
}

// Bits of orbela_flags.
constexpr int kSinBit = 1;
constexpr int kCosBit = 2;
constexpr int kTanBit = 4;
constexpr int kCotBit = 8;
constexpr int kQuadrantBit = 16;
constexpr int kRotatingBit = 32;

// What orbela_text returns for each number.
enum TextKind {
  kCaptionText = 0,
  kValuesText = 1,
  kPromptText = 2,
  kTitleText = 3,
  kMessageText = 4,
  kAngleText = 5,
  kLessonText = 6,
  kQuestionTitleText = 7,
  kAnswerPromptText = 8,
  kDeclinedText = 9,
};

// 0xFFRRGGBB to the bytes R, G, B, 255 of a little-endian word.
uint32_t ToRgbaBytes(uint32_t c) {
  return 0xFF000000u | (c & 0x0000FF00u) | ((c >> 16) & 0xFFu) | ((c & 0xFFu) << 16);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void orbela_start(int angle) {
  Program().Start(static_cast<int16_t>(angle));
}

EMSCRIPTEN_KEEPALIVE int orbela_angle() {
  return Program().state.CurrentAngle;
}

EMSCRIPTEN_KEEPALIVE int orbela_flags() {
  const State& s = Program().state;
  return (s.ShowSin ? kSinBit : 0) | (s.ShowCos ? kCosBit : 0) | (s.ShowTan ? kTanBit : 0) |
         (s.ShowCot ? kCotBit : 0) | (s.QuadrantMode ? kQuadrantBit : 0) |
         (s.AutoRotate == 1 ? kRotatingBit : 0);
}

EMSCRIPTEN_KEEPALIVE void orbela_step(int degrees) {
  Program().StepBy(degrees);
}

EMSCRIPTEN_KEEPALIVE void orbela_set_angle(int degrees) {
  Program().SetAngleTo(degrees);
}

EMSCRIPTEN_KEEPALIVE void orbela_toggle_function(int n) {
  Program().ToggleFunction(n);
}

EMSCRIPTEN_KEEPALIVE void orbela_toggle_quadrant() {
  Program().ToggleQuadrant();
}

EMSCRIPTEN_KEEPALIVE void orbela_toggle_rotation() {
  Program().ToggleRotation();
}

// Before the rotation starts: its degrees per second.
EMSCRIPTEN_KEEPALIVE void orbela_set_speed(int degrees_per_second) {
  if (degrees_per_second >= 1) Program().SetRotationSpeed(degrees_per_second);
}

// The rotation goes on from the next frame, without making up what fell due
// while it was held.
EMSCRIPTEN_KEEPALIVE void orbela_restart_rotation() {
  Program().RestartRotation();
}

// A display frame of the rotation at `now_ms` (the page's clock): the
// degrees due since the last are stepped one by one; returns how many.
EMSCRIPTEN_KEEPALIVE int orbela_rotation_frame(double now_ms) {
  return Program().RotationFrame(static_cast<int64_t>(now_ms * 1000.0));
}

EMSCRIPTEN_KEEPALIVE int orbela_key(int key_code) {
  return Program().KeyDown(key_code) ? 1 : 0;
}

// The answer typed in the change-angle box; 1 when it was refused.
EMSCRIPTEN_KEEPALIVE int orbela_answer(const char* typed) {
  return Program().AnswerNewAngle(typed ? typed : "") ? 1 : 0;
}

// A press in the circle or the graph, in CSS pixels of the view's client area.
EMSCRIPTEN_KEEPALIVE void orbela_click_circle(double x, double y) {
  Program().ClickCircle(x, y);
}

EMSCRIPTEN_KEEPALIVE void orbela_click_graph(double x, double y) {
  Program().ClickGraph(x, y);
}

// The lesson's step `index` (from 0): its part in the program is done, its
// LessonAction returned (-1 past the last step) for the page to do the rest;
// its box's text is then orbela_text(6).
EMSCRIPTEN_KEEPALIVE int orbela_lesson_step(int index) {
  return Program().LessonStepAt(index);
}

// The verdict on the answer typed in the lesson's answer box.
EMSCRIPTEN_KEEPALIVE const char* orbela_lesson_answer(const char* typed) {
  return Hand(Program().LessonAnswer(typed ? typed : ""));
}

// The lesson cut short: the program as after its last step.
EMSCRIPTEN_KEEPALIVE void orbela_lesson_end() {
  Program().EndLesson();
}

// A view (0 circle, 1 graph, 2 values) minimised: nothing is drawn on it until
// it is sized again (orbela_resize).
EMSCRIPTEN_KEEPALIVE void orbela_minimise_view(int view) {
  Program().MinimiseView(view);
}

// 0: the views' pixels are no longer drawn, while everything else goes on
// (another instance of the program draws them, from the same calls); 1:
// they are drawn again, from a fresh start, once the views are sized again.
EMSCRIPTEN_KEEPALIVE void orbela_set_drawing(int on) {
  Program().SetDrawing(on != 0);
}

EMSCRIPTEN_KEEPALIVE const char* orbela_text(int kind) {
  const WebProgram& p = Program();
  switch (kind) {
    case kCaptionText:
      return Hand(p.Caption());
    case kValuesText:
      return Hand(p.ValuesRows());
    case kPromptText:
      return Hand(NewAnglePrompt());
    case kTitleText:
      return Hand(kNewAngleTitle);
    case kMessageText:
      return Hand(p.Message());
    case kAngleText:
      return Hand(NumberToText(p.state.CurrentAngle));
    case kLessonText:
      return Hand(p.LessonStepText());
    case kQuestionTitleText:
      return Hand(kLessonQuestionTitle);
    case kAnswerPromptText:
      return Hand(kLessonAnswerPrompt);
    case kDeclinedText:
      return Hand(LessonDeclined());
    default:
      return Hand({});
  }
}

// Before orbela_start: the palette (1 the projector's), the face the views
// print in (the bytes of a TrueType file; 1 when it was read), the desktop's
// glyphs for the sizes written out (the bytes of their file; 1 when read), a text of the
// rows and its translation, the decimal separator, the screen's height.
EMSCRIPTEN_KEEPALIVE void orbela_set_palette(int projector) {
  Program().SetPalette(projector != 0);
}

EMSCRIPTEN_KEEPALIVE int orbela_set_font(const uint8_t* bytes, int size) {
  if (!bytes || size <= 0) return 0;
  return Program().glyphs.Load(std::vector<uint8_t>(bytes, bytes + size)) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int orbela_set_glyphs(const uint8_t* bytes, int size) {
  if (!bytes || size <= 0) return 0;
  return Program().glyphs.LoadBaked(bytes, static_cast<size_t>(size)) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void orbela_set_translation(const char* source, const char* translation) {
  if (source && translation) Program().SetTranslation(source, translation);
}

EMSCRIPTEN_KEEPALIVE void orbela_set_decimal_point(const char* point) {
  if (point && *point) Program().SetDecimalPoint(point);
}

EMSCRIPTEN_KEEPALIVE void orbela_set_screen_height(double pixels) {
  Program().SetScreenHeight(pixels);
}

// View 0 circle, 1 graph, 2 values: its client area in CSS pixels and the
// device pixel ratio; the view is drawn again as after a resize.
EMSCRIPTEN_KEEPALIVE void orbela_resize(int view, double width, double height, double ratio) {
  Program().ResizeView(view, width, height, ratio);
}

// Everything drawn for the present angle, after the views were laid out.
EMSCRIPTEN_KEEPALIVE void orbela_redraw() {
  Program().Redraw();
}

EMSCRIPTEN_KEEPALIVE int orbela_view_width(int view) {
  return Program().Canvas(view).Pixels().Width();
}

EMSCRIPTEN_KEEPALIVE int orbela_view_height(int view) {
  return Program().Canvas(view).Pixels().Height();
}

// What a view shows anew since the last call, for the page to put on its
// canvas: the rectangles of device pixels that changed (the whole image when
// `whole`), and with `indices` their pixels as palette indices, a byte a
// pixel. Four-byte words: the number of rectangles, the number of bytes of
// pixels, then x, y, width and height of each; the pixels follow, rectangle
// after rectangle, row after row. The rectangles come as the raster gives
// them (runs of tiles along each row of tiles, rows from the top), a run
// laid right under one of the same columns joined to it: fewer, taller
// rectangles to put. The words stay until the next call for that view.
EMSCRIPTEN_KEEPALIVE const int32_t* orbela_view_frame(int view, int whole, int indices) {
  // A buffer a view: the page copies the three views' out together.
  static std::array<std::vector<int32_t>, 3> outs;
  std::vector<int32_t>& out = outs[static_cast<size_t>(std::clamp(view, 0, 2))];
  static std::vector<PixelRect> rects;
  Raster& raster = Program().Canvas(view).Pixels();
  const std::vector<PixelRect> changes = raster.TakeChangesToShow(1.0);
  rects.clear();
  if (whole) {
    rects.push_back({0, 0, raster.Width(), raster.Height()});
  } else {
    // A run that ends where the next of its columns starts, by its columns:
    // the runs of one row of tiles have other columns, so a few at most.
    std::vector<size_t> open;
    for (PixelRect r : changes) {
      r.width = std::min(r.x + r.width, raster.Width()) - r.x;
      r.height = std::min(r.y + r.height, raster.Height()) - r.y;
      if (r.width <= 0 || r.height <= 0) continue;
      bool joined = false;
      for (size_t& i : open) {
        PixelRect& above = rects[i];
        if (above.x == r.x && above.width == r.width) {
          if (above.y + above.height == r.y) {
            above.height += r.height;
            joined = true;
          } else {
            i = rects.size();
            rects.push_back(r);
            joined = true;
          }
          break;
        }
      }
      if (!joined) {
        open.push_back(rects.size());
        rects.push_back(r);
      }
    }
  }
  size_t bytes = 0;
  if (indices)
    for (const PixelRect& r : rects)
      bytes += static_cast<size_t>(r.width) * static_cast<size_t>(r.height);
  const size_t head = 2 + 4 * rects.size();
  out.resize(head + (bytes + 3) / 4);
  out[0] = static_cast<int32_t>(rects.size());
  out[1] = static_cast<int32_t>(bytes);
  int32_t* at = out.data() + 2;
  uint8_t* pixels = reinterpret_cast<uint8_t*>(out.data() + head);
  for (const PixelRect& r : rects) {
    *at++ = r.x;
    *at++ = r.y;
    *at++ = r.width;
    *at++ = r.height;
    if (indices) {
      raster.IndexRows(r, pixels, static_cast<size_t>(r.width));
      pixels += static_cast<size_t>(r.width) * static_cast<size_t>(r.height);
    }
  }
  return out.data();
}

// The colours of a view's palette indices as RGBA bytes (a little-endian
// word each, 256 words), when they changed since the last call for that
// view; null when they did not.
EMSCRIPTEN_KEEPALIVE const uint32_t* orbela_view_palette(int view) {
  static std::array<std::array<uint32_t, 256>, 3> given{};
  std::array<uint32_t, 256> now{};
  const Raster& raster = Program().Canvas(view).Pixels();
  for (size_t i = 0; i < now.size(); ++i)
    now[i] = ToRgbaBytes(raster.PaletteColour(static_cast<int>(i)));
  std::array<uint32_t, 256>& last = given[static_cast<size_t>(std::clamp(view, 0, 2))];
  if (now == last) return nullptr;
  last = now;
  return last.data();
}

// The pixels of a rectangle of a view as RGBA bytes, row after row, for an
// ImageData; the rectangle is cut to the image.
EMSCRIPTEN_KEEPALIVE const uint8_t* orbela_view_rgba(int view, int x, int y, int width,
                                                     int height) {
  // Grown when a larger rectangle is asked for, and never cleared: every
  // word of the rectangle is written below (clearing a whole view's words
  // cost the first frame as much as writing them).
  static std::unique_ptr<uint32_t[]> out;
  static size_t capacity = 0;
  const Raster& r = Program().Canvas(view).Pixels();
  const int x0 = std::clamp(x, 0, r.Width());
  const int y0 = std::clamp(y, 0, r.Height());
  const int x1 = std::clamp(x + width, 0, r.Width());
  const int y1 = std::clamp(y + height, 0, r.Height());
  const auto w = static_cast<size_t>(std::max(0, x1 - x0));
  const size_t count = w * static_cast<size_t>(std::max(0, y1 - y0));
  if (count > capacity) {
    out.reset(new uint32_t[count]);
    capacity = count;
  }
  uint32_t* p = out.get();
  if (count == 0) return reinterpret_cast<const uint8_t*>(p);
  r.RgbRows({x0, y0, x1 - x0, y1 - y0}, p, w);
  for (uint32_t* c = p; c != p + count; ++c)
    *c = ToRgbaBytes(*c);
  return reinterpret_cast<const uint8_t*>(p);
}

// The figure of the present state for a download, as the desktop's export
// draws it: 0 the circle, 1 the graph, 2 the values, 3 all three, in a
// picture of width x height pixels; `pixels` 0 for the bytes of an SVG
// document, 1 for RGBA bytes row after row. The bytes stay until the next
// call; orbela_figure_size gives their number, 0 for a size out of range.
EMSCRIPTEN_KEEPALIVE const uint8_t* orbela_figure(int figure, int width, int height, int pixels) {
  std::vector<uint8_t>& out = FigureBuffer();
  if (pixels) {
    out = Program().FigurePixels(figure, width, height);
  } else {
    const std::string svg = Program().FigureSvg(figure, width, height);
    out.assign(svg.begin(), svg.end());
  }
  return out.data();
}

EMSCRIPTEN_KEEPALIVE int orbela_figure_size() {
  return static_cast<int>(FigureBuffer().size());
}

// The figure's bytes given back, once the page holds them.
EMSCRIPTEN_KEEPALIVE void orbela_figure_release() {
  std::vector<uint8_t>().swap(FigureBuffer());
}

// The reduced angle the graph marks in first-quadrant mode.
EMSCRIPTEN_KEEPALIVE double orbela_reduced_angle() {
  return Program().state.ReducedAngle;
}

}  // extern "C"
