#include "ui/HelpViewer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "ui/Platform.h"

namespace {

// A help document larger than this is not a help document of ours.
constexpr qint64 kMaxDocumentBytes = 8 * 1024 * 1024;

QPointer<HelpViewer>& OpenViewer() {
  static QPointer<HelpViewer> viewer;
  return viewer;
}

QStringList& FolderOverride() {
  static QStringList folders;
  return folders;
}

// The document's file name for a help file name: "talmor.hlp" -> "talmor.html".
QString DocumentName(const QString& help_file) {
  const QFileInfo info(help_file);
  if (info.suffix().compare(QStringLiteral("hlp"), Qt::CaseInsensitive) == 0)
    return info.completeBaseName() + QStringLiteral(".html");
  return info.fileName();
}

std::string Quoted(const QString& name) {
  return "\"" + FromQt(name) + "\"";
}

}  // namespace

// Beside a program built with ORBELA_HELP_FROM_SOURCES.
const char* const kSourceHelpNote = "orbela-help-sources";

QStringList HelpViewer::SearchFolders() {
  if (!FolderOverride().isEmpty()) return FolderOverride();
  QStringList folders;
#ifdef ORBELA_INSTALL_DATADIR
  // An installed program: <prefix>/bin/orbela and <prefix>/share/orbela/help.
  folders << QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../") +
                             QStringLiteral(ORBELA_INSTALL_DATADIR) +
                             QStringLiteral("/orbela/help"));
#endif
  // A developer build names the help folder of its sources in a file beside
  // the program in the build tree; an installed program has no such file.
  QFile sources(QDir(QCoreApplication::applicationDirPath()).filePath(kSourceHelpNote));
  if (sources.open(QIODevice::ReadOnly | QIODevice::Text)) {
    const QString folder = QString::fromUtf8(sources.readLine(4096)).trimmed();
    if (QDir::isAbsolutePath(folder)) folders << QDir::cleanPath(folder);
  }
  folders.removeDuplicates();
  return folders;
}

void HelpViewer::SetSearchFolders(const QStringList& folders) {
  FolderOverride() = folders;
}

QString HelpViewer::Locate(const QString& help_file) {
  if (help_file.trimmed().isEmpty()) return {};
  const QString name = DocumentName(help_file);
  if (name.isEmpty()) return {};
  const QFileInfo given(help_file);
  const QStringList folders =
      given.isAbsolute() ? QStringList{given.absolutePath()} : SearchFolders();
  for (const QString& folder : folders) {
    const QFileInfo candidate(QDir(folder).filePath(name));
    if (candidate.exists()) return candidate.absoluteFilePath();
  }
  return {};
}

HelpViewer* HelpViewer::Current() {
  return OpenViewer().data();
}

void HelpViewer::Open(Platform& platform, QWidget* parent, const QString& help_file) {
  const QString path = Locate(help_file);
  if (path.isEmpty()) {
    platform.MessageBox("Não foi encontrado o ficheiro de ajuda " + Quoted(help_file) + ".\r" +
                        "Verifique se o Orbela foi bem instalado.");
    return;
  }
  QFile file(path);
  const QFileInfo info(path);
  if (!info.isFile() || !file.open(QIODevice::ReadOnly) || file.size() > kMaxDocumentBytes) {
    platform.MessageBox("Não foi possível ler o ficheiro de ajuda " + Quoted(help_file) + ".\r" +
                        FromQt(QDir::toNativeSeparators(path)));
    return;
  }
  const QByteArray bytes = file.readAll();
  if (bytes.trimmed().isEmpty()) {
    platform.MessageBox("O ficheiro de ajuda " + Quoted(help_file) + " está vazio.\r" +
                        FromQt(QDir::toNativeSeparators(path)));
    return;
  }
  const QString html = QString::fromUtf8(bytes);

  // The viewer belongs to the window it was asked from, so that it takes
  // input even while a modal box of the program is open.
  QWidget* owner = parent ? parent->window() : nullptr;
  QPointer<HelpViewer>& viewer = OpenViewer();
  // Asked from the viewer itself: it stays with the window it belongs to.
  if (viewer && owner == viewer.data()) owner = viewer->parentWidget();
  if (viewer && (viewer->parentWidget() != owner || viewer->file_path_ != path)) {
    delete viewer.data();
  }
  if (!viewer) viewer = new HelpViewer(owner, path, html);
  viewer->ShowContents();
  viewer->show();
  viewer->raise();
  viewer->activateWindow();
}

HelpViewer::HelpViewer(QWidget* parent, const QString& file_path, const QString& html)
    : QWidget(parent, Qt::Window), browser_(new QTextBrowser), file_path_(file_path) {
  setObjectName(QStringLiteral("ajuda"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowIcon(QIcon(QStringLiteral(":/icons/app.svg")));

  browser_->setObjectName(QStringLiteral("documento"));
  // Links are followed here, inside the document, and nowhere else.
  browser_->setOpenLinks(false);
  browser_->setOpenExternalLinks(false);
  browser_->setHtml(html);
  connect(browser_, &QTextBrowser::anchorClicked, this, &HelpViewer::FollowLink);
  const QString title = browser_->documentTitle();
  setWindowTitle(title.isEmpty() ? QString::fromUtf8("Ajuda do Orbela") : title);

  auto* contents = new QPushButton(QString::fromUtf8("Í&ndice"));
  contents->setObjectName(QStringLiteral("indice"));
  connect(contents, &QPushButton::clicked, this, &HelpViewer::ShowContents);
  auto* close_button = new QPushButton(QStringLiteral("&Fechar"));
  close_button->setObjectName(QStringLiteral("fechar"));
  connect(close_button, &QPushButton::clicked, this, &QWidget::close);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(contents);
  buttons->addStretch(1);
  buttons->addWidget(close_button);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(browser_, 1);
  layout->addLayout(buttons);

  resize(720, 640);
  browser_->setFocus(Qt::OtherFocusReason);
}

void HelpViewer::ShowContents() {
  browser_->verticalScrollBar()->setValue(0);
  browser_->horizontalScrollBar()->setValue(0);
}

void HelpViewer::FollowLink(const QUrl& url) {
  // Only links to places of this document lead anywhere.
  if (!url.scheme().isEmpty() || !url.path().isEmpty()) return;
  if (url.hasFragment() && !url.fragment().isEmpty())
    browser_->scrollToAnchor(url.fragment());
  else
    ShowContents();
}

HelpKeyFilter::HelpKeyFilter(Platform& platform, QObject* parent)
    : QObject(parent), platform_(platform) {}

bool HelpKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_F1) return QObject::eventFilter(watched, event);
  const QString help_file = qApp->property(kHelpFileProperty).toString();
  if (help_file.isEmpty()) return QObject::eventFilter(watched, event);
  // A held key repeats its presses; one viewer is enough.
  if (!key->isAutoRepeat()) {
    QWidget* from = QApplication::activeModalWidget();
    if (!from) from = QApplication::activeWindow();
    if (!from) from = qobject_cast<QWidget*>(watched);
    HelpViewer::Open(platform_, from, help_file);
  }
  return true;
}
