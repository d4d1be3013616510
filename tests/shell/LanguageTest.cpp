/*
 * Checks which language the program picks from the environment and what its texts, help document
 * and introduction picture become under it. TextsOfTheProgram() builds the forms and messages anew
 * and returns their texts in a map keyed by place, so a language has to be installed before it is
 * called. The table tests look up single keys in that map, while others compare whole maps taken
 * under two languages. The installed language is state shared by the whole process, so init() and
 * cleanup() put the program's own Portuguese back around each test. The picture tests render the
 * introduction's SVG and compare pixels.
 */
#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMap>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTest>
#include <QTextBrowser>
#include <QXmlStreamReader>

#include "core/Redraw.h"
#include "shell/Authors.h"
#include "shell/ConfirmDialog.h"
#include "shell/IntroWindow.h"
#include "shell/Tutorial.h"
#include "support/ProgramFixture.h"
#include "ui/AboutForm.h"
#include "ui/CommandBar.h"
#include "ui/HelpViewer.h"
#include "ui/IntroForm.h"
#include "ui/Language.h"
#include "ui/Translations.h"
#include "views/AccessibleText.h"
#include "views/CircleView.h"
#include "views/GraphView.h"
#include "views/ValuesView.h"

namespace {

// Every text the user meets, by where it is shown: menu items, hints, view
// captions, the quit confirmation, the messages and Qt's own buttons.
QMap<QString, QString> TextsOfTheProgram() {
  // The fixture and the forms below are made on each call, so the texts are those of the language
  // installed at that moment. The keys are the contract with the tables further down: renaming one
  // here means renaming its rows there.
  QMap<QString, QString> texts;
  ProgramFixture f;
  for (QAction* a : f.frame->findChildren<QAction*>()) {
    // The object name becomes part of the key. Actions without one would all fall on the key "menu
    // " and overwrite each other, and separators or actions without text have nothing to compare.
    if (a->objectName().isEmpty() || a->isSeparator() || a->text().isEmpty()) continue;
    texts.insert(QStringLiteral("menu ") + a->objectName(), a->text());
  }
  // Emitting MouseMoved stands in for a pointer passing over the button, and the hint then appears
  // in the panel's caption. The caption must be read before the next round, because all the
  // buttons write to the same panel.
  for (int n = 1; n <= 11; ++n) {
    emit f.frame->Button(n)->MouseMoved();
    texts.insert(QStringLiteral("hint Command3D%1").arg(n), f.frame->Panel3D1().Caption());
    texts.insert(QStringLiteral("button name Command3D%1").arg(n),
                 f.frame->Button(n)->accessibleName());
  }
  // The circle view writes its hint to that same panel, so this call too has to come directly
  // before the caption is read.
  f.program.f_circel->Form_MouseMove(0, 0, 0, 0);
  texts.insert(QStringLiteral("hint circle view"), f.frame->Panel3D1().Caption());
  texts.insert(QStringLiteral("view f_circel"), f.program.f_circel->windowTitle());
  texts.insert(QStringLiteral("view F_graf"), f.program.F_graf->windowTitle());
  texts.insert(QStringLiteral("view f_valores"), f.program.f_valores->windowTitle());
  // What a screen reader says of the circle and the graph.
  const State shown = f.program.state;
  // The copy taken above allows the state to be changed freely from here on. Only the sine is
  // switched on, which gives "Angle 0 degrees; functions: sine" in English.
  f.program.state.ShowSin = true;
  texts.insert(QStringLiteral("accessible figure"), AngleAndFunctionsText(f.program.state));
  // And of the values, at angles whose readings have every kind of word:
  // formulas, the reduced angle, the reduction's messages, infinity.
  f.program.state.CurrentAngle = 120;
  // ShowSin is still on from the step before, so the 120 degree texts hold both sine and cosine.
  // QuadrantMode adds the reduced angle: 120 lies in the second quadrant, and 180 - 120 gives the
  // 60 degrees the rows expect.
  f.program.state.ShowCos = true;
  f.program.state.QuadrantMode = true;
  texts.insert(QStringLiteral("accessible figure 120"), AngleAndFunctionsText(f.program.state));
  texts.insert(QStringLiteral("accessible values 120"), ValuesRowsText(f.program.state));
  f.program.state.CurrentAngle = -90;
  // From here only the tangent is shown, but QuadrantMode stays on. That is why the next three
  // angles each bring out a different message: -90 is a multiple of π over 2, 30 is already in the
  // first quadrant, and -120 is negative and so is not reduced.
  f.program.state.ShowSin = f.program.state.ShowCos = false;
  f.program.state.ShowTan = true;
  texts.insert(QStringLiteral("accessible values -90"), ValuesRowsText(f.program.state));
  f.program.state.CurrentAngle = 30;
  texts.insert(QStringLiteral("accessible values 30"), ValuesRowsText(f.program.state));
  f.program.state.CurrentAngle = -120;
  texts.insert(QStringLiteral("accessible values -120"), ValuesRowsText(f.program.state));
  // Puts back the angle, the functions and the mode as they were, so that the texts gathered after
  // this do not depend on the angles tried above.
  f.program.state = shown;

  // The dialog is only constructed, never run, so nothing waits for an answer. Its label is found
  // by object name, which makes that name something this test relies on.
  ConfirmDialog confirm(f.program, f.frame.get());
  texts.insert(QStringLiteral("confirm title"), confirm.windowTitle());
  texts.insert(QStringLiteral("confirm Command1"), confirm.Command1().text());
  texts.insert(QStringLiteral("confirm Command2"), confirm.Command2().text());
  texts.insert(QStringLiteral("confirm Label1"), confirm.findChild<QLabel*>("Label1")->text());

  // The text is passed through TrMessage() at the moment of the call, so the entry holds the
  // translation for the language then installed. The result is read as UTF-8, which the accented
  // letters need.
  const auto message = [&](const char* where, const std::string& text) {
    texts.insert(QStringLiteral("message ") + QLatin1String(where),
                 QString::fromStdString(TrMessage(text)));
  };
  message("out of range", kOutOfRangeMessage);
  message("new angle title", kNewAngleTitle);
  message("new angle prompt", NewAnglePrompt());
  message("small display", kSmallDisplayMessage);
  message("author 1", AuthorMessage(1));
  // The sentence already contains its number when it reaches TrMessage(), so the translation has
  // to carry that number over. 45 is a right answer because sine and cosine are equal there, and
  // -30 is a wrong one.
  message("lesson right", LessonVerdict(45));
  message("lesson wrong", LessonVerdict(-30));
  message("lesson declined", LessonDeclined());
  // These three values test how numbers are written inside a message: a decimal fraction, a large
  // exponent and a small one. Under pt_BR 44.9 becomes "44,9" and 1.5e-7 becomes "1,5E-07", while
  // English writes "1.5E-07".
  message("lesson 44.9", LessonVerdict(44.9));
  message("lesson 1e30", LessonVerdict(1e30));
  message("lesson 1.5e-7", LessonVerdict(1.5e-7));

  AboutForm about;
  texts.insert(QStringLiteral("about Label2"), about.findChild<QLabel*>("Label2")->text());
  // The texts the introduction's picture draws, one line each.
  QStringList drawn;
  // The document is read as plain XML rather than rendered, which gives the words themselves
  // instead of their pixels.
  QXmlStreamReader svg(IntroForm::PictureDocument());
  while (!svg.atEnd()) {
    // Each pass moves the reader one token forward, and only the opening of a text element goes
    // further. The loop also ends on malformed XML, since atEnd() becomes true after an error.
    if (svg.readNext() != QXmlStreamReader::StartElement || svg.name() != QLatin1String("text"))
      continue;
    // This reads up to the closing tag. A child element inside the text would count as an error
    // here and end the loop.
    const QString text = svg.readElementText().trimmed();
    // Texts of a single character are left out, so the entry holds only the longer lines, joined
    // by carriage returns.
    if (text.size() > 1) drawn << text;
  }
  // A parse error takes the place of the texts, so a failed comparison shows the reason instead of
  // an incomplete list.
  texts.insert(QStringLiteral("intro picture"),
               svg.hasError() ? svg.errorString() : drawn.join(QLatin1Char('\r')));

  // The help viewer, with the document of the language.
  FakePlatform help_platform;
  HelpViewer::Open(help_platform, nullptr, QStringLiteral("talmor.hlp"));
  // If no viewer is open the help keys are simply absent, and the row that asks for one fails on
  // its containment check.
  if (HelpViewer* viewer = HelpViewer::Current()) {
    texts.insert(QStringLiteral("help title"), viewer->windowTitle());
    for (const char* name : {"recuar", "avancar", "indice", "fechar", "anterior", "seguinte"})
      texts.insert(QStringLiteral("help button ") + QLatin1String(name),
                   viewer->findChild<QPushButton*>(name)->text());
    // The first 200 characters are enough to tell which language's document was loaded, without
    // holding the whole help text in the map.
    texts.insert(QStringLiteral("help document"), viewer->Browser().toPlainText().left(200));
    viewer->close();
    // No event loop runs between two calls of this function, so a deletion put off with
    // deleteLater() would stay pending. Sending those events now completes it before the next call
    // opens a viewer in another language.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The box is never shown. It exists so that Qt creates its standard buttons, whose labels come
  // from Qt and not from the program's own texts.
  QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
  texts.insert(QStringLiteral("Qt button Yes"), box.button(QMessageBox::Yes)->text());
  texts.insert(QStringLiteral("Qt button No"), box.button(QMessageBox::No)->text());
  return texts;
}

// The same word in both languages, or no word at all.
bool SameInEnglish(const QString& text) {
  // The names are compared without surrounding spaces, since captions here may be padded, as in "
  // Graph ". "OK" has to match exactly.
  return text.trimmed() == QLatin1String("Tutorial") || text.trimmed() == QLatin1String("Orbela") ||
         text == QLatin1String("OK");
}

}  // namespace

class LanguageTest : public QObject {
  Q_OBJECT

