// The help documents, one for each language, state what the program prints,
// in which colours, and where its commands are. Each printed value and colour
// is marked in the document: a <code data-valores="sen 60"> holds what the
// values view prints on that row at that angle in the document's language,
// a data-rgb="circulo grafico tg 255 0 255" says in which colour those
// windows show that function. A menu path ("View" → "Command bar") and each
// item of a menu's table name the program's menus in that language. Here
// every such statement is checked against the program itself, and the three
// documents have the same sections.

#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>
#include <map>

#include "core/ValuesText.h"
#include "support/Pixels.h"
#include "support/ProgramFixture.h"
#include "ui/GreekText.h"
#include "ui/HelpViewer.h"
#include "ui/Language.h"
#include "ui/Translations.h"
#include "views/CircleView.h"
#include "views/GraphView.h"
#include "views/ValuesView.h"
#include "views/ViewKeys.h"

namespace {

const std::map<QString, int> kFunctions = {
    {"sen", kSine}, {"cos", kCosine}, {"tg", kTangent}, {"cotg", kCotangent}};

QString Document() {
  QFile file(HelpViewer::Locate(QStringLiteral("talmor.hlp")));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

// The text of a code element as a reader sees it.
QString Plain(QString html) {
  html.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
  html.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
  html.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
  html.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
  return html;
}

// A printed line as the student reads it in the installed language: the
// symbol face's letters as Greek, the other runs translated.
QString Seen(const RowText& row) {
  QString text;
  for (size_t i = 0; i < row.size(); ++i) {
    const std::string run(row[i].text);
    text += row[i].symbol ? GreekText(row[i].text) : Tr(run.c_str());
  }
  return text;
}

// A caption as a reader names it: without its access key and outer blanks.
QString Named(QString caption) {
  return caption.remove(QLatin1Char('&')).trimmed();
}

// The items of each menu of the bar, by the menu's name, sub-menus' items
// included.
std::map<QString, QStringList> Menus(QMenuBar& bar) {
  std::map<QString, QStringList> menus;
  for (QAction* top : bar.actions()) {
    if (!top->menu()) continue;
    QStringList& items = menus[Named(top->text())];
    QList<QMenu*> open{top->menu()};
    while (!open.isEmpty()) {
      for (QAction* item : open.takeFirst()->actions()) {
        if (item->isSeparator()) continue;
        items << Named(item->text());
        if (item->menu()) open << item->menu();
      }
    }
  }
  return menus;
}

void AddDocuments() {
  QTest::addColumn<QString>("language");
  QTest::addColumn<QString>("decimal");
  QTest::newRow("Portuguese") << QString() << ".";
  QTest::newRow("English") << "en"
                           << ".";
  QTest::newRow("Brazilian Portuguese") << "pt_BR"
                                        << ",";
}

// The names of the document's sections, in order.
QStringList Sections(const QString& html) {
  static const QRegularExpression anchor(QStringLiteral("<a name=\"([^\"]+)\"></a>\\s*<h([23])"));
  QStringList names;
  for (auto it = anchor.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    names << m.captured(2) + QLatin1Char(' ') + m.captured(1);
  }
  return names;
}

}  // namespace

class HelpDocumentTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QFETCH(QString, language);
    QVERIFY(InstallLanguage(language));
  }
  void cleanup() { InstallLanguage(QString()); }

  void PrintedValuesAreWhatTheProgramPrints_data() { AddDocuments(); }
  void PrintedValuesAreWhatTheProgramPrints() {
    QFETCH(QString, decimal);
    const std::string decimal_point = decimal.toStdString();
    const QString html = Document();
    QVERIFY2(!html.isEmpty(), "the help document was not found");
    State state;
    InitState(state);
    static const QRegularExpression marked(
        QStringLiteral("<code data-valores=\"(\\w+) (-?\\d+)\">(.*?)</code>"),
        QRegularExpression::DotMatchesEverythingOption);
    int checked = 0;
    for (auto it = marked.globalMatch(html); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      const QString row_name = m.captured(1);
      const int angle = m.captured(2).toInt();
      const QString stated = Plain(m.captured(3));
      RowText row;
      if (row_name == "angulo")
        row = AngleRow(angle, decimal_point);
      else if (row_name == "fracao")
        row = FractionRow(angle);
      else if (kFunctions.count(row_name))
        row = FunctionRow(kFunctions.at(row_name), angle, state.Pi, decimal_point);
      else
        QFAIL(qPrintable("unknown row " + row_name));
      const QString printed = Seen(row).trimmed();
      // The whole line, or the value after its last "=".
      const QString value = printed.mid(printed.lastIndexOf('=') + 1).trimmed();
      QVERIFY2(stated == printed || stated == value,
               qPrintable(QString("%1 %2: the document says \"%3\", the program prints \"%4\"")
                              .arg(row_name)
                              .arg(angle)
                              .arg(stated, printed)));
      ++checked;
    }
    QVERIFY2(checked >= 10, "the document's printed values are no longer marked");
  }

  void ColoursAreTheProgramsColours_data() { AddDocuments(); }
  void ColoursAreTheProgramsColours() {
    const QString html = Document();
    QVERIFY2(!html.isEmpty(), "the help document was not found");
    ProgramFixture f;
    State& s = f.program.state;
    s.ShowSin = s.ShowCos = s.ShowTan = s.ShowCot = false;
    f.program.F_graf->Surface().Clear();
    f.program.F_graf->DrawFunctionCurves(kAllShown);
    s.CurrentAngle = 30;
    f.program.UpdateAngle();
    const std::map<QString, DrawWindow*> windows = {{"circulo", &f.program.f_circel->Surface()},
                                                    {"grafico", &f.program.F_graf->Surface()},
                                                    {"valores", &f.program.f_valores->Surface()}};
    static const QRegularExpression marked(
        QStringLiteral("data-rgb=\"([a-z ]+?) (sen|cos|tg|cotg) (\\d+) (\\d+) (\\d+)\""));
    int checked = 0;
    for (auto it = marked.globalMatch(html); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      const int function = kFunctions.at(m.captured(2));
      const Colour colour =
          qRgb(m.captured(3).toInt(), m.captured(4).toInt(), m.captured(5).toInt());
      for (const QString& name : m.captured(1).split(' ', Qt::SkipEmptyParts)) {
        QVERIFY2(windows.count(name), qPrintable("unknown window " + name));
        DrawWindow& window = *windows.at(name);
        const QString what =
            QString("%1, %2, RGB(%3, %4, %5)")
                .arg(name, m.captured(2), m.captured(3), m.captured(4), m.captured(5));
        QVERIFY2(CountColour(window.Image(), colour) == 0,
                 qPrintable(what + ": shown before the function is on"));
        ToggleFunction(f.program, function);
        f.program.UpdateAngle();
        QVERIFY2(CountColour(window.Image(), colour) >= 10,
                 qPrintable(what + ": the function is not shown in that colour"));
        ToggleFunction(f.program, function);
        f.program.UpdateAngle();
        ++checked;
      }
    }
    QVERIFY2(checked >= 12, "the document's colours are no longer marked");
  }

  void MenusAreTheProgramsMenus_data() { AddDocuments(); }
  void MenusAreTheProgramsMenus() {
    QString html = Document();
    QVERIFY2(!html.isEmpty(), "the help document was not found");
    html.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    ProgramFixture f;
    QMenuBar* bar = f.frame->findChild<QMenuBar*>();
    QVERIFY(bar);
    const std::map<QString, QStringList> menus = Menus(*bar);
    const auto check = [&](const QString& menu, const QString& item) {
      const auto found = menus.find(menu);
      QVERIFY2(found != menus.end(), qPrintable("the program has no menu \"" + menu + "\""));
      QVERIFY2(found->second.contains(item),
               qPrintable(QString("the menu \"%1\" has no item \"%2\", its items are: %3")
                              .arg(menu, item, found->second.join(", "))));
    };
    // "Menu" → "Item", where the text names a command.
    static const QRegularExpression path(QStringLiteral("\"([^\"<]+)\"\\s*→\\s*\"([^\"<]+)\""));
    int paths = 0;
    for (auto it = path.globalMatch(html); it.hasNext(); ++paths) {
      const QRegularExpressionMatch m = it.next();
      check(m.captured(1).simplified(), m.captured(2).simplified());
      if (QTest::currentTestFailed()) return;
    }
    QVERIFY2(paths >= 8, "the document names fewer menu paths than it should");
    // The table of each menu's section lists that menu's items.
    static const QRegularExpression table(
        QStringLiteral("<a name=\"menu-[a-z]+\"></a>\\s*<h3>[^\"<]*\"([^\"<]+)\"[^<]*</h3>"
                       "\\s*<table(.*?)</table>"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression first_cell(QStringLiteral("<tr><td>\"([^\"<]+)\"</td>"));
    int items = 0;
    for (auto it = table.globalMatch(html); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      for (auto cell = first_cell.globalMatch(m.captured(2)); cell.hasNext(); ++items) {
        check(m.captured(1).simplified(), cell.next().captured(1).simplified());
        if (QTest::currentTestFailed()) return;
      }
    }
    QVERIFY2(items >= 25, "the menus' tables list fewer items than the program has");
  }

  // Each translation has the sections of the Portuguese document, in its order.
  void SectionsOfThePortugueseDocument_data() { AddDocuments(); }
  void SectionsOfThePortugueseDocument() {
    const QString html = Document();
    QVERIFY2(!html.isEmpty(), "the help document was not found");
    const QStringList sections = Sections(html);
    InstallLanguage(QString());
    const QStringList portuguese = Sections(Document());
    QVERIFY2(portuguese.size() >= 20, "the Portuguese document's sections are not found");
    QCOMPARE(sections, portuguese);
  }
};

QTEST_MAIN(HelpDocumentTest)
#include "HelpDocumentTest.moc"
