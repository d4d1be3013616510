// Renders the program offscreen at 1280 x 800 in two typical states and saves
// the pictures that the README and the metainfo show:
//   orbela-30.png             30° with sine, cosine and tangent
//   orbela-120-quadrante.png  120° reduced to the first quadrant, every function
//   orbela-120-projetor.png   the same in the projector palette (--high-contrast)
//   orbela-120-en.png, orbela-120-pt_BR.png   the same in English and Brazilian Portuguese
// Usage: orbela_screenshots <output folder>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTest>
#include <cstdio>

#include "support/ProgramFixture.h"
#include "ui/Language.h"
#include "ui/Translations.h"

namespace {

bool Shoot(const QString& path, int angle, std::initializer_list<const char*> items,
           const ViewPalette& palette = ViewPalette::Standard()) {
  ProgramFixture f(1280, 800, palette);
  for (const char* item : items)
    f.frame->Action(item)->trigger();
  f.program.state.CurrentAngle = static_cast<int16_t>(angle);
  f.program.UpdateAngle();
  // Let the views' throttled repaints run before grabbing.
  QTest::qWait(100);
  const QImage image = f.frame->grab().toImage();
  if (image.isNull() || !image.save(path, "PNG")) {
    std::fprintf(stderr, "não foi possível gravar %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s %dx%d\n", qPrintable(path), image.width(), image.height());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "uso: %s <pasta>\n", argv[0]);
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  if (!out.exists() && !QDir().mkpath(out.path())) {
    std::fprintf(stderr, "a pasta %s não existe\n", argv[1]);
    return 1;
  }
  const bool ok =
      Shoot(out.filePath("orbela-30.png"), 30, {"ch_sen", "ch_cos", "ch_tan"}) &&
      Shoot(out.filePath("orbela-120-quadrante.png"), 120,
            {"ch_sen", "ch_cos", "ch_tan", "ch_cotan", "ch_qua"}) &&
      Shoot(out.filePath("orbela-120-projetor.png"), 120,
            {"ch_sen", "ch_cos", "ch_tan", "ch_cotan", "ch_qua"}, ViewPalette::Projector());
  if (!ok) return 1;
  for (const char* language : {"en", "pt_BR"}) {
    const bool shot = InstallLanguage(QString::fromLatin1(language)) &&
                      Shoot(out.filePath(QStringLiteral("orbela-120-%1.png").arg(language)), 120,
                            {"ch_sen", "ch_cos", "ch_tan", "ch_cotan", "ch_qua"});
    InstallLanguage(QString());
    if (!shot) return 1;
  }
  return 0;
}
