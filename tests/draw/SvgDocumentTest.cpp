/*
 * Builds two small recordings by hand, hands them to SvgDocument with their positions, a page size
 * and an erase colour, and compares the whole returned string with a literal. The helpers fill
 * only the fields their shape needs, so the expected text also depends on the defaults of
 * RecordedShape. Because the comparison is one string, a change in spacing, attribute order or
 * shape order fails the test too.
 */
#include "draw/SvgDocument.h"

#include <gtest/gtest.h>

#include <string>

// The SVG writer on hand-made recordings: the exact bytes of the document's
// frame, how numbers are written, a row of texts, escaping, and the shapes
// left out.

namespace {

constexpr Colour kBack = Rgb(0, 128, 128);
// One step of blue away from kBack, so a shape in this colour can be told from the background,
// which must still be written as #008080.
constexpr Colour kErase = Rgb(0, 128, 129);

// Leaves kind at its default, which the expected output shows as a line element.
RecordedShape Line(double x1, double y1, double x2, double y2, Colour c, int width) {
  RecordedShape s;
  s.x1 = x1;
  s.y1 = y1;
  s.x2 = x2;
  s.y2 = y2;
  s.colour = c;
  s.width = width;
  return s;
}

// The baseline travels in y2 and the font size in width, so 17 comes out as font-size 17; y1 stays
// at its default.
RecordedShape Text(double x, double baseline, std::string text) {
  RecordedShape s;
  s.kind = RecordedShape::Kind::kText;
  s.x1 = x;
  s.y2 = baseline;
  s.colour = Rgb(255, 255, 0);
  s.width = 17;
  s.text = std::move(text);
  s.family = "Sans & <Serif>";
  s.bold = true;
  return s;
}

}  // namespace

TEST(SvgDocumentTest, WritesTheFiguresInPlaceWithTheirBytesExactly) {
  FigureRecording a;
  a.width = 20;
  a.height = 10;
  a.background = kBack;
  // The red line comes out at whole numbers (0.4 to 0, 1.6 to 2, 9.5 to 10), while the slanted one
  // of width 2 keeps up to four decimals: 0.78125 gives 0.7813, -0.00004 gives 0 without a sign,
  // and 1e10 is written without an exponent. The texts at baseline 8.5 share one text element with
  // a tspan each; the one at 9.5 starts another.
  a.shapes = {Line(0.4, 1.6, 9.5, 1.6, Rgb(255, 0, 0), 1),
              Line(0.78125, -0.00004, 1e10, -2.99995, Rgb(1, 2, 3), 2),
              Line(3, 3, 4, 4, kErase, 1),  // an erasing line: left out
              Text(1, 8.5, "a\"<b>&"),
              Text(9, 8.5, "\xCF\x80/2"),
              Text(2, 9.5, "1")};
  FigureRecording b;
  b.width = 5;
  b.height = 6;
  b.background = Rgb(255, 255, 255);
  RecordedShape dot;
  dot.kind = RecordedShape::Kind::kDot;
  dot.x1 = 2.5;
  dot.y1 = 2.5;
  // Width is the side of a square centred on the point: 2.5 - 1 puts its corner at 1.5.
  dot.width = 2;
  RecordedShape circle;
  circle.kind = RecordedShape::Kind::kCircle;
  circle.x1 = 1;
  circle.y1 = 2;
  // For a circle x2 holds the radius; 0.99995 rounds to 1 at four decimals.
  circle.x2 = 0.99995;
  // A shape drawn again identically is written once, in its last place.
  b.shapes = {dot, circle, dot};

  // The null entry writes nothing and takes no number, so b's clip path is vista2. Only b, placed
  // away from 0, 0, gets a translate.
  const std::string svg = SvgDocument({{&a, 0, 0}, {nullptr, 1, 1}, {&b, 20, 4}}, 25, 10, kErase);
  EXPECT_EQ(svg,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"25\" height=\"10\""
            " viewBox=\"-0.5 -0.5 25 10\">\n"
            " <title>Orbela</title>\n"
            " <defs>\n"
            "  <clipPath id=\"vista1\">\n"
            "   <rect x=\"-0.5\" y=\"-0.5\" width=\"20\" height=\"10\"/>\n"
            "  </clipPath>\n"
            " </defs>\n"
            " <g clip-path=\"url(#vista1)\" stroke-linecap=\"square\">\n"
            "  <rect x=\"-0.5\" y=\"-0.5\" width=\"20\" height=\"10\" fill=\"#008080\"/>\n"
            "  <line x1=\"0\" y1=\"2\" x2=\"10\" y2=\"2\" stroke=\"#ff0000\" stroke-width=\"1\"/>\n"
            "  <line x1=\"0.7813\" y1=\"0\" x2=\"10000000000\" y2=\"-3\" stroke=\"#010203\""
            " stroke-width=\"2\"/>\n"
            "  <text x=\"1\" y=\"8.5\" font-family=\"'Sans &amp; &lt;Serif&gt;', sans-serif\""
            " font-size=\"17\" font-weight=\"bold\" fill=\"#ffff00\" xml:space=\"preserve\">"
            "<tspan x=\"1\">a&quot;&lt;b&gt;&amp;</tspan><tspan x=\"9\">\xCF\x80/2</tspan></text>\n"
            "  <text x=\"2\" y=\"9.5\" font-family=\"'Sans &amp; &lt;Serif&gt;', sans-serif\""
            " font-size=\"17\" font-weight=\"bold\" fill=\"#ffff00\" xml:space=\"preserve\">1"
            "</text>\n"
            " </g>\n"
            " <defs>\n"
            "  <clipPath id=\"vista2\">\n"
            "   <rect x=\"-0.5\" y=\"-0.5\" width=\"5\" height=\"6\"/>\n"
            "  </clipPath>\n"
            " </defs>\n"
            " <g transform=\"translate(20 4)\" clip-path=\"url(#vista2)\""
            " stroke-linecap=\"square\">\n"
            "  <rect x=\"-0.5\" y=\"-0.5\" width=\"5\" height=\"6\" fill=\"#ffffff\"/>\n"
            "  <circle cx=\"1\" cy=\"2\" r=\"1\" fill=\"none\" stroke=\"#000000\""
            " stroke-width=\"1\"/>\n"
            "  <rect x=\"1.5\" y=\"1.5\" width=\"2\" height=\"2\" fill=\"#000000\"/>\n"
            " </g>\n"
            "</svg>\n");
}
