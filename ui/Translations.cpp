#include "ui/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

namespace {

// The standard buttons' texts (Qt asks for them in the context
// "QPlatformTheme"), in European Portuguese.
struct ButtonText {
  const char* source;
  const char* text;
};
constexpr ButtonText kPortugueseButtons[] = {
    {"OK", "OK"},         {"Cancel", "Cancelar"},   {"&Yes", "&Sim"},
    {"&No", "&Não"},      {"Yes", "Sim"},           {"No", "Não"},
    {"Close", "Fechar"},  {"Help", "Ajuda"},        {"Apply", "Aplicar"},
    {"Abort", "Abortar"}, {"Retry", "Repetir"},     {"Ignore", "Ignorar"},
    {"Save", "Guardar"},  {"Discard", "Descartar"},
};

class ButtonTranslator : public QTranslator {
 public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char* disambiguation,
                    int n) const override {
    Q_UNUSED(disambiguation);
    Q_UNUSED(n);
    if (!context || !source || qstrcmp(context, "QPlatformTheme") != 0) return {};
    for (const ButtonText& b : kPortugueseButtons)
      if (qstrcmp(source, b.source) == 0) return QString::fromUtf8(b.text);
    return {};
  }
};

// The language of the program's texts for the user's locale. Every text of
// the program is European Portuguese, whatever the locale.
QString UiLanguage() {
  return QStringLiteral("pt_PT");
}

}  // namespace

void InstallTranslations() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  const QString language = UiLanguage();
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // Qt's own catalogue: qtbase_ for Qt 6, qt_ (older, fewer texts) else.
  auto* qt = new QTranslator(app);
  if (qt->load(QStringLiteral("qtbase_") + language, folder) ||
      qt->load(QStringLiteral("qt_") + language, folder))
    QCoreApplication::installTranslator(qt);
  else
    delete qt;
  // Installed last, so it is asked first.
  if (language == QLatin1String("pt_PT"))
    QCoreApplication::installTranslator(new ButtonTranslator(app));
}
