/*
 * Turns the base canvas's device calls into entries of a recording, painting nothing. The size set
 * by ResizeDevice is kept in that recording and passed along with each clear, so a resize has to
 * come before the clear that should use it.
 */
#include "draw/RecordingCanvas.h"

RecordingCanvas::RecordingCanvas(GlyphSource& glyphs) : Canvas(glyphs) {}

bool RecordingCanvas::ResizeDevice(int width, int height) {
  // Compared before the fields are overwritten; setting the same size again returns false.
  const bool changed = width != recording_.width || height != recording_.height;
  recording_.width = width;
  recording_.height = height;
  return changed;
}

void RecordingCanvas::ClearDevice(Colour background) {
  RecordClear(recording_, recording_.width, recording_.height, background);
}

void RecordingCanvas::LineDevice(double ax, double ay, double bx, double by, Colour c, int width) {
  RecordLine(recording_, ax, ay, bx, by, c, width);
}

void RecordingCanvas::DotDevice(int x, int y, Colour c, int width) {
  // A dot cut to some columns only mends what an erasing line cut out of a
  // whole dot, which the recording keeps.
  if (!Columns().on) RecordDot(recording_, x, y, c, width);
}

void RecordingCanvas::CircleDevice(double cx, double cy, double radius, Colour c, int width) {
  RecordCircle(recording_, cx, cy, radius, c, width);
}

double RecordingCanvas::TextDevice(std::string_view text, bool symbol, int left, int top,
                                   GlyphCache& glyphs) {
  RecordText(recording_, text, symbol, left, top, glyphs, ForeColor());
  // Recording the text yields no advance here, so it is measured separately for the caller.
  return MeasureText(text, symbol, glyphs);
}