 private slots:
  // QtTest calls this before each test function and before each row of a table. An empty name
  // means the program's own Portuguese, which is the starting point the tests take for granted.
  void init() { InstallLanguage(QString()); }
  // This runs after a failed check as well, when the test function has returned early, so a
  // language left installed does not reach the next test.
  void cleanup() { InstallLanguage(QString()); }

  // The columns follow the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG and then the expected result,
  // and each row must supply its values in that order. An empty result stands for the program's
  // own texts.
  void languageFollowsTheDesktop_data() {
    QTest::addColumn<QString>("language_list");
    QTest::addColumn<QString>("lc_all");
    QTest::addColumn<QString>("lc_messages");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << ""
                             << ""
                             << ""
                             << "en_US.UTF-8"
                             << "en";
    QTest::newRow("British English") << ""
                                     << ""
                                     << ""
                                     << "en_GB"
                                     << "en";
    QTest::newRow("Brazilian Portuguese") << ""
                                          << ""
                                          << ""
                                          << "pt_BR.UTF-8"
                                          << "pt_BR";
    // Portugal's Portuguese gives the empty name and not pt_BR: the program's own texts already
    // serve it, and only an explicit pt_BR selects the Brazilian ones.
    QTest::newRow("Portuguese of Portugal") << ""
                                            << ""
                                            << ""
                                            << "pt_PT.UTF-8"
                                            << "";
    QTest::newRow("Portuguese") << ""
                                << ""
                                << ""
                                << "pt"
                                << "";
    QTest::newRow("C") << ""
                       << ""
                       << ""
                       << "C"
                       << "";
    QTest::newRow("C.UTF-8") << ""
                             << ""
                             << ""
                             << "C.UTF-8"
                             << "";
    QTest::newRow("POSIX") << ""
                           << ""
                           << ""
                           << "POSIX"
                           << "";
    QTest::newRow("unset") << ""
                           << ""
                           << ""
                           << ""
                           << "";
    // A language without texts ends in the program's own Portuguese, not in English.
    QTest::newRow("no translation") << ""
                                    << ""
                                    << ""
                                    << "de_DE.UTF-8"
                                    << "";
    QTest::newRow("LC_ALL before LANG") << ""
                                        << "en_US.UTF-8"
                                        << ""
                                        << "pt_PT.UTF-8"
                                        << "en";
    // LC_ALL decides even when it is C, so the English in LANG is not reached.
    QTest::newRow("LC_ALL=C before LANG") << ""
                                          << "C"
                                          << ""
                                          << "en_US.UTF-8"
                                          << "";
    QTest::newRow("LC_MESSAGES before LANG") << ""
                                             << ""
                                             << "pt_BR.UTF-8"
                                             << "en_US.UTF-8"
                                             << "pt_BR";
    // LANGUAGE is a list separated by colons, in order of preference. Its first usable entry wins
    // over LANG.
    QTest::newRow("LANGUAGE first") << "pt_BR:en"
                                    << ""
                                    << ""
                                    << "en_US.UTF-8"
                                    << "pt_BR";
    // German is passed over and the search goes on to English. It does not fall back to LANG,
    // which would have given the empty name.
    QTest::newRow("LANGUAGE skips a language without texts") << "de:en"
                                                             << ""
                                                             << ""
                                                             << "pt_PT.UTF-8"
                                                             << "en";
    // Portuguese counts as found although it installs nothing, so the search stops there. Treating
    // the empty result as "no match" would wrongly move on to English.
    QTest::newRow("LANGUAGE with Portuguese first") << "pt_PT:en"
                                                    << ""
                                                    << ""
                                                    << "en_US.UTF-8"
                                                    << "";
    // LANGUAGE has effect only when the locale itself names a language. Under C, and in the next
    // row with nothing set, it is ignored.
    QTest::newRow("LANGUAGE ignored under C") << "en"
                                              << ""
                                              << ""
                                              << "C"
                                              << "";
    QTest::newRow("LANGUAGE ignored unset") << "en"
                                            << ""
                                            << ""
                                            << ""
                                            << "";
  }

