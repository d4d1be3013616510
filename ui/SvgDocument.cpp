#include "ui/SvgDocument.h"

#include <QHash>
#include <QXmlStreamWriter>
#include <cmath>

namespace {

QString Hex(Colour c) {
  return QStringLiteral("#%1%2%3")
      .arg(RedOf(c), 2, 16, QLatin1Char('0'))
      .arg(GreenOf(c), 2, 16, QLatin1Char('0'))
      .arg(BlueOf(c), 2, 16, QLatin1Char('0'));
}

QString Number(double v) {
  // Device pixels: a few decimals keep the geometry far below a pixel.
  QString text = QString::number(std::abs(v) < 5e-5 ? 0.0 : v, 'f', 4);
  while (text.endsWith(QLatin1Char('0')))
    text.chop(1);
  if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  return text;
}

size_t HashOf(const RecordedShape& s) {
  return qHashMulti(0, static_cast<int>(s.kind), s.x1, s.y1, s.x2, s.y2, s.colour, s.width,
                    QByteArrayView(s.text.data(), static_cast<qsizetype>(s.text.size())));
}

void WriteShape(QXmlStreamWriter& xml, const RecordedShape& s) {
  switch (s.kind) {
    case RecordedShape::Kind::kLine: {
      // A line one pixel wide ends on the centres of the pixels the window
      // draws it to, so that it covers one row or column of pixels exactly
      // where the window shows it, not two half pixels.
      const auto at = [&](double v) {
        return s.width == 1 && std::abs(v) < 1e9 ? static_cast<double>(RoundToPixel(v)) : v;
      };
      xml.writeEmptyElement(QStringLiteral("line"));
      xml.writeAttribute(QStringLiteral("x1"), Number(at(s.x1)));
      xml.writeAttribute(QStringLiteral("y1"), Number(at(s.y1)));
      xml.writeAttribute(QStringLiteral("x2"), Number(at(s.x2)));
      xml.writeAttribute(QStringLiteral("y2"), Number(at(s.y2)));
      xml.writeAttribute(QStringLiteral("stroke"), Hex(s.colour));
      xml.writeAttribute(QStringLiteral("stroke-width"), QString::number(s.width));
      break;
    }
    case RecordedShape::Kind::kDot:
      xml.writeEmptyElement(QStringLiteral("rect"));
      xml.writeAttribute(QStringLiteral("x"), Number(s.x1 - s.width / 2.0));
      xml.writeAttribute(QStringLiteral("y"), Number(s.y1 - s.width / 2.0));
      xml.writeAttribute(QStringLiteral("width"), QString::number(s.width));
      xml.writeAttribute(QStringLiteral("height"), QString::number(s.width));
      xml.writeAttribute(QStringLiteral("fill"), Hex(s.colour));
      break;
    case RecordedShape::Kind::kCircle:
      xml.writeEmptyElement(QStringLiteral("circle"));
      xml.writeAttribute(QStringLiteral("cx"), Number(s.x1));
      xml.writeAttribute(QStringLiteral("cy"), Number(s.y1));
      xml.writeAttribute(QStringLiteral("r"), Number(s.x2));
      xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
      xml.writeAttribute(QStringLiteral("stroke"), Hex(s.colour));
      xml.writeAttribute(QStringLiteral("stroke-width"), QString::number(s.width));
      break;
    case RecordedShape::Kind::kText:
      break;  // a row of texts at a time: WriteRow
  }
}

// The face's name and the generic family after it, for a viewer without it.
QString FontFamily(const std::string& family) {
  const QString name = QString::fromStdString(family);
  return name.isEmpty() ? QStringLiteral("sans-serif")
                        : QStringLiteral("'%1', sans-serif").arg(name);
}

// Texts printed one after the other on the same baseline, in the same size
// and colour, make one row: one <text>, each text a <tspan> at its place.
bool SameRow(const RecordedShape& a, const RecordedShape& b) {
  return a.kind == RecordedShape::Kind::kText && b.kind == RecordedShape::Kind::kText &&
         a.y2 == b.y2 && a.colour == b.colour && a.width == b.width && a.family == b.family &&
         a.bold == b.bold && b.x1 >= a.x1;
}

void WriteRow(QXmlStreamWriter& xml, const std::vector<const RecordedShape*>& row) {
  const RecordedShape& first = *row.front();
  xml.writeStartElement(QStringLiteral("text"));
  xml.writeAttribute(QStringLiteral("x"), Number(first.x1));
  xml.writeAttribute(QStringLiteral("y"), Number(first.y2));
  xml.writeAttribute(QStringLiteral("font-family"), FontFamily(first.family));
  xml.writeAttribute(QStringLiteral("font-size"), QString::number(first.width));
  if (first.bold) xml.writeAttribute(QStringLiteral("font-weight"), QStringLiteral("bold"));
  xml.writeAttribute(QStringLiteral("fill"), Hex(first.colour));
  xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
  // No line breaks between the parts: blanks are kept in a row's text.
  xml.setAutoFormatting(false);
  if (row.size() == 1) {
    xml.writeCharacters(QString::fromStdString(first.text));
  } else {
    for (const RecordedShape* s : row) {
      xml.writeStartElement(QStringLiteral("tspan"));
      xml.writeAttribute(QStringLiteral("x"), Number(s->x1));
      xml.writeCharacters(QString::fromStdString(s->text));
      xml.writeEndElement();
    }
  }
  xml.writeEndElement();
  xml.setAutoFormatting(true);
}

}  // namespace

