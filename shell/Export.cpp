#include "shell/Export.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/Redraw.h"
#include "core/SafeFile.h"
#include "core/Texts.h"
#include "core/ValuesText.h"
#include "draw/CircleDrawing.h"
#include "draw/GraphDrawing.h"
#include "draw/OneViewTarget.h"
#include "draw/RasterCanvas.h"
#include "draw/RecordingCanvas.h"
#include "draw/SvgDocument.h"
#include "draw/ValuesDrawing.h"
#include "ui/GlyphCache.h"
#include "ui/Twips.h"
#include "views/HomeLayout.h"
#include "views/ValuesView.h"

namespace {

// Why `path` could not be written, in the user's words.
Message SaveProblemMessage(const std::string& path, const SaveResult& r) {
  switch (r.problem) {
    case SaveProblem::kNone:
      break;
    case SaveProblem::kNoSpace:
      return {ORBELA_TEXT("Orbela", "não foi possível gravar «%1»: não há espaço no disco"),
              {path}};
    case SaveProblem::kNoPermission:
      return {ORBELA_TEXT("Orbela",
                          "não foi possível gravar «%1»: não tem permissão para gravar em «%2»"),
              {path, r.where}};
    case SaveProblem::kReadOnlyDisk:
      return {ORBELA_TEXT("Orbela", "não foi possível gravar «%1»: o disco só permite leitura"),
              {path}};
    case SaveProblem::kNoFolder:
      return {ORBELA_TEXT("Orbela", "não foi possível gravar «%1»: a pasta «%2» não existe"),
              {path, r.where}};
    case SaveProblem::kNotAFolder:
      return {ORBELA_TEXT("Orbela", "não foi possível gravar «%1»: «%2» não é uma pasta"),
              {path, r.where}};
    case SaveProblem::kFolder:
      return {ORBELA_TEXT("Orbela", "não foi possível gravar «%1»: é uma pasta"), {path}};
    case SaveProblem::kSpecialFile:
      return {ORBELA_TEXT("Orbela",
                          "não foi possível gravar «%1»: não é um ficheiro comum (é um pipe, um "
                          "dispositivo ou um socket), e só um ficheiro comum é substituído"),
              {path}};
    case SaveProblem::kBrokenLink:
      return {ORBELA_TEXT("Orbela",
                          "não foi possível gravar «%1»: é uma ligação simbólica para um "
                          "ficheiro que não existe"),
              {path}};
    case SaveProblem::kNameTooLong:
      return {ORBELA_TEXT("Orbela", "não foi possível gravar «%1»: o nome é demasiado comprido"),
              {path}};
    case SaveProblem::kInputOutput:
      return {ORBELA_TEXT("Orbela", "não foi possível gravar «%1»: o disco deu um erro de escrita"),
              {path}};
    case SaveProblem::kOther:
      break;
  }
  return {ORBELA_TEXT("Orbela", "não foi possível gravar «%1»: erro do sistema número %2"),
          {path, std::to_string(r.system_error)}};
}

// Where each view goes: alone it fills the picture; all three take their
// home places.
struct Layout {
  bool circle = false, graph = false, values = false;
  PixelPlace circle_place{}, graph_place{}, values_place{};
};

Layout LayoutOf(const CommandLine& o) {
  Layout l;
  const bool all = o.view == ExportView::kAll;
  l.circle = all || o.view == ExportView::kCircle;
  l.graph = all || o.view == ExportView::kGraph;
  l.values = all || o.view == ExportView::kValues;
  const auto place = [&](HomePlace home) {
    return all ? HomePixelPlace(home, o.width, o.height) : PixelPlace{0, 0, o.width, o.height};
  };
  l.circle_place = place(HomePlace::kCircle);
  l.values_place = place(HomePlace::kValues);
  l.graph_place = place(HomePlace::kGraph);
  return l;
}

}  // namespace

// The outer size, title bar and border included, of a window of the frame
// whose client area is w x h: the graph's labels are sized by it. The title
// bar and border are measured once, on a small window of the
// multiple-document area that never reaches a screen.
QSize ViewOuterSize(int w, int h) {
  static const QSize extra = [] {
    constexpr int kSide = 200;
    QMdiArea area;
    area.setAttribute(Qt::WA_DontShowOnScreen);
    area.resize(2 * kSide, 2 * kSide);
    area.show();
    auto* client = new QWidget;
    QMdiSubWindow* window = area.addSubWindow(client);
    window->setMinimumSize(0, 0);
    window->resize(kSide, kSide);
    window->show();
    QCoreApplication::processEvents();
    return window->size() - client->size();
  }();
  return {w + extra.width(), h + extra.height()};
}

