// The help document states what the program prints and in which colours.
// Each such statement is marked in the document: a <code data-valores="sen 60">
// holds what the values view prints on that row at that angle, a
// data-rgb="circulo grafico tg 255 0 255" says in which colour those windows
// show that function. Here every marked statement is checked against the
// program itself.

#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <map>

#include "core/ValuesText.h"
#include "support/Pixels.h"
#include "support/ProgramFixture.h"
#include "ui/HelpViewer.h"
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

// A printed line as the student reads it: the symbol face's letters as Greek.
QString Seen(const RowText& row) {
  QString text;
  for (size_t i = 0; i < row.size(); ++i) {
    const QString run = QString::fromUtf8(row[i].text.data(), static_cast<int>(row[i].text.size()));
    text += row[i].symbol ? GreekText(row[i].text) : run;
  }
  return text;
}

}  // namespace

class HelpDocumentTest : public QObject {
  Q_OBJECT

 private slots:
  void PrintedValuesAreWhatTheProgramPrints() {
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
        row = AngleRow(angle, ".");
      else if (row_name == "fracao")
        row = FractionRow(angle);
      else if (kFunctions.count(row_name))
        row = FunctionRow(kFunctions.at(row_name), angle, state.Pi, ".");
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
};

QTEST_MAIN(HelpDocumentTest)
#include "HelpDocumentTest.moc"
