#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <QAction>
#include <QColor>
#include <QDir>
#include <QFileInfo>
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
#include "ui/DesktopFont.h"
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

struct Saved {
  int status = -1;
  QString err;
};

// Exports to `path` given as raw bytes (a name need not be UTF-8).
Saved SaveTo(const QByteArray& path, const QStringList& arguments = {}) {
  QProcess p;
  p.start(QStringLiteral(ORBELA_BIN),
          QStringList{QStringLiteral("--export"), QString::fromLocal8Bit(path)} + arguments);
  Saved s;
  if (!p.waitForFinished(60000)) return s;
  s.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  s.err = QString::fromUtf8(p.readAllStandardError());
  return s;
}

QStringList Entries(const QString& dir) {
  return QDir(dir).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System,
                             QDir::Name);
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

  // A name that is not UTF-8 is written under exactly its bytes, over the
  // file of that name; the file whose name is its UTF-8 reading is untouched.
  void nameIsWrittenByteForByte() {
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    const QByteArray name = folder + "/\xfe.png";
    const QByteArray misread = folder + "/\xef\xbf\xbd.png";
    for (const QByteArray& path : {name, misread}) {
      const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
      QVERIFY(fd >= 0);
      QCOMPARE(::write(fd, "old", 3), ssize_t(3));
      ::close(fd);
    }
    // Through the shell, so that the argument is those bytes whatever the
    // test's locale makes of them.
    QProcess p;
    p.setProgram(QStringLiteral("/bin/sh"));
    p.setArguments({QStringLiteral("-c"),
                    QStringLiteral("exec \"$0\" --export \"$(printf '%s/\\376.png' \"$1\")\""),
                    QStringLiteral(ORBELA_BIN), dir.path()});
    p.start();
    QVERIFY(p.waitForFinished(60000));
    const QByteArray err = p.readAllStandardError();
    struct stat written {};
    struct stat other {};
    const bool both =
        ::stat(name.constData(), &written) == 0 && ::stat(misread.constData(), &other) == 0;
    ::unlink(name.constData());
    ::unlink(misread.constData());
    QVERIFY2(p.exitCode() == 0, err.constData());
    QVERIFY(both);
    QVERIFY(written.st_size > 3);
    QCOMPARE(other.st_size, off_t(3));
    QVERIFY(Entries(dir.path()).isEmpty());
  }

  // Only a regular file or nothing is replaced: a pipe, a folder, a link to
  // a device, a pipe or a folder is refused, status 2, and left as it was.
  void specialFilesAreRefused_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("pipe") << "pipe"
                          << "não é um ficheiro comum";
    QTest::newRow("device") << "device"
                            << "não é um ficheiro comum";
    QTest::newRow("link to a device") << "device link"
                                      << "não é um ficheiro comum";
    QTest::newRow("link to a pipe") << "pipe link"
                                    << "não é um ficheiro comum";
    QTest::newRow("link to a folder") << "folder link"
                                      << "é uma pasta";
    QTest::newRow("link to nothing") << "broken link"
                                     << "ligação simbólica";
  }
  void specialFilesAreRefused() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("x.png")));
    const QByteArray pipe = QFile::encodeName(dir.filePath(QStringLiteral("fifo")));
    if (kind == QLatin1String("pipe")) QCOMPARE(::mkfifo(path.constData(), 0644), 0);
    if (kind == QLatin1String("device link")) QCOMPARE(::symlink("/dev/null", path.constData()), 0);
    if (kind == QLatin1String("device")) {
      // A node of the null device of its own, in the test's folder.
      if (::geteuid() != 0) QSKIP("only the administrator makes device nodes");
      if (::mknod(path.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        QSKIP("no device nodes can be made here");
    }
    if (kind == QLatin1String("pipe link")) {
      QCOMPARE(::mkfifo(pipe.constData(), 0644), 0);
      QCOMPARE(::symlink("fifo", path.constData()), 0);
    }
    if (kind == QLatin1String("folder link"))
      QCOMPARE(::symlink(QFile::encodeName(dir.path()).constData(), path.constData()), 0);
    if (kind == QLatin1String("broken link")) QCOMPARE(::symlink("none.png", path.constData()), 0);
    struct stat before {};
    QCOMPARE(::lstat(path.constData(), &before), 0);
    const QStringList entries = Entries(dir.path());
    const Saved s = SaveTo(path);
    QCOMPARE(s.status, kUsageError);
    QVERIFY2(s.err.contains(message), qPrintable(s.err));
    struct stat after {};
    QCOMPARE(::lstat(path.constData(), &after), 0);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(Entries(dir.path()), entries);
    struct stat null {};
    QCOMPARE(::stat("/dev/null", &null), 0);
    QVERIFY(S_ISCHR(null.st_mode));
  }

  // A link to a regular file stays a link; the file it names gets the figure.
  void linkToAFileIsFollowed() {
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("real.svg"));
    const QString link = dir.filePath(QStringLiteral("link.svg"));
    {
      QFile f(real);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("old");
    }
    QVERIFY(QFile::link(real, link));
    const Saved s = SaveTo(QFile::encodeName(link));
    QVERIFY2(s.status == 0, qPrintable(s.err));
    QVERIFY(QFileInfo(link).isSymLink());
    QFile f(real);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().startsWith("<?xml"));
    QCOMPARE(Entries(dir.path()), (QStringList{"link.svg", "real.svg"}));
  }

  // On a disk that is really full (a 64 KB memory disk in a mount namespace
  // of the test's own): a figure that does not fit leaves the old file with
  // its old bytes, or nothing where there was nothing, no temporary file,
  // status 2 and the reason.
  void fullDiskLosesNothing() {
    if (::geteuid() != 0) QSKIP("a memory disk of its own needs the administrator");
    QTemporaryDir dir;
    const QString disk = dir.filePath(QStringLiteral("disk"));
    QVERIFY(QDir().mkdir(disk));
    const QString script = QStringLiteral(R"(
      disk=$1 bin=$2 out=$3
      mount -t tmpfs -o size=64k orbela-full "$disk" || exit 77
      cd "$disk" || exit 1
      big="--size 2000x2000 --functions sin,cos,tan,cot --view all"
      "$bin" --export fig.png --size 100x80 2>/dev/null || exit 1
      "$bin" --export fig.svg --size 100x80 2>/dev/null || exit 1
      md5sum fig.png fig.svg > "$out/before"
      head -c 40960 /dev/zero > used
      "$bin" --export fig.png $big 2> "$out/png-over"; echo "png-over $?" >> "$out/status"
      "$bin" --export fig.svg $big 2> "$out/svg-over"; echo "svg-over $?" >> "$out/status"
      "$bin" --export new.svg $big 2> "$out/svg-new"; echo "svg-new $?" >> "$out/status"
      head -c 1048576 /dev/zero >> used 2>/dev/null
      "$bin" --export small.png --size 16x16 2> "$out/png-full"; echo "png-full $?" >> "$out/status"
      "$bin" --export small.svg --size 16x16 2> "$out/svg-full"; echo "svg-full $?" >> "$out/status"
      "$bin" --export fig.png --size 16x16 2> "$out/small-over"; echo "small-over $?" >> "$out/status"
      md5sum fig.png fig.svg > "$out/after"
      ls -A > "$out/left"
    )");
    QProcess p;
    p.start(QStringLiteral("unshare"), {"--mount", "--propagation", "private", "sh", "-c", script,
                                        "sh", disk, QStringLiteral(ORBELA_BIN), dir.path()});
    QVERIFY(p.waitForFinished(120000));
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 77)
      QSKIP("no memory disk can be mounted here");
    QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
    const auto read = [&](const char* name) {
      QFile f(dir.filePath(QString::fromLatin1(name)));
      return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    QCOMPARE(read("after"), read("before"));
    QCOMPARE(read("left"), QStringLiteral("fig.png\nfig.svg\nused\n"));
    QCOMPARE(read("status"), QStringLiteral("png-over 2\nsvg-over 2\nsvg-new 2\npng-full 2\n"
                                            "svg-full 2\nsmall-over 2\n"));
    for (const char* name :
         {"png-over", "svg-over", "svg-new", "png-full", "svg-full", "small-over"})
      QVERIFY2(read(name).contains(QStringLiteral("não há espaço no disco")), name);
  }

  // A file or a folder the user may not write: the reason in the program's
  // words, naming what may not be written, and the old file as it was. The
  // administrator runs the program as the unprivileged user "nobody".
  void noPermission_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refused");
    QTest::newRow("a file of another user") << "f.svg"
                                            << "@/f.svg";
    QTest::newRow("a folder of another user") << "new.png"
                                              << "@";
  }
  void noPermission() {
    QFETCH(QString, name);
    QFETCH(QString, refused);
    QTemporaryDir dir;
    QVERIFY(QFile::setPermissions(
        dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                        QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup));
    const QString old = dir.filePath(QStringLiteral("f.svg"));
    {
      QFile f(old);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("old");
    }
    QStringList command{QStringLiteral(ORBELA_BIN), QStringLiteral("--export"), dir.filePath(name)};
    if (::geteuid() == 0) {
      command =
          QStringList{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"} + command;
    } else {
      QVERIFY(QFile::setPermissions(old, QFile::ReadOwner));
      QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    }
    QProcess p;
    p.start(command.takeFirst(), command);
    QVERIFY(p.waitForFinished(60000));
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QCOMPARE(p.exitCode(), kUsageError);
    QVERIFY2(err.contains(QStringLiteral("não tem permissão para gravar em «%1»")
                              .arg(refused.replace(QLatin1Char('@'), dir.path()))),
             qPrintable(err));
    QFile f(old);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("old"));
    QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("f.svg")});
  }
};

QTEST_MAIN(ExportTest)
#include "ExportTest.moc"