namespace {

// Draws one view of the picture on `canvas` of its place's size, through the
// steps that the main window's views take for that state: set up as a window
// of that client size on a screen as large as the picture, drawn once, then
// drawn whole as after a resize. Each view is drawn in a run of its own; the
// chain runs the same number of times in each, so every view ends as it
// would with the others beside it.
void DrawPart(const CommandLine& o, const Layout& layout, DrawnView part, Canvas& canvas,
              double device_pixel_ratio = 1.0) {
  ViewPalette palette = o.high_contrast ? ViewPalette::Projector() : ViewPalette::Standard();
  State s;
  InitState(s);
  s.ShowSin = o.functions[0];
  s.ShowCos = o.functions[1];
  s.ShowTan = o.functions[2];
  s.ShowCot = o.functions[3];
  s.QuadrantMode = o.quadrant;
  s.CurrentAngle = static_cast<int16_t>(o.angle);
  OneViewTarget target(s, palette, part, canvas);

  const PixelPlace& place = part == DrawnView::kCircle  ? layout.circle_place
                            : part == DrawnView::kGraph ? layout.graph_place
                                                        : layout.values_place;
  const QScreen* screen = QGuiApplication::primaryScreen();
  canvas.SetLogicalDpiY(screen ? screen->logicalDotsPerInchY() : 96.0);
  canvas.SetClient({static_cast<double>(place.width), static_cast<double>(place.height),
                    TwipsPerPixelX(), TwipsPerPixelY()});
  canvas.SetDevice(static_cast<int>(std::lround(place.width * device_pixel_ratio)),
                   static_cast<int>(std::lround(place.height * device_pixel_ratio)),
                   device_pixel_ratio);
  canvas.FollowClient();
  switch (part) {
    case DrawnView::kCircle:
      canvas.SetBackColor(palette.background);
      canvas.SetForeColor(palette.axes);
      canvas.Clear();
      CircleDrawing::FitScaleToClient(canvas);
      s.CircleShown = true;
      break;
    case DrawnView::kGraph: {
      canvas.SetBackColor(palette.background);
      canvas.SetForeColor(palette.axes);
      canvas.Clear();
      GraphDrawing::SetGraphScale(canvas);
      const QSize outer = ViewOuterSize(place.width, place.height);
      target.graph.SetLabelSize(
          std::min(outer.width() * TwipsPerPixelX(), outer.height() * TwipsPerPixelY()) / 400.0);
      s.GraphShown = true;
      break;
    }
    case DrawnView::kValues:
      target.values.SetTranslation(RowTranslation());
      target.values.SetDecimalPoint(DecimalPointOfLocale());
      ValuesDrawing::Prepare(canvas, palette.background);
      canvas.SetScaleHeight(kValuesRowCount);
      s.ValuesShown = true;
      target.values.FitFontToRows(s, canvas,
                                  ValuesDrawing::LoadFontSize(o.height * TwipsPerPixelY()));
      break;
  }

  // One redraw makes the drawn angle the previous one; then each view is drawn
  // whole, as after a resize.
  UpdateAngle(s, target);
  if (layout.graph) {
    if (part == DrawnView::kGraph) {
      canvas.Clear();
      target.graph.DrawFunctionCurves(s, canvas, palette, kAllShown);
      target.graph.DrawGraphAxes(canvas);
    }
    UpdateAngle(s, target);
  }
  if (layout.circle && part == DrawnView::kCircle) {
    CircleDrawing::FitScaleToClient(canvas);
    canvas.Clear();
    target.circle.DrawCircleFrame(s, canvas, palette);
  }
  UpdateAngle(s, target);
}

std::vector<DrawnView> PartsOf(const Layout& l) {
  std::vector<DrawnView> parts;
  // The graph's dots beyond its top edge then go under the values' background
  // in a viewer that does not clip.
  if (l.circle) parts.push_back(DrawnView::kCircle);
  if (l.graph) parts.push_back(DrawnView::kGraph);
  if (l.values) parts.push_back(DrawnView::kValues);
  return parts;
}

const PixelPlace& PlaceOf(const Layout& l, DrawnView part) {
  return part == DrawnView::kCircle  ? l.circle_place
         : part == DrawnView::kGraph ? l.graph_place
                                     : l.values_place;
}

// The pixels of a raster as an image of its own.
QImage ImageOf(const Raster& r) {
  QImage image(r.Width(), r.Height(), QImage::Format_RGB32);
  r.RgbRows({0, 0, r.Width(), r.Height()}, reinterpret_cast<uint32_t*>(image.bits()),
            static_cast<size_t>(image.bytesPerLine()) / sizeof(uint32_t));
  return image;
}

QImage RenderPixels(const CommandLine& o, const Layout& layout) {
  const std::vector<DrawnView> parts = PartsOf(layout);
  if (parts.size() == 1) {
    // The picture is the view's own pixels.
    RasterCanvas canvas(DesktopGlyphs());
    DrawPart(o, layout, parts.front(), canvas);
    return ImageOf(canvas.Pixels());
  }
  QImage image(o.width, o.height, QImage::Format_RGB32);
  image.fill(Qt::black);
  for (DrawnView part : parts) {
    RasterCanvas canvas(DesktopGlyphs());
    DrawPart(o, layout, part, canvas);
    const Raster& r = canvas.Pixels();
    const PixelPlace& place = PlaceOf(layout, part);
    const int rows = std::min(r.Height(), image.height() - place.top);
    const int pixels = std::min(r.Width(), image.width() - place.left);
    if (rows > 0 && pixels > 0)
      r.RgbRows({0, 0, pixels, rows},
                reinterpret_cast<uint32_t*>(image.scanLine(place.top)) + place.left,
                static_cast<size_t>(image.bytesPerLine()) / sizeof(uint32_t));
  }
  return image;
}

QByteArray RenderVectors(const CommandLine& o, const Layout& layout) {
  std::vector<std::unique_ptr<RecordingCanvas>> canvases;
  std::vector<PlacedFigure> placed;
  for (DrawnView part : PartsOf(layout)) {
    canvases.push_back(std::make_unique<RecordingCanvas>(DesktopGlyphs()));
    DrawPart(o, layout, part, *canvases.back());
    const PixelPlace& place = PlaceOf(layout, part);
    placed.push_back({&canvases.back()->Recording(), place.left, place.top});
  }
  State s;
  InitState(s);
  const ViewPalette palette = o.high_contrast ? ViewPalette::Projector() : ViewPalette::Standard();
  return QByteArray::fromStdString(
      SvgDocument(placed, o.width, o.height, palette.EraseColour(s.EraseColour)));
}

}  // namespace

