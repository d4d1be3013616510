#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "shell/CommandLine.h"

// The program's command line, run as a user runs it: the built binary, its
// exit status, what it prints and what it leaves on disk.
namespace {

struct Run {
  int status = -1;
  QString out;
  QString err;
};

Run RunOrbela(const QStringList& arguments, bool without_display = false) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  if (without_display) {
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
  }
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(ORBELA_BIN), arguments);
  Run r;
  if (!p.waitForFinished(60000)) {
    p.kill();
    p.waitForFinished();
    return r;
  }
  r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  r.err = QString::fromUtf8(p.readAllStandardError());
  return r;
}

}  // namespace

class CommandLineTest : public QObject {
  Q_OBJECT

 private slots:
  void helpAndVersionNeedNoDisplay() {
    const Run help = RunOrbela({QStringLiteral("--help")}, true);
    QCOMPARE(help.status, 0);
    QVERIFY2(help.out.startsWith(QStringLiteral("Utilização: orbela")), qPrintable(help.out));
    for (const char* option : {"--help", "--version", "--speed", "--export", "--angle",
                               "--functions", "--quadrant", "--view", "--size"})
      QVERIFY2(help.out.contains(QLatin1String(option)), option);
    QVERIFY(help.err.isEmpty());

    const Run version = RunOrbela({QStringLiteral("--version")}, true);
    QCOMPARE(version.status, 0);
    QCOMPARE(version.out, QStringLiteral("orbela 2.0\n"));
  }

  void refused_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    const QString svg = QStringLiteral("@/figura.svg");
    QTest::newRow("angle beyond a turn") << QStringList{"--export", svg, "--angle", "400"}
                                         << QStringLiteral("ângulo inválido: «400»");
    QTest::newRow("angle that is no number") << QStringList{"--export", svg, "--angle", "abc"}
                                             << QStringLiteral("ângulo inválido: «abc»");
    QTest::newRow("angle with a fraction")
        << QStringList{"--export", svg, "--angle=30.5"} << QStringLiteral("ângulo inválido");
    QTest::newRow("empty size") << QStringList{"--export", svg, "--size", "0x0"}
                                << QStringLiteral("tamanho inválido: «0x0»");
    QTest::newRow("size without height")
        << QStringList{"--export", svg, "--size", "800"} << QStringLiteral("tamanho inválido");
    QTest::newRow("folder that does not exist")
        << QStringList{"--export", "@/nao-existe/figura.svg"}
        << QStringLiteral("não foi possível gravar");
    QTest::newRow("a folder as the file")
        << QStringList{"--export", "@/pasta.svg"} << QStringLiteral("não foi possível gravar");
    QTest::newRow("unknown extension")
        << QStringList{"--export", "@/figura.jpg"} << QStringLiteral("extensão desconhecida");
    QTest::newRow("no extension") << QStringList{"--export", "@/figura"}
                                  << QStringLiteral("extensão desconhecida");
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
    QTest::newRow("speed beyond the timer")
        << QStringList{"--speed", "5000"} << QStringLiteral("velocidade inválida");
    QTest::newRow("speed that is no number")
        << QStringList{"--speed", "depressa"} << QStringLiteral("velocidade inválida");
  }

  // Every bad command line gets its message and the usage on stderr, status
  // 2, and nothing is written; none of them needs a display.
  void refused() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("pasta.svg")));
    for (QString& a : arguments)
      a.replace(QLatin1Char('@'), dir.path());
    const Run r = RunOrbela(arguments, true);
    QCOMPARE(r.status, kUsageError);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
    const QStringList left = QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    QCOMPARE(left, QStringList{QStringLiteral("pasta.svg")});
  }

  // The usage follows the messages of the options (not those of writing).
  void usageFollowsAnOptionError() {
    const Run r = RunOrbela({QStringLiteral("--rodar")}, true);
    QVERIFY(r.err.contains(QStringLiteral("Utilização: orbela")));
  }

  // With no display at all, the export draws offscreen and writes its file.
  void exportNeedsNoDisplay_data() {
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
    const Run r = RunOrbela({"--export", path, "--angle", "-135", "--functions", "tan,sin",
                             "--view", view, "--size", "640x480", "--quadrant"},
                            true);
    QVERIFY2(r.status == 0, qPrintable(r.err));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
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
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("old");
    }
    const Run r = RunOrbela({"--export", path, "--size", "0x0"}, true);
    QCOMPARE(r.status, kUsageError);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("old"));
  }

  // Options in the form --name=value read like --name value.
  void equalsForm() {
    const char* argv[] = {"orbela",       "--export=a.png", "--angle=-90", "--functions=cot,sin",
                          "--size=64x32", "--view=graph",   "--quadrant"};
    const ParsedCommandLine p = ParseCommandLine(7, argv);
    QVERIFY2(p.error.empty(), p.error.c_str());
    QCOMPARE(p.options.export_path, std::string("a.png"));
    QCOMPARE(p.options.angle, -90);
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
    QCOMPARE(plain.options.speed, 0);

    const char* qt[] = {"orbela", "-platform", "offscreen", "--speed", "20", "-reverse"};
    const ParsedCommandLine p = ParseCommandLine(6, qt);
    QVERIFY(p.error.empty());
    QCOMPARE(p.options.speed, 20);
    QCOMPARE(p.options.toolkit_arguments,
             (std::vector<std::string>{"orbela", "-platform", "offscreen", "-reverse"}));
  }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
