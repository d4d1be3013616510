#include "shell/Export.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QPainter>
#include <QSaveFile>
#include <cstdio>
#include <memory>

#include "core/Redraw.h"
#include "core/ValuesText.h"
#include "ui/Platform.h"
#include "ui/SvgDocument.h"
#include "views/CircleView.h"
#include "views/GraphView.h"
#include "views/Program.h"
#include "views/ValuesView.h"

namespace {

// The busy pointer has no screen to show on.
class ExportPlatform : public Platform {
 public:
  void SetScreenPointer(int) override {}
};

// Puts the view in the area and gives its drawing area exactly w x h pixels:
// the window around it adds its border and title bar, measured once it is
// laid out. Inside a multiple-document area, as in the main window, the
// window's outer size (which sizes the graph's labels) is the program's too.
void SizeClient(QMdiArea& area, ViewWindow& view, int w, int h) {
  area.addSubWindow(&view);
  view.setMinimumSize(0, 0);
  view.resize(w, h);
  view.show();
  for (int attempt = 0; attempt < 4 && view.Surface().size() != QSize(w, h); ++attempt) {
    QCoreApplication::processEvents();
    const QSize extra = view.size() - view.Surface().size();
    view.resize(w + extra.width(), h + extra.height());
    QCoreApplication::processEvents();
  }
}

struct Rect {
  int left, top, width, height;
};

void Fail(const QString& message) {
  std::fprintf(stderr, "orbela: %s\n", message.toUtf8().constData());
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

ExportedFigure RenderFigure(const CommandLine& o) {
  ExportPlatform platform;
  Program program(platform);
  if (o.high_contrast) program.palette = ViewPalette::Projector();
  State& s = program.state;
  InitState(s);
  s.ShowSin = o.functions[0];
  s.ShowCos = o.functions[1];
  s.ShowTan = o.functions[2];
  s.ShowCot = o.functions[3];
  s.QuadrantMode = o.quadrant;
  s.CurrentAngle = static_cast<int16_t>(o.angle);

  // Where each view goes: alone it fills the picture; all three take the
  // places of the main window's home layout.
  const bool all = o.view == ExportView::kAll;
  const int side = all ? o.width * 2 / 3 : o.width;
  const int upper = o.height / 2;
  const Rect circle_place{0, 0, side, o.height};
  const Rect values_place{all ? side : 0, 0, o.width - (all ? side : 0), all ? upper : o.height};
  const Rect graph_place{all ? side : 0, all ? upper : 0, values_place.width,
                         o.height - (all ? upper : 0)};

  // Declared before the views, which leave it when they go. Never on a
  // screen: the offscreen platform has none.
  QMdiArea area;
  area.setAttribute(Qt::WA_DontShowOnScreen);
  area.resize(o.width + 200, o.height + 200);
  area.show();

  std::unique_ptr<CircleView> circle;
  std::unique_ptr<GraphView> graph;
  std::unique_ptr<ValuesView> values;
  FigureRecording circle_shapes, graph_shapes, values_shapes;

  s.LayoutBusy = true;
  if (all || o.view == ExportView::kCircle) {
    circle = std::make_unique<CircleView>(program);
    SizeClient(area, *circle, circle_place.width, circle_place.height);
    circle->FitScaleToClient();
    s.CircleShown = true;
    program.f_circel = circle.get();
  }
  if (all || o.view == ExportView::kGraph) {
    graph = std::make_unique<GraphView>(program);
    SizeClient(area, *graph, graph_place.width, graph_place.height);
    graph->SetGraphScale();
    s.GraphShown = true;
    program.F_graf = graph.get();
  }
  if (all || o.view == ExportView::kValues) {
    values = std::make_unique<ValuesView>(program);
    SizeClient(area, *values, values_place.width, values_place.height);
    values->Surface().SetScaleMode(kCharacterScale);
    values->Surface().SetScaleHeight(kValuesRowCount);
    s.ValuesShown = true;
    values->Form_Resize();
    program.f_valores = values.get();
  }
  s.LayoutBusy = false;

  // One redraw makes the drawn angle the previous one; then each view is drawn
  // whole, as after a resize, with the shapes recorded from its clear on.
  program.UpdateAngle();
  if (graph) {
    graph->Surface().SetRecording(&graph_shapes);
    graph->Form_Resize();
  }
  if (values) values->Surface().SetRecording(&values_shapes);
  if (circle) {
    circle->Surface().SetRecording(&circle_shapes);
    circle->Form_Resize();
  } else {
    program.UpdateAngle();
  }

  ExportedFigure out;
  std::vector<PlacedFigure> placed;
  out.image = QImage(o.width, o.height, QImage::Format_RGB32);
  out.image.fill(Qt::black);
  QPainter p(&out.image);
  const auto place = [&](ViewWindow* view, const FigureRecording& shapes, const Rect& r) {
    if (!view) return;
    p.drawImage(r.left, r.top, view->Surface().Image());
    placed.push_back({&shapes, r.left, r.top});
  };
  // The graph's dots beyond its top edge then go under the values' background
  // in a viewer that does not clip.
  place(circle.get(), circle_shapes, circle_place);
  place(graph.get(), graph_shapes, graph_place);
  place(values.get(), values_shapes, values_place);
  p.end();
  out.svg = SvgDocument(placed, o.width, o.height, program.EraseColour());
  for (ViewWindow* v :
       {static_cast<ViewWindow*>(circle.get()), static_cast<ViewWindow*>(graph.get()),
        static_cast<ViewWindow*>(values.get())})
    if (v) v->Surface().SetRecording(nullptr);
  program.f_circel = nullptr;
  program.F_graf = nullptr;
  program.f_valores = nullptr;
  return out;
}

int RunExport(const CommandLine& options) {
  const QString path = QString::fromLocal8Bit(options.export_path.c_str());
  const bool svg = path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
  // Nothing is drawn for a path that cannot be written.
  const QFileInfo target(path);
  if (target.isDir()) {
    Fail(QStringLiteral("não foi possível gravar «%1»: é uma pasta").arg(path));
    return kUsageError;
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    Fail(QStringLiteral("não foi possível gravar «%1»: %2").arg(path, file.errorString()));
    return kUsageError;
  }
  const ExportedFigure figure = RenderFigure(options);
  bool written = false;
  if (svg)
    written = file.write(figure.svg) == figure.svg.size();
  else
    written = figure.image.save(&file, "PNG");
  if (!written || !file.commit()) {
    file.cancelWriting();
    Fail(QStringLiteral("não foi possível gravar «%1»: %2").arg(path, file.errorString()));
    return kUsageError;
  }
  return 0;
}
