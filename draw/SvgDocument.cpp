#include "draw/SvgDocument.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string_view>
#include <unordered_map>

namespace {

std::string Hex(Colour c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", RedOf(c), GreenOf(c), BlueOf(c));
  return text;
}

// Four decimals at most, a tie rounded away from zero, no trailing zeros.
std::string Number(double v) {
  // Device pixels: a few decimals keep the geometry far below a pixel.
  if (std::abs(v) < 5e-5) return "0";
  // The exact decimal digits first (far more than a double's tie needs),
  // then rounded here, so that every C library gives the same text.
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "%.60f", std::abs(v));
  std::string text = buffer;
  const size_t point = text.find('.');
  const bool up = text[point + 5] >= '5';
  text.resize(point + 5);
  for (size_t i = text.size(); up && i-- > 0;) {
    if (text[i] == '.') continue;
    if (text[i] != '9') {
      ++text[i];
      break;
    }
    text[i] = '0';
    if (i == 0) text.insert(text.begin(), '1');
  }
  while (text.back() == '0')
    text.pop_back();
  if (text.back() == '.') text.pop_back();
  return v < 0 ? "-" + text : text;
}

std::string Whole(int v) {
  return std::to_string(v);
}

size_t HashOf(const RecordedShape& s) {
  size_t h = static_cast<size_t>(s.kind);
  const auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
  for (double v : {s.x1, s.y1, s.x2, s.y2})
    mix(std::hash<double>{}(v));
  mix(s.colour);
  mix(static_cast<size_t>(s.width));
  mix(std::hash<std::string_view>{}(s.text));
  return h;
}

// The document as it is written: elements one per line, each level indented
// one blank further, texts and attribute values escaped for XML.
class Writer {
 public:
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

  // "<name" on a new line at the present depth; attributes follow.
  void Open(std::string_view name) {
    Line();
    out += '<';
    out += name;
    names_.emplace_back(name);
  }
  void Attribute(std::string_view name, std::string_view value) {
    out += ' ';
    out += name;
    out += "=\"";
    Escape(value, true);
    out += '"';
  }
  // The start tag ends; children follow on lines of their own.
  void Children() { out += '>'; }
  // The element ends without children.
  void Empty() {
    out += "/>";
    names_.pop_back();
  }
  // The end tag of an element with children, on a line of its own.
  void Close() {
    const std::string name = names_.back();
    names_.pop_back();
    Line();
    CloseTag(name);
  }
  // Text inside an element, and its end tag right after.
  void Text(std::string_view text) {
    out += '>';
    Escape(text, false);
    CloseTag(names_.back());
    names_.pop_back();
  }
  // An element of a row of texts: on the same line as the text before it.
  void Inline(std::string_view name) {
    out += '<';
    out += name;
    names_.emplace_back(name);
  }
  // The end tag of a row's element, right after its last part.
  void CloseInline() {
    CloseTag(names_.back());
    names_.pop_back();
  }

 private:
  void Line() {
    out += '\n';
    out.append(names_.size(), ' ');
  }
  void CloseTag(std::string_view name) {
    out += "</";
    out += name;
    out += '>';
  }
  void Escape(std::string_view text, bool in_attribute) {
    for (char c : text) {
      switch (c) {
        case '<':
          out += "&lt;";
          break;
        case '>':
          out += "&gt;";
          break;
        case '&':
          out += "&amp;";
          break;
        case '"':
          out += "&quot;";
          break;
        case '\t':
          out += in_attribute ? "&#9;" : "\t";
          break;
        case '\n':
          out += in_attribute ? "&#10;" : "\n";
          break;
        case '\r':
          out += in_attribute ? "&#13;" : "\r";
          break;
        default:
          // Other control characters have no place in XML 1.0.
          if (static_cast<unsigned char>(c) >= 0x20) out += c;
          break;
      }
    }
  }

  std::vector<std::string> names_;
};

void WriteShape(Writer& xml, const RecordedShape& s) {
  switch (s.kind) {
    case RecordedShape::Kind::kLine: {
      // A line one pixel wide ends on the centres of the pixels the window
      // draws it to, so that it covers one row or column of pixels exactly
      // where the window shows it, not two half pixels.
      const auto at = [&](double v) {
        return s.width == 1 && std::abs(v) < 1e9 ? static_cast<double>(RoundToPixel(v)) : v;
      };
      xml.Open("line");
      xml.Attribute("x1", Number(at(s.x1)));
      xml.Attribute("y1", Number(at(s.y1)));
      xml.Attribute("x2", Number(at(s.x2)));
      xml.Attribute("y2", Number(at(s.y2)));
      xml.Attribute("stroke", Hex(s.colour));
      xml.Attribute("stroke-width", Whole(s.width));
      xml.Empty();
      break;
    }
    case RecordedShape::Kind::kDot:
      xml.Open("rect");
      xml.Attribute("x", Number(s.x1 - s.width / 2.0));
      xml.Attribute("y", Number(s.y1 - s.width / 2.0));
      xml.Attribute("width", Whole(s.width));
      xml.Attribute("height", Whole(s.width));
      xml.Attribute("fill", Hex(s.colour));
      xml.Empty();
      break;
    case RecordedShape::Kind::kCircle:
      xml.Open("circle");
      xml.Attribute("cx", Number(s.x1));
      xml.Attribute("cy", Number(s.y1));
      xml.Attribute("r", Number(s.x2));
      xml.Attribute("fill", "none");
      xml.Attribute("stroke", Hex(s.colour));
      xml.Attribute("stroke-width", Whole(s.width));
      xml.Empty();
      break;
    case RecordedShape::Kind::kText:
      break;  // a row of texts at a time: WriteRow
  }
}