QByteArray SvgDocument(const std::vector<PlacedFigure>& figures, int width, int height,
                       Colour left_out) {
  QByteArray out;
  QXmlStreamWriter xml(&out);
  xml.setAutoFormatting(true);
  xml.setAutoFormattingIndent(1);
  xml.writeStartDocument();
  xml.writeStartElement(QStringLiteral("svg"));
  xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
  xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
  xml.writeAttribute(QStringLiteral("width"), QString::number(width));
  xml.writeAttribute(QStringLiteral("height"), QString::number(height));
  // Coordinates are those of the pixels' centres, as the window draws them.
  xml.writeAttribute(QStringLiteral("viewBox"),
                     QStringLiteral("-0.5 -0.5 %1 %2").arg(width).arg(height));
  xml.writeTextElement(QStringLiteral("title"), QStringLiteral("Orbela"));

  int n = 0;
  for (const PlacedFigure& placed : figures) {
    if (!placed.figure) continue;
    const FigureRecording& f = *placed.figure;
    const QString clip = QStringLiteral("vista%1").arg(++n);
    // In definitions: a viewer that knows no clipping then shows nothing of
    // it. Each figure's background covers what those before it drew past
    // their edges.
    xml.writeStartElement(QStringLiteral("defs"));
    xml.writeStartElement(QStringLiteral("clipPath"));
    xml.writeAttribute(QStringLiteral("id"), clip);
    xml.writeEmptyElement(QStringLiteral("rect"));
    xml.writeAttribute(QStringLiteral("x"), QStringLiteral("-0.5"));
    xml.writeAttribute(QStringLiteral("y"), QStringLiteral("-0.5"));
    xml.writeAttribute(QStringLiteral("width"), QString::number(f.width));
    xml.writeAttribute(QStringLiteral("height"), QString::number(f.height));
    xml.writeEndElement();
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("g"));
    if (placed.left != 0 || placed.top != 0)
      xml.writeAttribute(QStringLiteral("transform"),
                         QStringLiteral("translate(%1 %2)").arg(placed.left).arg(placed.top));
    xml.writeAttribute(QStringLiteral("clip-path"), QStringLiteral("url(#%1)").arg(clip));
    xml.writeAttribute(QStringLiteral("stroke-linecap"), QStringLiteral("square"));
    xml.writeEmptyElement(QStringLiteral("rect"));
    xml.writeAttribute(QStringLiteral("x"), QStringLiteral("-0.5"));
    xml.writeAttribute(QStringLiteral("y"), QStringLiteral("-0.5"));
    xml.writeAttribute(QStringLiteral("width"), QString::number(f.width));
    xml.writeAttribute(QStringLiteral("height"), QString::number(f.height));
    xml.writeAttribute(QStringLiteral("fill"), Hex(f.background));

    // Where each shape is drawn for the last time.
    QHash<size_t, std::vector<size_t>> by_hash;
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
    xml.writeEndElement();
  }
  xml.writeEndElement();
  xml.writeEndDocument();
  return out;
}