  void languageFollowsTheDesktop() {
    QMap<QString, QString> env;
    QFETCH(QString, language_list);
    QFETCH(QString, lc_all);
    QFETCH(QString, lc_messages);
    QFETCH(QString, lang);
    QFETCH(QString, language);
    env["LANGUAGE"] = language_list;
    env["LC_ALL"] = lc_all;
    env["LC_MESSAGES"] = lc_messages;
    env["LANG"] = lang;
    // The variables are looked up through a function, so the test supplies them from a map and
    // neither reads nor changes the environment of the process.
    QCOMPARE(LanguageFor([&](const char* name) { return env.value(QLatin1String(name)); }),
             language);
  }

  // Each row names a language, a key of TextsOfTheProgram() and the exact text expected there.
  // Spaces, ampersands and line breaks count too.
  void textsInTheLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("text");
    const auto row = [](const char* lang, const char* where, const char* text) {
      // An empty language is printed as "pt", so that row names stay readable, as in "pt menu
      // demo". The expected text is decoded as UTF-8 because of its accents and the letters π and
      // α.
      QTest::addRow("%s %s", *lang ? lang : "pt", where)
          << QString::fromLatin1(lang) << QString::fromLatin1(where) << QString::fromUtf8(text);
    };
    // The program's own texts, with their spelling.
    row("", "menu min10", "Menus dez");
    // The comparison is exact, so these Portuguese rows must hold the letters just as the program
    // shows them. Tidying the spelling here alone would make the row fail.
    row("", "menu demo", "Demostrção");
    row("", "menu vis", "&Vísivel");
    row("", "menu angolo", "Ângulo =  0");
    row("", "hint Command3D9", " Informacao");
    row("", "view F_graf", "  Grafico ");
    row("", "confirm Command2", "Confirmar");
    row("", "help title", "Ajuda do Orbela");
    row("", "accessible figure", "Ângulo 0 graus; funções: seno");
    row("", "accessible values 120",
        "ângulo de 120 graus, 0.66666666 π radianos\r2π sobre 3 radianos\r"
        "seno de 120 graus igual a 0.8660254\r"
        "segundo quadrante: seno de α igual a seno de 180 graus menos α\r"
        "coseno de 120 graus igual a menos 0.5\r"
        "segundo quadrante: coseno de α igual a menos coseno de 180 graus menos α\r"
        "180 graus menos α igual a 60 graus");
    row("", "help button seguinte", "&Seguinte");
    row("", "Qt button Yes", "&Sim");
    row("", "Qt button No", "&Não");
    row("", "message out of range", "O valor escolhido esta fora dos limites do programma.");
    row("", "message lesson right",
        "Correcto. O valor  45 prertence \rau dominio de {sin(x) = cos(x)}. Todos os valores "
        "visiveis\rno grafico que pertencem a edte dominio sao");
    row("", "message lesson 1e30",
        "Nao esta correcto. O valor 1E+30 nao prertence \rau dominio de {sin(x) = cos(x)}. "
        "Todos os valores visiveis\rno grafico que pertencem a edte dominio sao");
    // 44.9 lies only a tenth of a degree from the solution 45 and still has to be refused.
    row("", "message lesson 44.9",
        "Nao esta correcto. O valor 44.9 nao prertence \rau dominio de {sin(x) = cos(x)}. "
        "Todos os valores visiveis\rno grafico que pertencem a edte dominio sao");
    row("", "about Label2", "e");
    row("", "intro picture", "V 2.0\rPrograma educativo\rEquipa Orbela");
    row("en", "menu min10", "Minus 10°");
    row("en", "menu mais90", "Plus 90°");
    row("en", "menu pa180", "Set to 180°");
    row("en", "hint Command3D7", " Set to 180°");
    row("en", "menu sh_gra", "Graph");
    row("en", "menu demo", "Demonstration");
    row("en", "menu vis", "&View");
    row("en", "menu angolo", "Angle =  0");
    row("en", "hint Command3D9", " About");
    row("en", "hint circle view", " Change the angle");
    row("en", "view F_graf", "  Graph ");
    row("en", "confirm Command1", "Cancel");
    row("en", "confirm Label1", "Do you really want to quit?");
    row("en", "message out of range", "The angle must be between -360 and 360.");
    row("en", "message lesson wrong",
        "That is not correct. The value -30 does not belong \rto the solution set of {sin(x) = "
        "cos(x)}. All the values visible\ron the graph that belong to this set are where the "
        "two curves cross.");
    row("en", "message lesson 1e30",
        "That is not correct. The value 1E+30 does not belong \rto the solution set of {sin(x) "
        "= cos(x)}. All the values visible\ron the graph that belong to this set are where the "
        "two curves cross.");
    row("en", "message lesson 1.5e-7",
        "That is not correct. The value 1.5E-07 does not belong \rto the solution set of "
        "{sin(x) = cos(x)}. All the values visible\ron the graph that belong to this set are "
        "where the two curves cross.");
    row("en", "message lesson declined",
        "The value asked for was a value in the\rsolution set of {sin(x) = cos(x)}. All the "
        "values visible\ron the graph that belong to this set are where the two curves cross.");
    row("en", "about Label2", "and");
    row("en", "intro picture", "V 2.0\rEducational program\rThe Orbela team");
    row("en", "Qt button Yes", "&Yes");
    row("en", "help title", "Orbela Help");
    row("en", "accessible figure", "Angle 0 degrees; functions: sine");
    // The reduced angle appears because QuadrantMode is on: 180 - 120 = 60.
    row("en", "accessible figure 120",
        "Angle 120 degrees; functions: sine, cosine; in the first quadrant: 60 degrees");
    row("en", "accessible values 120",
        "angle of 120 degrees, 0.66666666 π radians\r2π over 3 radians\r"
        "sine of 120 degrees equals 0.8660254\r"
        "second quadrant: sine of α equals sine of 180 degrees minus α\r"
        "cosine of 120 degrees equals minus 0.5\r"
        "second quadrant: cosine of α equals minus cosine of 180 degrees minus α\r"
        "180 degrees minus α equals 60 degrees");
    // -90 / 180 gives minus 0.5 π. The tangent has no value at this angle, and the text has to say
    // infinity instead of giving a number.
    row("en", "accessible values -90",
        "angle of minus 90 degrees, minus 0.5 π radians\rminus π over 2 radians\r"
        "A multiple of π over 2\rtangent of minus 90 degrees equals infinity");
    // The two figures end differently. 30 / 180 is 0.1666666..., expected as 0.16666666 without
    // rounding up, while the tangent 0.577350269... is expected rounded, as 0.57735027.
    row("en", "accessible values 30",
        "angle of 30 degrees, 0.16666666 π radians\rπ over 6 radians\r"
        "Already in the first quadrant\rtangent of 30 degrees equals 0.57735027");
    // The multiple of π goes to the next lower figure at eight places: -0.6666666... becomes minus
    // 0.66666667, whereas +120 degrees gives 0.66666666. A change to the rounding would show up in
    // one of these rows.
    row("en", "accessible values -120",
        "angle of minus 120 degrees, minus 0.66666667 π radians\rminus 2π over 3 radians\r"
        "Reduction only for positive values\rtangent of minus 120 degrees equals 1.73205081");
    row("en", "help button recuar", "&Back");
    row("pt_BR", "help button seguinte", "Pró&xima");
    row("pt_BR", "menu min10", "Menos dez");
    row("pt_BR", "menu demo", "Demonstração");
    row("pt_BR", "menu ch_cos", "&Cosseno");
    row("pt_BR", "menu about", "Sobre o Orbela");
    row("pt_BR", "hint Command3D9", " Informação");
    row("pt_BR", "view F_graf", "  Gráfico ");
    row("pt_BR", "confirm Label1", "Tem certeza de que quer sair?");
    row("pt_BR", "message lesson right",
        "Correto. O valor 45 pertence \rao conjunto solução de {sen(x) = cos(x)}. Todos os "
        "valores visíveis\rno gráfico que pertencem a este conjunto são os pontos em que as "
        "curvas se cruzam.");
    row("pt_BR", "message lesson 44.9",
        "Não está correto. O valor 44,9 não pertence \rao conjunto solução de {sen(x) = "
        "cos(x)}. Todos os valores visíveis\rno gráfico que pertencem a este conjunto são os "
        "pontos em que as curvas se cruzam.");
    row("pt_BR", "message lesson 1.5e-7",
        "Não está correto. O valor 1,5E-07 não pertence \rao conjunto solução de {sen(x) = "
        "cos(x)}. Todos os valores visíveis\rno gráfico que pertencem a este conjunto são os "
        "pontos em que as curvas se cruzam.");
    row("pt_BR", "menu vis", "&Exibir");
    row("pt_BR", "help button avancar", "Avança&r");
    row("pt_BR", "about Label2", "e");
    row("pt_BR", "intro picture", "V 2.0\rPrograma educativo\rEquipe Orbela");
    row("pt_BR", "Qt button Yes", "&Sim");
    row("pt_BR", "Qt button No", "&Não");
    row("pt_BR", "accessible figure 120",
        "Ângulo 120 graus; funções: seno, cosseno; no primeiro quadrante: 60 graus");
    // The readings keep the decimal point under pt_BR, as in 0.8660254, although the lesson
    // messages in the same language use a comma.
    row("pt_BR", "accessible values 120",
        "ângulo de 120 graus, 0.66666666 π radianos\r2π sobre 3 radianos\r"
        "seno de 120 graus igual a 0.8660254\r"
        "segundo quadrante: seno de α igual a seno de 180 graus menos α\r"
        "cosseno de 120 graus igual a menos 0.5\r"
        "segundo quadrante: cosseno de α igual a menos cosseno de 180 graus menos α\r"
        "180 graus menos α igual a 60 graus");
    row("pt_BR", "accessible values -90",
        "ângulo de menos 90 graus, menos 0.5 π radianos\rmenos π sobre 2 radianos\r"
        "Um múltiplo de π sobre 2\rtangente de menos 90 graus igual a infinito");
  }

