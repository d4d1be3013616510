#include "ui/Language.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include "ui/Translations.h"

namespace {

// The shipped language a locale name asks for: "en_US.UTF-8" -> "en",
// "pt_BR" -> "pt_BR"; "pt_PT", "pt" -> "pt" (the source texts); others empty.
QString Match(QString name) {
  name = name.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
  if (name.isEmpty() || name == QLatin1String("C") || name == QLatin1String("POSIX")) return {};
  const QString lang = name.section(QLatin1Char('_'), 0, 0).toLower();
  const QString country = name.section(QLatin1Char('_'), 1, 1).toUpper();
  if (lang == QLatin1String("en")) return QStringLiteral("en");
  if (lang == QLatin1String("pt"))
    return country == QLatin1String("BR") ? QStringLiteral("pt_BR") : QStringLiteral("pt");
  return {};
}

}  // namespace

QString LanguageFor(const std::function<QString(const char*)>& variable) {
  // The locale of messages: the first of LC_ALL, LC_MESSAGES, LANG that is set.
  QString locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = variable(name);
    if (!locale.isEmpty()) break;
  }
  const QString base = locale.section(QLatin1Char('.'), 0, 0);
  if (base.isEmpty() || base == QLatin1String("C") || base == QLatin1String("POSIX")) return {};
  // LANGUAGE lists languages in order of preference; the first one that has
  // texts (ours or the source's) wins.
  for (const QString& wanted : variable("LANGUAGE").split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
    const QString m = Match(wanted);
    if (m == QLatin1String("pt")) return {};
    if (!m.isEmpty()) return m;
  }
  const QString m = Match(locale);
  return m == QLatin1String("pt") ? QString() : m;
}

QString DesktopLanguage() {
  return LanguageFor([](const char* name) { return QString::fromLocal8Bit(qgetenv(name)); });
}

void InstallTranslations() {
  if (!QCoreApplication::instance()) return;
  InstallLanguage(DesktopLanguage());
}

QString Tr(const char* source) {
  return QCoreApplication::translate(kTextContext, source);
}

namespace {

// The decimal sign of the numbers a translated message repeats.
struct MarkedText {
  const char* source;
  const char* comment;
};
constexpr MarkedText kMessageDecimalSign =
    QT_TRANSLATE_NOOP3("Orbela", ".", "the decimal sign of a number inside a message");

// A number of a message in the translation's form: without the blank that
// stands before a number that is not negative, with the language's decimal
// sign.
QString TranslatedNumber(QString number) {
  if (number.startsWith(QLatin1Char(' '))) number.remove(0, 1);
  const QString sign = QCoreApplication::translate(kTextContext, kMessageDecimalSign.source,
                                                   kMessageDecimalSign.comment);
  number.replace(QLatin1Char('.'), sign);
  return number;
}

}  // namespace

std::string TrMessage(const std::string& text) {
  if (InstalledLanguage().isEmpty()) return text;
  // Numbers as the program writes them (NumberToText): sign or blank, digits,
  // a decimal part, an exponent.
  static const QRegularExpression number(
      QStringLiteral("[ -]?[0-9]+(\\.[0-9]+)?([Ee][+-]?[0-9]+)?"));
  const QString whole = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  const QString translated = QCoreApplication::translate(kTextContext, text.c_str());
  if (translated != whole) return translated.toStdString();
  QStringList lines = whole.split(QLatin1Char('\r'));
  for (QString& line : lines) {
    const QByteArray utf8 = line.toUtf8();
    const QString t = QCoreApplication::translate(kTextContext, utf8.constData());
    if (t != line) {
      line = t;
      continue;
    }
    const QRegularExpressionMatch m = number.match(line);
    if (!m.hasMatch()) continue;
    QString pattern = line;
    pattern.replace(m.capturedStart(), m.capturedLength(), QStringLiteral("%1"));
    const QByteArray key = pattern.toUtf8();
    const QString tp = QCoreApplication::translate(kTextContext, key.constData());
    if (tp != pattern) line = tp.arg(TranslatedNumber(m.captured()));
  }
  return lines.join(QLatin1Char('\r')).toStdString();
}
