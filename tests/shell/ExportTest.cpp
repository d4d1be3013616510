#include <QAction>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <cmath>
#include <vector>

#include "core/CircleFigure.h"
#include "shell/CommandLine.h"
#include "shell/Export.h"
#include "support/ProgramFixture.h"
#include "ui/GlyphCache.h"
#include "ui/Twips.h"
#include "views/CircleView.h"
#include "views/GraphView.h"
#include "views/ValuesView.h"
#include "views/ViewPalette.h"

// The exported figure against the view it shows: the same pixels for a PNG,
// the same shapes as vectors for an SVG.
namespace {

struct SvgLine {
  double x1, y1, x2, y2;
  QString stroke;
  int width;
};

struct SvgContent {
  std::vector<SvgLine> lines;
  std::vector<double> circle_radii;
  QStringList texts;  // one per <text>, its parts joined
  QStringList families;
};

SvgContent ReadSvg(const QByteArray& svg) {
  SvgContent c;
  QXmlStreamReader xml(svg);
  while (!xml.atEnd()) {
    if (!xml.readNextStartElement()) continue;
    const QXmlStreamAttributes a = xml.attributes();
    const auto d = [&](const char* n) { return a.value(QLatin1String(n)).toDouble(); };
    if (xml.name() == QLatin1String("line"))
      c.lines.push_back({d("x1"), d("y1"), d("x2"), d("y2"), a.value("stroke").toString(),
                         a.value("stroke-width").toInt()});
    else if (xml.name() == QLatin1String("circle"))
      c.circle_radii.push_back(d("r"));
    else if (xml.name() == QLatin1String("text")) {
      c.families << a.value("font-family").toString();
      c.texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
  }
  if (xml.hasError()) qWarning("SVG: %s", qPrintable(xml.errorString()));
  return c;
}

// The number of pixels that differ between two images of the same size.
int DifferingPixels(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32);
  int differ = 0;
  for (int row = 0; row < x.height(); ++row)
    for (int col = 0; col < x.width(); ++col)
      if ((x.pixel(col, row) & 0xFFFFFF) != (y.pixel(col, row) & 0xFFFFFF)) ++differ;
  return differ;
}

// How many pixels of device column `column` of `image` have the colour c.
int ColumnCount(const QImage& image, int column, QRgb c) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    if ((image.pixel(column, y) & 0xFFFFFF) == (c & 0xFFFFFF)) ++n;
  return n;
}

