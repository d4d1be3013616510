/*
 * Swaps the translators Qt consults whenever a language is chosen. One static record owns those
 * installed and remembers the language; InstallLanguage empties it first, then fills it from the
 * program's catalogue in the resources and Qt's own catalogue on disk. When the program's
 * catalogue does not load, it falls back to pt_PT and a built-in table of button texts.
 */
#include "ui/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>
#include <memory>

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
  // No file is loaded into this translator, so the base class would call it empty and Qt would
  // send no language change event on installing it.
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char* disambiguation,
                    int n) const override {
    Q_UNUSED(disambiguation);
    Q_UNUSED(n);
    if (!context || !source || qstrcmp(context, "QPlatformTheme") != 0) return {};
    for (const ButtonText& b : kPortugueseButtons)
      if (qstrcmp(source, b.source) == 0) return QString::fromUtf8(b.text);
    // A null string sends Qt on to the next translator; an empty but non-null one would count as
    // the translation.
    return {};
  }
};

struct Installed {
  QString language;
  std::unique_ptr<QTranslator> qt;
  std::unique_ptr<QTranslator> program;
  std::unique_ptr<QTranslator> buttons;
};

Installed& Current() {
  static Installed installed;
  return installed;
}

void Remove(std::unique_ptr<QTranslator>& translator) {
  if (translator) QCoreApplication::removeTranslator(translator.get());
  translator.reset();
}

}  // namespace

bool InstallLanguage(const QString& language) {
  Installed& now = Current();
  Remove(now.buttons);
  Remove(now.program);
  Remove(now.qt);
  now.language.clear();

  // Loaded before Qt's catalogue because the outcome picks that one's language: if "fr" does not
  // load, pt_PT and the button table are used and the result is false.
  auto program = std::make_unique<QTranslator>();
  const bool translated =
      !language.isEmpty() &&
      program->load(QStringLiteral(":/translations/orbela_%1.qm").arg(language));
  // Qt's own catalogue of the language shown: qtbase_ for Qt 6, qt_ (older,
  // fewer texts) else.
  const QString qt_language = translated ? language : QStringLiteral("pt_PT");
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  auto qt = std::make_unique<QTranslator>();
  if (qt->load(QStringLiteral("qtbase_") + qt_language, folder) ||
      qt->load(QStringLiteral("qt_") + qt_language, folder)) {
    QCoreApplication::installTranslator(qt.get());
    now.qt = std::move(qt);
  }
  if (translated) {
    QCoreApplication::installTranslator(program.get());
    now.program = std::move(program);
    now.language = language;
  } else {
    // Installed last, so it is asked first.
    now.buttons = std::make_unique<ButtonTranslator>();
    QCoreApplication::installTranslator(now.buttons.get());
  }
  // Empty asks for Portuguese, so it succeeds although no program catalogue was loaded.
  return translated || language.isEmpty();
}

QString InstalledLanguage() {
  return Current().language;
}
