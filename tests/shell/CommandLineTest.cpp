/*
 * Runs the built orbela binary as a child process and checks its exit status, both output streams
 * and the files it leaves. RunOrbela carries most tests; noDisplay starts its own process, because
 * it must set a display rather than remove one. Table-driven tests pair a slot ending in _data,
 * which fills the rows, with the slot that fetches them. Files go into a QTemporaryDir created
 * within the test, so rows do not see each other's output. The last two tests start no process:
 * they call ParseCommandLine with hand-made argument arrays and inspect the parsed options.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "shell/CommandLine.h"

// The program's command line, run as a user runs it: the built binary, its
// exit status, what it prints and what it leaves on disk.
namespace {

// The status stays -1 when the program fails to start, runs out of time or crashes, so such a run
// cannot pass a comparison with 0.
struct Run {
  int status = -1;
  QString out;
  QString err;
};

// Edits a copy of the test's own environment, so the child still inherits everything not removed
// here. An empty locale leaves the surrounding language settings in force.
Run RunOrbela(const QStringList& arguments, bool without_display = false,
              const QString& locale = QString()) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // QT_QPA_PLATFORM goes too: a value such as offscreen, set by whoever runs the tests, would give
  // the child a working platform and hide a need for a display.
  if (without_display) {
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
  }
  // LC_ALL outranks LANG and the single LC_ variables, but LANGUAGE can still override it when
  // messages are chosen, so it has to go for the given locale to decide.
  if (!locale.isEmpty()) {
    env.remove(QStringLiteral("LANGUAGE"));
    env.insert(QStringLiteral("LC_ALL"), locale);
  }
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(ORBELA_BIN), arguments);
  Run r;
  // After a minute the child is killed and waited for again, so that it is gone before the
  // QProcess is destroyed. The caller then gets status -1 and empty texts.
  if (!p.waitForFinished(60000)) {
    p.kill();
    p.waitForFinished();
    return r;
  }
  // exitCode() means something just after a normal exit, so a crash is mapped to -1. Both streams
  // are decoded as UTF-8, which the accents and «» in the expected messages depend on.
  r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  r.err = QString::fromUtf8(p.readAllStandardError());
  return r;
}

}  // namespace

class CommandLineTest : public QObject {
  Q_OBJECT

 private slots:
  // Both options must be answered without connecting to a display, which is why both runs remove
  // it.
  void helpAndVersionNeedNoDisplay() {
    const Run help = RunOrbela({QStringLiteral("--help")}, true);
    QCOMPARE(help.status, 0);
    QVERIFY2(help.out.startsWith(QStringLiteral("Utilização: orbela")), qPrintable(help.out));
    // The option's own name is the failure text, so a failing run tells which one the help leaves
    // out.
    for (const char* option : {"--help", "--version", "--rotate", "--speed", "--export", "--angle",
                               "--functions", "--quadrant", "--view", "--size"})
      QVERIFY2(help.out.contains(QLatin1String(option)), option);
    // Requested help belongs on stdout; an empty stderr tells it apart from the usage errors
    // below.
    QVERIFY(help.err.isEmpty());

    const Run version = RunOrbela({QStringLiteral("--version")}, true);
    QCOMPARE(version.status, 0);
    // Compared whole, newline included, so this line has to change together with the program's
    // version.
    QCOMPARE(version.out, QStringLiteral("orbela 2.0\n"));
  }

  // The temporary folder is not known while the table is built, so @ stands for it in arguments
  // and messages, and refused() puts in the real path. Each message is a fragment to be found in
  // stderr, so a row may give just its beginning.
  void refused_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    const QString svg = QStringLiteral("@/figura.svg");
    // 400 is a well-formed integer, so this row reaches the range check; abc in the next row fails
    // earlier, as a number.
    QTest::newRow("angle beyond a turn") << QStringList{"--export", svg, "--angle", "400"}
                                         << QStringLiteral("ângulo inválido: «400»");
    QTest::newRow("angle that is no number") << QStringList{"--export", svg, "--angle", "abc"}
                                             << QStringLiteral("ângulo inválido: «abc»");
    // The fraction must be refused, not cut down to 30. This row also takes the --name=value form
    // through the binary.
    QTest::newRow("angle with a fraction")
        << QStringList{"--export", svg, "--angle=30.5"} << QStringLiteral("ângulo inválido");
    // 0x0 has the right shape, width and height around an x, and is refused for its values; 800 in
    // the next row is refused for its shape.
    QTest::newRow("empty size") << QStringList{"--export", svg, "--size", "0x0"}
                                << QStringLiteral("tamanho inválido: «0x0»");
    QTest::newRow("size without height")
        << QStringList{"--export", svg, "--size", "800"} << QStringLiteral("tamanho inválido");
    // The message names both the file and its parent folder, so @ occurs in it twice and both must
    // be replaced.
    QTest::newRow("folder that does not exist")
        << QStringList{"--export", "@/nao-existe/figura.svg"}
        << QStringLiteral(
               "não foi possível gravar «@/nao-existe/figura.svg»: a pasta "
               "«@/nao-existe» não existe");
    // refused() creates pasta.svg as a folder beforehand. Its ending is a known extension, so the
    // refusal has to come from what is on disk and not from the name.
    QTest::newRow("a folder as the file")
        << QStringList{"--export", "@/pasta.svg"}
        << QStringLiteral("não foi possível gravar «@/pasta.svg»: é uma pasta");
    QTest::newRow("unknown extension")
        << QStringList{"--export", "@/figura.jpg"} << QStringLiteral("extensão desconhecida");
    QTest::newRow("no extension") << QStringList{"--export", "@/figura"}
                                  << QStringLiteral("extensão desconhecida");
    // One bad name refuses the whole list, although sin is valid, and the message quotes just the
    // bad one.
    QTest::newRow("unknown function") << QStringList{"--export", svg, "--functions", "sin,sec"}
                                      << QStringLiteral("função desconhecida: «sec»");
    QTest::newRow("unknown view") << QStringList{"--export", svg, "--view", "tudo"}
                                  << QStringLiteral("vista desconhecida: «tudo»");
    QTest::newRow("unknown option")
        << QStringList{"--rodar"} << QStringLiteral("opção desconhecida: --rodar");
    QTest::newRow("stray argument")
        << QStringList{"figura.svg"} << QStringLiteral("argumento inesperado: «figura.svg»");
    QTest::newRow("value missing at the end")
        << QStringList{"--export", svg, "--angle"} << QStringLiteral("precisa de um valor");
    QTest::newRow("value given to a switch")
        << QStringList{"--export", svg, "--quadrant=1"} << QStringLiteral("não leva valor");
    QTest::newRow("figure option without export")
        << QStringList{"--angle", "30"} << QStringLiteral("--angle só serve com --export");
    QTest::newRow("speed zero") << QStringList{"--speed", "0"}
                                << QStringLiteral("velocidade inválida: «0»");
    // 5000 is a valid integer, so it is the upper limit that refuses it, as the lower one refuses
    // 0 in the row before.
    QTest::newRow("speed beyond the timer")
        << QStringList{"--speed", "5000"} << QStringLiteral("velocidade inválida");
    QTest::newRow("speed that is no number")
        << QStringList{"--speed", "depressa"} << QStringLiteral("velocidade inválida");
    QTest::newRow("rotation with export")
        << QStringList{"--export", svg, "--rotate"}
        << QStringLiteral("a opção --rotate não serve com --export");
    // A bare -- ends the options, so --help after it must give a usage error in place of the help
    // text.
    QTest::newRow("after --, an option is an argument")
        << QStringList{"--", "--help"} << QStringLiteral("argumento inesperado: «--help»");
    // Words with a single dash may belong to the toolkit. One it does not know must be refused
    // here and not passed on; -name in the next row is known but lacks its value.
    QTest::newRow("single-dash word not the toolkit's")
        << QStringList{"-rodar"} << QStringLiteral("opção desconhecida: -rodar");
    QTest::newRow("toolkit option without its value")
        << QStringList{"-name"} << QStringLiteral("a opção -name precisa de um valor");
  }

  // Every bad command line gets its message on stderr, status 2, and nothing
  // is written; none of them needs a display.
  void refused() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Made for every row, though one row uses it as its target; the listing at the end counts on
    // finding it.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("pasta.svg")));
    for (QString& a : arguments)
      a.replace(QLatin1Char('@'), dir.path());
    message.replace(QLatin1Char('@'), dir.path());
    const Run r = RunOrbela(arguments, true);
    QCOMPARE(r.status, kUsageError);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    // A refusal must leave stdout empty, so that a caller reading it does not take an error for
    // output.
    QVERIFY(r.out.isEmpty());
    // The folder made above must be the sole entry. A stray figura.svg or a newly created
    // nao-existe would lengthen the list and fail the row.
    const QStringList left = QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    QCOMPARE(left, QStringList{QStringLiteral("pasta.svg")});
  }

  // A refused option gets its message and one line that points to --help,
  // not the whole usage; a refused export its message alone.
  void errorPointsToHelp() {
    // The whole of stderr is compared, so an extra line, such as the start of the usage text,
    // fails the test.
    const Run r = RunOrbela({QStringLiteral("--rodar")}, true);
    QCOMPARE(r.err, QStringLiteral("orbela: opção desconhecida: --rodar\n"
                                   "Experimente «orbela --help» para ver todas as opções.\n"));
    QTemporaryDir dir;
    // falta is not created, so the export is refused for its folder. The text must end with that
    // message, with no hint after it.
    const Run w = RunOrbela({"--export", dir.filePath("falta/f.svg")}, true);
    QVERIFY2(w.err.endsWith(QStringLiteral("não existe\n")), qPrintable(w.err));
    QVERIFY(!w.err.contains(QStringLiteral("--help")));
  }

  // --help, a refused option and a refused export in the user's language;
  // Portuguese for Portugal, C and an unset locale.
  void inTheUsersLanguage_data() {
    // In no_folder, @ stands for the missing folder. The pt_BR row differs from pt_PT in its words
    // (Uso, Tente) and in its straight quotes, so a fallback to the Portuguese of Portugal would
    // fail it. Qt Test decodes the plain literals as UTF-8 for the QString columns.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("usage");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("no_folder");
    QTest::newRow("pt_PT") << "pt_PT.UTF-8"
                           << "Utilização: orbela [OPÇÃO...]"
                           << "orbela: opção desconhecida: --rodar"
                           << "Experimente «orbela --help»"
                           << "a pasta «@» não existe";
    QTest::newRow("C") << "C"
                       << "Utilização: orbela [OPÇÃO...]"
                       << "orbela: opção desconhecida: --rodar"
                       << "Experimente «orbela --help»"
                       << "a pasta «@» não existe";
    QTest::newRow("en") << "en_US.UTF-8"
                        << "Usage: orbela [OPTION...]"
                        << "orbela: unknown option: --rodar"
                        << "Try \"orbela --help\""
                        << "the folder \"@\" does not exist";
    QTest::newRow("pt_BR") << "pt_BR.UTF-8"
                           << "Uso: orbela [OPÇÃO...]"
                           << "orbela: opção desconhecida: --rodar"
                           << "Tente \"orbela --help\""
                           << "a pasta \"@\" não existe";
  }
  void inTheUsersLanguage() {
    QFETCH(QString, locale);
    QFETCH(QString, usage);
    QFETCH(QString, error);
    QFETCH(QString, hint);
    QFETCH(QString, no_folder);
    const Run help = RunOrbela({QStringLiteral("--help")}, true, locale);
    QCOMPARE(help.status, 0);
    QVERIFY2(help.out.startsWith(usage), qPrintable(help.out));
    const Run bad = RunOrbela({QStringLiteral("--rodar")}, true, locale);
    // Joining error, newline and hint fixes their order and shows that the error takes exactly one
    // line; the rest of the hint line stays free.
    QVERIFY2(bad.err.startsWith(error + QLatin1Char('\n') + hint), qPrintable(bad.err));
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("falta"));
    const Run w = RunOrbela({"--export", folder + QStringLiteral("/f.png")}, true, locale);
    QCOMPARE(w.status, kUsageError);
    // Works on a copy, as replace() changes the string it is called on. In the en row the @
    // between the quotes becomes the full path of falta, so the message must carry the path as
    // well as the translated words.
    QVERIFY2(w.err.contains(QString(no_folder).replace(QLatin1Char('@'), folder)),
             qPrintable(w.err));
  }

  // Without a display the program says so in one line and ends with status
  // 1, in place of the toolkit's abort.
  void noDisplay_data() {
    // An empty display leaves DISPLAY unset. With :917 it is set but no server is expected to
    // answer, which must give a different message that names the display.
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("message");
    QTest::newRow("none at all") << QString() << "C.UTF-8"
                                 << "orbela: não há ecrã onde abrir";
    QTest::newRow("a display nobody serves") << ":917"
                                             << "pt_PT.UTF-8"
                                             << "orbela: não foi possível ligar ao ecrã «:917»";
    QTest::newRow("none, in English") << QString() << "en_US.UTF-8"
                                      << "orbela: there is no screen";
  }
  void noDisplay() {
    QFETCH(QString, display);
    QFETCH(QString, locale);
    QFETCH(QString, message);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LANGUAGE is removed for the same reason as in RunOrbela: LC_ALL alone should choose the
    // language.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE"})
      env.remove(QString::fromLatin1(name));
    if (!display.isEmpty()) env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("LC_ALL"), locale);
    p.setProcessEnvironment(env);
    // Without arguments the program goes on to open its window, the point where it needs a
    // display.
    p.start(QStringLiteral(ORBELA_BIN), {});
    QVERIFY(p.waitForFinished(60000));
    // An abort would be reported as CrashExit, so this check is what tells an orderly end with
    // status 1 from the toolkit's own.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QVERIFY2(err.startsWith(message), qPrintable(err));
    // Exactly one newline: the message is a single line, and the toolkit adds no diagnostics of
    // its own.
    QCOMPARE(err.count(QLatin1Char('\n')), 1);
  }

  // The toolkit's own options, in the forms its documentation gives, go to
  // it; the figure is written as without them.
  void toolkitOptionsAreTheToolkits() {
    // Mixes a value in the next word, a value after =, a double dash and a switch without value.
    // Status 0 shows that aula, offscreen and t were taken as values and not refused as stray
    // arguments.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.svg"));
    const Run r = RunOrbela({"-name", "aula", "-style=Fusion", "--platform", "offscreen",
                             "-qwindowtitle", "t", "-reverse", "--export", path},
                            true);
    QVERIFY2(r.status == 0, qPrintable(r.err));
    QVERIFY(QFile::exists(path));
  }

  // With no display at all, the export draws offscreen and writes its file.
  void exportNeedsNoDisplay_data() {
    // The upper-case .PNG checks that the extension is recognised whatever its case.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("view");
    QTest::newRow("svg of the circle") << QStringLiteral("c.svg") << QStringLiteral("circle");
    QTest::newRow("png of all views") << QStringLiteral("t.PNG") << QStringLiteral("all");
  }
  void exportNeedsNoDisplay() {
    QFETCH(QString, name);
    QFETCH(QString, view);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    // The value -135 starts with a dash and must still be read as the angle, not as an option.
    const Run r = RunOrbela({"--export", path, "--angle", "-135", "--functions", "tan,sin",
                             "--view", view, "--size", "640x480", "--quadrant"},
                            true);
    QVERIFY2(r.status == 0, qPrintable(r.err));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Eight bytes are the length of the PNG signature, and enough to recognise an XML declaration.
    // The file is judged by its content, so a PNG written under an .svg name would fail.
    const QByteArray head = f.read(8);
    if (name.endsWith(QLatin1String(".svg")))
      QVERIFY(head.startsWith("<?xml"));
    else
      QCOMPARE(head, QByteArray("\x89PNG\r\n\x1a\n"));
    // Only the file itself: the temporary one it was written through is gone.
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList{name});
  }

  // An existing file is replaced only by a complete figure.
  void refusedExportKeepsTheOldFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.svg"));
    {
      // The inner block closes this file before the program starts, so that "old" is on disk by
      // then.
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("old");
    }
    // The path is a good one and the size is at fault, so the refusal must come before the
    // existing file is emptied or replaced.
    const Run r = RunOrbela({"--export", path, "--size", "0x0"}, true);
    QCOMPARE(r.status, kUsageError);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("old"));
  }

  // Options in the form --name=value read like --name value.
  void equalsForm() {
    // The count passed below is 7, the program name and six options, and must follow any change to
    // this array.
    const char* argv[] = {"orbela",       "--export=a.png", "--angle=-90", "--functions=cot,sin",
                          "--size=64x32", "--view=graph",   "--quadrant"};
    const ParsedCommandLine p = ParseCommandLine(7, argv);
    QVERIFY2(p.error.empty(), p.error.In().c_str());
    QCOMPARE(p.options.export_path, std::string("a.png"));
    QCOMPARE(p.options.angle, -90);
    // cot,sin must set entries 3 and 0 and leave 1 and 2 clear: the entries have fixed places,
    // whatever the order in the list.
    QVERIFY(p.options.functions[0] && !p.options.functions[1] && !p.options.functions[2] &&
            p.options.functions[3]);
    QCOMPARE(p.options.width, 64);
    QCOMPARE(p.options.height, 32);
    QVERIFY(p.options.view == ExportView::kGraph);
    QVERIFY(p.options.quadrant);
  }

  // No option: the program starts as it always did; the toolkit's own
  // options are left to it.
  void noOptionAndToolkitOptions() {
    const char* none[] = {"orbela"};
    const ParsedCommandLine plain = ParseCommandLine(1, none);
    QVERIFY(plain.error.empty());
    QVERIFY(!plain.options.help && !plain.options.version && plain.options.export_path.empty());
    // Zero stands for "no speed given". It cannot be mistaken for a request, as --speed 0 is
    // refused.
    QCOMPARE(plain.options.speed, 0);

    // Puts the program's own options between the toolkit's to check that each word goes to the
    // right side; ParseCommandLine is given the count 13.
    const char* qt[] = {"orbela",    "-platform", "offscreen", "--speed",       "20",
                        "-reverse",  "-name",     "aula",      "-style=Fusion", "--rotate",
                        "--display", ":1",        "--"};
    const ParsedCommandLine p = ParseCommandLine(13, qt);
    QVERIFY2(p.error.empty(), p.error.In().c_str());
    QCOMPARE(p.options.speed, 20);
    QVERIFY(p.options.rotate);
    // The toolkit's share keeps the program name first and the original order. Of the 13 words,
    // --speed, 20, --rotate and the final -- drop out, leaving 9; aula and :1 stay behind the
    // options they belong to.
    QCOMPARE(p.options.toolkit_arguments,
             (std::vector<std::string>{"orbela", "-platform", "offscreen", "-reverse", "-name",
                                       "aula", "-style=Fusion", "--display", ":1"}));
  }
};

// Creates no GUI application, so the test process itself runs without a display.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