QByteArray RunExportBinary(const QStringList& arguments, const QString& path) {
  QProcess p;
  p.start(QStringLiteral(ORBELA_BIN), QStringList{"--export", path} + arguments);
  if (!p.waitForFinished(60000) || p.exitCode() != 0) {
    qWarning("orbela: %s", p.readAllStandardError().constData());
    return {};
  }
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class ExportTest : public QObject {
  Q_OBJECT

 private slots:
  // 30° with every function: each segment of the circle view is in the SVG
  // as a line of its colour, its ends where the view's figure puts them.
  void svgHoldsTheCircleFigure() {
    QTemporaryDir dir;
    const QByteArray svg =
        RunExportBinary({"--angle", "30", "--functions", "sin,cos,tan,cot"}, dir.filePath("c.svg"));
    QVERIFY(!svg.isEmpty());
    QSvgRenderer renderer(svg);
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.defaultSize(), QSize(800, 600));
    const SvgContent content = ReadSvg(svg);

    const CircleGeometry g = CircleGeometryOf(800, 600);
    State s;
    InitState(s);
    const float radians = static_cast<float>(30 / 180.0 * s.Pi + 2.0 * s.Pi);
    const CircleFigure f = CurrentFigure(radians, 30, g);
    const double ox = -g.scale_left;
    const double oy = -g.scale_top;
    struct Want {
      const char* what;
      const char* stroke;
      int width;
      FigurePoint a, b;
    };
    const Want wanted[] = {
        {"sine", "#00ff00", 2, f.P, {f.xc, 0}},
        {"cosine", "#00ffff", 2, f.P, {0, -f.ys}},
        {"tangent extension", "#ffff00", 1, f.P, f.E1},
        {"tangent", "#ff00ff", 2, {double(g.Radius), f.T0}, {double(g.Radius), f.T1}},
        {"cotangent extension", "#ffff00", 1, f.P, f.E2},
        {"cotangent", "#ff0000", 2, {f.C0, -double(g.Radius)}, {f.C1, -double(g.Radius)}},
        {"radius", "#ffffff", 2, {0, 0}, f.P},
        {"x axis", "#000000", 1, {-double(g.CentreX), 0}, {double(g.CentreX), 0}},
        {"tangent axis",
         "#000000",
         1,
         {double(g.Radius), -double(g.CentreY)},
         {double(g.Radius), double(g.CentreY)}},
    };
    for (const Want& w : wanted) {
      bool found = false;
      for (const SvgLine& l : content.lines) {
        if (l.stroke != QLatin1String(w.stroke) || l.width != w.width) continue;
        const auto near = [](double a, double b) { return std::abs(a - b) <= 0.5; };
        const bool forward = near(l.x1, w.a.x + ox) && near(l.y1, w.a.y + oy) &&
                             near(l.x2, w.b.x + ox) && near(l.y2, w.b.y + oy);
        const bool backward = near(l.x1, w.b.x + ox) && near(l.y1, w.b.y + oy) &&
                              near(l.x2, w.a.x + ox) && near(l.y2, w.a.y + oy);
        found = found || forward || backward;
      }
      QVERIFY2(found, w.what);
    }
    QCOMPARE(content.circle_radii, std::vector<double>{double(g.Radius)});
    // The erasing lines, drawn in the erase colour, are not part of the figure.
    for (const SvgLine& l : content.lines)
      QVERIFY(l.stroke != QLatin1String("#007f7f"));
  }

  // The projector palette erases in a colour of its own: its erasing lines
  // stay out of the SVG too, and the figure's lines are there.
  void svgLeavesOutTheProjectorPalettesErasingLines() {
    CommandLine o;
    o.export_path = "p.svg";
    o.angle = 30;
    o.functions = {true, true, true, true};
    o.high_contrast = true;
    o.view = ExportView::kCircle;
    const SvgContent content = ReadSvg(RenderFigure(o).svg);
    const QString erase = QColor(ViewPalette::Projector().erase).name();
    int sine = 0;
    for (const SvgLine& l : content.lines) {
      QVERIFY2(l.stroke != erase, qPrintable(erase));
      if (l.stroke == QColor(ViewPalette::Projector().line[kSine]).name()) ++sine;
    }
    QCOMPARE(sine, 1);
  }

  // The values view's texts are texts in the SVG.
  void svgTextsAreText() {
    CommandLine o;
    o.export_path = "v.svg";
    o.angle = 30;
    o.functions = {true, false, false, false};
    o.view = ExportView::kValues;
    const SvgContent content = ReadSvg(RenderFigure(o).svg);
    QVERIFY(!content.texts.isEmpty());
    QVERIFY2(content.texts.join(QString()).contains(QStringLiteral("Sen(α)")),
             qPrintable(content.texts.join(QLatin1Char('|'))));
    QVERIFY(content.texts.join(QString()).contains(QStringLiteral("0.5")));
  }

  // Worksheet SVG: each printed row is one text, in the face the window
  // prints with and then any sans-serif face; lines one pixel wide lie on
  // the centres of the pixels the window draws them to.
  void svgRowsAreTextsInTheFaceOrAnySans() {
    CommandLine o;
    o.angle = 30;
    o.functions = {true, false, false, false};
    o.view = ExportView::kValues;
    const SvgContent content = ReadSvg(RenderFigure(o, ExportForms::kVectors).svg);
    // The sine's row, the angle and its fraction: three rows, three texts.
    QCOMPARE(content.texts.size(), 3);
    QVERIFY2(content.texts.contains(QStringLiteral(" Sen(α)  =0.5")),
             qPrintable(content.texts.join(QLatin1Char('|'))));
    const QString face = DesktopFont(0.0).family();
    for (const QString& family : content.families)
      QCOMPARE(family, QStringLiteral("'%1', sans-serif").arg(face));
  }
  void svgThinLinesLieOnPixelCentres() {
    CommandLine o;
    o.angle = 33;
    o.functions = {true, true, true, true};
    o.quadrant = true;
    o.width = 701;
    o.height = 503;
    for (ExportView view : {ExportView::kCircle, ExportView::kGraph}) {
      o.view = view;
      const SvgContent content = ReadSvg(RenderFigure(o, ExportForms::kVectors).svg);
      int thin = 0;
      for (const SvgLine& l : content.lines) {
        if (l.width != 1) continue;
        ++thin;
        for (double v : {l.x1, l.y1, l.x2, l.y2})
          QVERIFY2(v == std::round(v), qPrintable(QString::number(v)));
      }
      QVERIFY(thin >= 3);
    }
  }

  // In first-quadrant mode every view shows the reduced angle, whichever
  // views the picture holds: the graph its thick marker, the circle the
  // radius of the reduced angle, the values the row of the reduction.
  void everyViewShowsTheReducedAngle_data() {
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("reduced");
    const struct {
      const char* name;
      ExportView view;
    } views[] = {{"graph", ExportView::kGraph},
                 {"circle", ExportView::kCircle},
                 {"values", ExportView::kValues},
                 {"all", ExportView::kAll}};
    for (const auto& v : views) {
      // 270 - 210: the third quadrant reduces from its end.
      for (const auto& [angle, reduced] : {std::pair{120, 60}, std::pair{210, 60}})
        QTest::addRow("%s at %d", v.name, angle) << int(v.view) << angle << reduced;
    }
  }
  void everyViewShowsTheReducedAngle() {
    QFETCH(int, view);
    QFETCH(int, angle);
    QFETCH(int, reduced);
    CommandLine o;
    o.angle = angle;
    o.functions = {true, true, false, false};
    o.quadrant = true;
    o.view = static_cast<ExportView>(view);
    o.width = 900;
    o.height = 600;
    const ExportedFigure figure = RenderFigure(o);
    const SvgContent content = ReadSvg(figure.svg);
    const bool all = o.view == ExportView::kAll;
    const QRgb black = qRgb(0, 0, 0);
    if (all || o.view == ExportView::kGraph) {
      // The graph's place, and the device column of the reduced angle there.
      const QRect place = all ? QRect(600, 300, 300, 300) : QRect(0, 0, 900, 600);
      const QImage graph = figure.image.copy(place);
      const int column = static_cast<int>(std::lround((reduced + 360) * place.width() / 720.0));
      // Two columns wide and top to bottom, but for the curves' dots.
      for (int c : {column, column + 1})
        QVERIFY2(ColumnCount(graph, c, black) >= graph.height() * 9 / 10,
                 qPrintable(QStringLiteral("column %1: %2 of %3 black")
                                .arg(c)
                                .arg(ColumnCount(graph, c, black))
                                .arg(graph.height())));
      // Nothing thick on the y axis: only its one column.
      const int axis = place.width() / 2;
      QVERIFY(ColumnCount(graph, axis - 1, black) < graph.height() / 2 ||
              ColumnCount(graph, axis + 1, black) < graph.height() / 2);
    }
    if (all || o.view == ExportView::kCircle) {
      // A black line two pixels wide from the centre, at the reduced angle.
      bool found = false;
      for (const SvgLine& l : content.lines) {
        if (l.stroke != QLatin1String("#000000") || l.width != 2) continue;
        const double degrees = std::atan2(l.y1 - l.y2, l.x2 - l.x1) * 180.0 / M_PI;
        found = found || std::abs(degrees - reduced) < 1.0;
      }
      QVERIFY(found);
    }
    if (all || o.view == ExportView::kValues) {
      const QString text = content.texts.join(QString());
      QVERIFY2(text.contains(QStringLiteral("α= %1").arg(reduced)), qPrintable(text));
    }
  }

  // The values PNG is the values view of a window of the same client size on
  // a screen as large as the picture, pixel for pixel.
  void valuesPngEqualsTheView_data() {
    QTest::addColumn<int>("angle");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("30 with sine") << 30 << QStringList{"ch_sen"};
    QTest::newRow("120 reduced, every function")
        << 120 << QStringList{"ch_sen", "ch_cos", "ch_tan", "ch_cotan", "ch_qua"};
    QTest::newRow("210 reduced, tangent") << 210 << QStringList{"ch_tan", "ch_qua"};
    QTest::newRow("-45 reduced") << -45 << QStringList{"ch_cos", "ch_qua"};
    QTest::newRow("180, cotangent undefined") << 180 << QStringList{"ch_cotan", "ch_cos"};
    QTest::newRow("360, nothing shown") << 360 << QStringList{};
  }
  void valuesPngEqualsTheView() {
    QFETCH(int, angle);
    QFETCH(QStringList, items);
    ProgramFixture f(1920, 1080);
    ValuesView& view = *f.program.f_valores;
    const QSize client = view.Surface().size();
    // The view's text size as on a screen the size of the picture.
    f.platform.screen_twips =
        QSizeF(client.width() * TwipsPerPixelX(), client.height() * TwipsPerPixelY());
    view.Form_Load();
    for (const QString& item : items)
      f.frame->Action(item.toStdString())->trigger();
    f.program.state.CurrentAngle = static_cast<int16_t>(angle);
    f.program.UpdateAngle();
    const QImage own = view.Surface().Image();
    QCOMPARE(own.size(), client);

    QStringList functions;
    const char* names[] = {"sin", "cos", "tan", "cot"};
    const char* menu[] = {"ch_sen", "ch_cos", "ch_tan", "ch_cotan"};
    for (int i = 0; i < 4; ++i)
      if (items.contains(QLatin1String(menu[i]))) functions << QLatin1String(names[i]);
    QStringList arguments{"--angle", QString::number(angle),
                          "--view",  "values",
                          "--size",  QStringLiteral("%1x%2").arg(own.width()).arg(own.height())};
    if (!functions.isEmpty()) arguments << "--functions" << functions.join(QLatin1Char(','));
    if (items.contains(QLatin1String("ch_qua"))) arguments << "--quadrant";
    QTemporaryDir dir;
    QImage exported;
    QVERIFY(exported.loadFromData(RunExportBinary(arguments, dir.filePath("v.png")), "PNG"));
    QCOMPARE(exported.size(), own.size());
    const int differ = DifferingPixels(exported, own);
    if (differ != 0) {
      own.save(QDir::temp().filePath("orbela-export-values-view.png"));
      exported.save(QDir::temp().filePath("orbela-export-values-file.png"));
    }
    QCOMPARE(differ, 0);
  }

  // The PNG is the view's own image, pixel for pixel, at the view's size.
  void pngEqualsTheView_data() {
    QTest::addColumn<QString>("view");
    QTest::addColumn<int>("angle");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("circle at 30 with every function")
        << "circle" << 30 << QStringList{"ch_sen", "ch_cos", "ch_tan", "ch_cotan"};
    QTest::newRow("circle at 210 reduced")
        << "circle" << 210 << QStringList{"ch_sen", "ch_tan", "ch_qua"};
    QTest::newRow("graph at -120 with sine and cotangent")
        << "graph" << -120 << QStringList{"ch_sen", "ch_cotan", "ch_qua"};
    QTest::newRow("circle at 90, nothing shown") << "circle" << 90 << QStringList{};
  }
  void pngEqualsTheView() {
    QFETCH(QString, view);
    QFETCH(int, angle);
    QFETCH(QStringList, items);
    ProgramFixture f(1100, 760);
    for (const QString& item : items)
      f.frame->Action(item.toStdString())->trigger();
    f.program.state.CurrentAngle = static_cast<int16_t>(angle);
    f.program.UpdateAngle();
    // The view drawn whole for that state, as after a resize.
    ViewWindow* shown = nullptr;
    if (view == QLatin1String("circle")) {
      f.program.f_circel->Form_Resize();
      shown = f.program.f_circel;
    } else {
      f.program.F_graf->Form_Resize();
      shown = f.program.F_graf;
    }
    const QImage own = shown->Surface().Image();

    QStringList functions;
    const char* names[] = {"sin", "cos", "tan", "cot"};
    const char* menu[] = {"ch_sen", "ch_cos", "ch_tan", "ch_cotan"};
    for (int i = 0; i < 4; ++i)
      if (items.contains(QLatin1String(menu[i]))) functions << QLatin1String(names[i]);
    QStringList arguments{"--angle", QString::number(angle),
                          "--view",  view,
                          "--size",  QStringLiteral("%1x%2").arg(own.width()).arg(own.height())};
    if (!functions.isEmpty()) arguments << "--functions" << functions.join(QLatin1Char(','));
    if (items.contains(QLatin1String("ch_qua"))) arguments << "--quadrant";
    QTemporaryDir dir;
    const QByteArray png = RunExportBinary(arguments, dir.filePath("v.png"));
    QImage exported;
    QVERIFY(exported.loadFromData(png, "PNG"));
    exported = exported.convertToFormat(QImage::Format_RGB32);
    QCOMPARE(exported.size(), own.size());
    const QImage expected = own.convertToFormat(QImage::Format_RGB32);
    int differ = 0;
    for (int y = 0; y < own.height(); ++y)
      for (int x = 0; x < own.width(); ++x)
        if ((exported.pixel(x, y) & 0xFFFFFF) != (expected.pixel(x, y) & 0xFFFFFF)) ++differ;
    if (differ != 0) {
      own.save(QDir::temp().filePath("orbela-export-view.png"));
      exported.save(QDir::temp().filePath("orbela-export-file.png"));
    }
    QCOMPARE(differ, 0);
  }
};

QTEST_MAIN(ExportTest)
#include "ExportTest.moc"