  void textsInTheLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, where);
    QFETCH(QString, text);
    // Installing has to come before the texts are gathered. It must also succeed for the empty
    // name, since the Portuguese rows pass through here too.
    QVERIFY(InstallLanguage(language));
    QCOMPARE(InstalledLanguage(), language);
    const QMap<QString, QString> texts = TextsOfTheProgram();
    // value() returns an empty string for an unknown key, so a mistyped key is reported here by
    // name instead of looking like an empty text.
    QVERIFY2(texts.contains(where), qPrintable(where));
    // Line breaks may arrive as either character, so both sides are brought to the carriage return
    // that the table uses.
    QCOMPARE(texts.value(where).replace(QChar('\n'), QChar('\r')), text);
  }

  // Under English every text has changed from the Portuguese one, but for
  // the names that are the same in both (and "OK").
  void everyTextIsEnglish() {
    // init() has just restored Portuguese, so this first map needs no installation of its own.
    const QMap<QString, QString> portuguese = TextsOfTheProgram();
    QVERIFY(InstallLanguage(QStringLiteral("en")));
    const QMap<QString, QString> english = TextsOfTheProgram();
    // A QMap keeps its keys sorted, so the two lists can be compared directly. Equal keys also
    // ensure that each lookup in the loop below finds a real Portuguese text.
    QCOMPARE(english.keys(), portuguese.keys());
    // The unchanged texts are collected before the check, so one run names all of them and not
    // just the first.
    QStringList unchanged;
    for (auto it = english.cbegin(); it != english.cend(); ++it)
      if (it.value() == portuguese.value(it.key()) && !SameInEnglish(it.value()))
        unchanged << it.key() + QStringLiteral(": ") + it.value();
    QVERIFY2(unchanged.isEmpty(), qPrintable(unchanged.join(QLatin1Char('\n'))));
  }

  // Portuguese of Portugal, C, POSIX and an unset locale are the program as
  // it always was: no translator is installed, every text is the source.
  void portugueseIsTheProgramsOwn() {
    const QMap<QString, QString> before = TextsOfTheProgram();
    QVERIFY(InstallLanguage(QStringLiteral("pt_BR")));
    // Shows that the other language really altered something. Without this, the final comparison
    // would also pass if installing had no effect at all.
    QVERIFY(TextsOfTheProgram() != before);
    QVERIFY(InstallLanguage(QString()));
    QCOMPARE(InstalledLanguage(), QString());
    QCOMPARE(TextsOfTheProgram(), before);
  }

  void helpDocumentOfTheLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("document");
    QTest::newRow("Portuguese") << ""
                                << "talmor.html";
    QTest::newRow("English") << "en"
                             << "talmor_en.html";
    QTest::newRow("Brazilian Portuguese") << "pt_BR"
                                          << "talmor_pt_BR.html";
  }

  void helpDocumentOfTheLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, document);
    QVERIFY(InstallLanguage(language));
    // The name asked for is the same in each row, and only the language decides which document is
    // found. The directory is left out of the comparison because it depends on where the program
    // is built or installed.
    QCOMPARE(QFileInfo(HelpViewer::Locate(QStringLiteral("talmor.hlp"))).fileName(), document);
  }

  // The introduction's texts in another language stay in the room of the
  // Portuguese ones: the picture drawn outside the band of the two lines
  // is the Portuguese picture, pixel for pixel.
  void introTextsKeepToTheirPlace_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "en";
    QTest::newRow("Brazilian Portuguese") << "pt_BR";
  }
  void introTextsKeepToTheirPlace() {
    QFETCH(QString, language);
    const auto draw = [] {
      // The image is twice the picture's 300 x 200, which is where the factors of 2 in the
      // rectangle further down come from. The fill is needed because a new QImage has undefined
      // contents.
      QImage image(600, 400, QImage::Format_RGB32);
      image.fill(Qt::white);
      QSvgRenderer picture(IntroForm::PictureDocument());
      QPainter painter(&image);
      picture.render(&painter, QRectF(image.rect()));
      return image;
    };
    const QImage portuguese = draw();
    QVERIFY(InstallLanguage(language));
    const QImage translated = draw();
    // If both pictures were equal, the search below would find no difference and the test would
    // pass without having checked anything.
    QVERIFY(translated != portuguese);
    // The room of the lines, in the picture's 300 x 200: right of the circle
    // (which ends at x 120), inside the inner panel (which ends at x 290),
    // between the waves and the panel's bottom edge.
    const QRect room(2 * 124, 2 * 100, 2 * 166, 2 * 62);
    // The room above covers x 248 to 579 and y 200 to 323 in image pixels. This rectangle starts
    // empty and grows to enclose each differing pixel beyond the room, so it stays empty exactly
    // when there is none.
    QRect outside;
    for (int y = 0; y < portuguese.height(); ++y)
      for (int x = 0; x < portuguese.width(); ++x)
        if (!room.contains(x, y) && portuguese.pixel(x, y) != translated.pixel(x, y))
          outside |= QRect(x, y, 1, 1);
    // The reported position and size are in pixels of the doubled image; halve them to find the
    // place in the picture.
    QVERIFY2(outside.isEmpty(), qPrintable(QStringLiteral("drawn outside the room at %1,%2 %3x%4")
                                               .arg(outside.x())
                                               .arg(outside.y())
                                               .arg(outside.width())
                                               .arg(outside.height())));
  }

  // The introduction window shows the picture of the installed language.
  void introductionShowsThePictureOfTheLanguage() {
    QVERIFY(InstallLanguage(QStringLiteral("en")));
    IntroForm intro;
    intro.SetWindowState(0);
    // grab() renders the window into a pixmap without needing it on the screen. The format is
    // converted to that of the expected image, so that the comparison is about pixels alone.
    const QImage shown = intro.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(!shown.isNull());
    QImage expected(shown.size(), QImage::Format_RGB32);
    // This grey shows wherever the picture leaves its background unpainted, so it has to equal the
    // background of the window.
    expected.fill(QColor(192, 192, 192));
    QSvgRenderer picture(IntroForm::PictureDocument());
    QPainter painter(&expected);
    picture.render(&painter, QRectF(expected.rect()));
    // Painting has to be finished before the image is compared.
    painter.end();
    QCOMPARE(shown, expected);
    QVERIFY(InstallLanguage(QString()));
    // A window made under Portuguese has to look different, which shows that the match above
    // depended on the language.
    QVERIFY(IntroForm().grab().toImage().convertToFormat(QImage::Format_RGB32) != shown);
  }

  void unknownLanguageKeepsPortuguese() {
    // A refused name must leave the language as it was. init() has set the program's own, so the
    // installed name stays empty and the texts stay Portuguese.
    QVERIFY(!InstallLanguage(QStringLiteral("xx")));
    QCOMPARE(InstalledLanguage(), QString());
    QCOMPARE(TextsOfTheProgram().value("menu min10"), QString("Menus dez"));
  }
};

// The macro creates the application object that the widgets above require. The generated file is
// included after it because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(LanguageTest)
#include "LanguageTest.moc"