void PrepareExportPlatform(std::vector<std::string>& toolkit_arguments) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qunsetenv("QT_SCALE_FACTOR");
  qunsetenv("QT_SCREEN_SCALE_FACTORS");
  // A -platform given on the command line would win over the variable.
  for (size_t i = 1; i + 1 < toolkit_arguments.size(); ++i)
    if (toolkit_arguments[i] == "-platform") toolkit_arguments[i + 1] = "offscreen";
}

ExportedFigure RenderFigure(const CommandLine& o, ExportForms forms) {
  const Layout layout = LayoutOf(o);
  ExportedFigure out;
  if (forms != ExportForms::kVectors) out.image = RenderPixels(o, layout);
  if (forms != ExportForms::kPixels) out.svg = RenderVectors(o, layout);
  return out;
}

QImage RenderViewPixels(const CommandLine& o, double device_pixel_ratio) {
  const Layout layout = LayoutOf(o);
  const std::vector<DrawnView> parts = PartsOf(layout);
  if (parts.size() != 1 || !(device_pixel_ratio > 0.0)) return {};
  RasterCanvas canvas(DesktopGlyphs());
  DrawPart(o, layout, parts.front(), canvas, device_pixel_ratio);
  return ImageOf(canvas.Pixels());
}

int RunExport(const CommandLine& options, const Translate& translate) {
  const std::string& path = options.export_path;
  const auto fail = [&](const SaveResult& result) {
    std::fprintf(stderr, "orbela: %s\n", SaveProblemMessage(path, result).In(translate).c_str());
    return kUsageError;
  };
  // Nothing is drawn for a path that cannot be written.
  if (const SaveResult target = CheckSaveTarget(path); !target.ok()) return fail(target);
  const bool png = path.size() > 4 && QByteArray::fromStdString(path.substr(path.size() - 4))
                                              .compare(".png", Qt::CaseInsensitive) == 0;
  const ExportedFigure figure =
      RenderFigure(options, png ? ExportForms::kPixels : ExportForms::kVectors);
  QByteArray bytes = figure.svg;
  if (png) {
    bytes.clear();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!figure.image.save(&buffer, "PNG")) return fail({SaveProblem::kOther, 0, path});
  }
  if (const SaveResult saved = SaveWholeFile(
          path, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
      !saved.ok())
    return fail(saved);
  return 0;
}