// The face's name and the generic family after it, for a viewer without it.
std::string FontFamily(const std::string& family) {
  return family.empty() ? "sans-serif" : "'" + family + "', sans-serif";
}

// Texts printed one after the other on the same baseline, in the same size
// and colour, make one row: one <text>, each text a <tspan> at its place.
bool SameRow(const RecordedShape& a, const RecordedShape& b) {
  return a.kind == RecordedShape::Kind::kText && b.kind == RecordedShape::Kind::kText &&
         a.y2 == b.y2 && a.colour == b.colour && a.width == b.width && a.family == b.family &&
         a.bold == b.bold && b.x1 >= a.x1;
}

void WriteRow(Writer& xml, const std::vector<const RecordedShape*>& row) {
  const RecordedShape& first = *row.front();
  xml.Open("text");
  xml.Attribute("x", Number(first.x1));
  xml.Attribute("y", Number(first.y2));
  xml.Attribute("font-family", FontFamily(first.family));
  xml.Attribute("font-size", Whole(first.width));
  if (first.bold) xml.Attribute("font-weight", "bold");
  xml.Attribute("fill", Hex(first.colour));
  xml.Attribute("xml:space", "preserve");
  // No line breaks between the parts: blanks are kept in a row's text.
  if (row.size() == 1) {
    xml.Text(first.text);
    return;
  }
  xml.Children();
  for (const RecordedShape* s : row) {
    xml.Inline("tspan");
    xml.Attribute("x", Number(s->x1));
    xml.Text(s->text);
  }
  xml.CloseInline();
}

void WriteBox(Writer& xml, const FigureRecording& f) {
  xml.Attribute("x", "-0.5");
  xml.Attribute("y", "-0.5");
  xml.Attribute("width", Whole(f.width));
  xml.Attribute("height", Whole(f.height));
}

}  // namespace

std::string SvgDocument(const std::vector<PlacedFigure>& figures, int width, int height,
                        Colour left_out) {
  Writer xml;
  xml.Open("svg");
  xml.Attribute("xmlns", "http://www.w3.org/2000/svg");
  xml.Attribute("version", "1.1");
  xml.Attribute("width", Whole(width));
  xml.Attribute("height", Whole(height));
  // Coordinates are those of the pixels' centres, as the window draws them.
  xml.Attribute("viewBox", "-0.5 -0.5 " + Whole(width) + " " + Whole(height));
  xml.Children();
  xml.Open("title");
  xml.Text("Orbela");

  int n = 0;
  for (const PlacedFigure& placed : figures) {
    if (!placed.figure) continue;
    const FigureRecording& f = *placed.figure;
    const std::string clip = "vista" + Whole(++n);
    // In definitions: a viewer that knows no clipping then shows nothing of
    // it. Each figure's background covers what those before it drew past
    // their edges.
    xml.Open("defs");
    xml.Children();
    xml.Open("clipPath");
    xml.Attribute("id", clip);
    xml.Children();
    xml.Open("rect");
    WriteBox(xml, f);
    xml.Empty();
    xml.Close();
    xml.Close();

    xml.Open("g");
    if (placed.left != 0 || placed.top != 0)
      xml.Attribute("transform", "translate(" + Whole(placed.left) + " " + Whole(placed.top) + ")");
    xml.Attribute("clip-path", "url(#" + clip + ")");
    xml.Attribute("stroke-linecap", "square");
    xml.Children();
    xml.Open("rect");
    WriteBox(xml, f);
    xml.Attribute("fill", Hex(f.background));
    xml.Empty();

    // Where each shape is drawn for the last time.
    std::unordered_map<size_t, std::vector<size_t>> by_hash;
    for (size_t i = 0; i < f.shapes.size(); ++i)
      by_hash[HashOf(f.shapes[i])].push_back(i);
    std::vector<const RecordedShape*> row;
    for (size_t i = 0; i < f.shapes.size(); ++i) {
      const RecordedShape& s = f.shapes[i];
      if ((s.colour & 0xFFFFFFu) == (left_out & 0xFFFFFFu)) continue;
      bool drawn_again = false;
      for (size_t j : by_hash[HashOf(s)])
        if (j > i && f.shapes[j] == s) drawn_again = true;
      if (drawn_again) continue;
      if (!row.empty() && !SameRow(*row.back(), s)) {
        WriteRow(xml, row);
        row.clear();
      }
      if (s.kind == RecordedShape::Kind::kText)
        row.push_back(&s);
      else
        WriteShape(xml, s);
    }
    if (!row.empty()) WriteRow(xml, row);
    xml.Close();
  }
  xml.Close();
  xml.out += '\n';
  return std::move(xml.out);
}
