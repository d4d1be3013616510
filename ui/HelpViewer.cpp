/*
 * Finds a help document on disk, shows it in a single viewer window, and opens that window when F1
 * is pressed. The key filter picks the owner window and calls Open, which locates and checks the
 * file, reuses or replaces the viewer, and returns it to the top of the text. Links and the
 * contents button move through Jump, which feeds the back and forward lists; zooming and searching
 * do not. Size and zoom outlive a closed viewer in a static record, which the next constructor
 * reads.
 */
#include "ui/HelpViewer.h"
#include "ui/Pictures.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QtMath>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>

#include "ui/FormTools.h"
#include "ui/Language.h"
#include "ui/Platform.h"
#include "ui/Translations.h"

namespace {

// A help document larger than this is not a help document of ours.
constexpr qint64 kMaxDocumentBytes = 8 * 1024 * 1024;

// The QPointer turns null by itself when the viewer is deleted, so a viewer closed by the user
// leaves no dangling pointer here.
QPointer<HelpViewer>& OpenViewer() {
  static QPointer<HelpViewer> viewer;
  return viewer;
}

// The size and zoom of the last viewer closed in this run.
struct KeptView {
  QSize size{720, 640};
  int zoom_percent = 100;
};

// Written by closeEvent and read by the constructor, so a viewer must be closed before its
// successor is built for the size and zoom to carry over.
KeptView& Kept() {
  static KeptView kept;
  return kept;
}

// How many places the back list holds at most.
constexpr int kMaxHistory = 100;

// An empty list means no override, and SearchFolders then works out the folders itself.
QStringList& FolderOverride() {
  static QStringList folders;
  return folders;
}

// The document's file name for a help file name: "talmor.hlp" -> "talmor.html".
QString DocumentName(const QString& help_file) {
  const QFileInfo info(help_file);
  // Any folder part is dropped, and only the last suffix is replaced: "a.b.hlp" gives "a.b.html".
  // A name with another suffix is kept as it is.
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

// An override replaces the whole list; nothing is added to it.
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
    // Only the first line counts, up to 4096 bytes, and trimming removes its line end. A relative
    // path is ignored, since it would depend on the current directory.
    const QString folder = QString::fromUtf8(sources.readLine(4096)).trimmed();
    if (QDir::isAbsolutePath(folder)) folders << QDir::cleanPath(folder);
  }
  folders.removeDuplicates();
  return folders;
}

// Passing an empty list brings the normal search back.
void HelpViewer::SetSearchFolders(const QStringList& folders) {
  FolderOverride() = folders;
}

// Returns an absolute path, or an empty string when the name is blank or no candidate exists. A
// help file given with an absolute path is looked for in its own folder only.
QString HelpViewer::Locate(const QString& help_file) {
  if (help_file.trimmed().isEmpty()) return {};
  const QString name = DocumentName(help_file);
  if (name.isEmpty()) return {};
  const QFileInfo given(help_file);
  const QStringList folders =
      given.isAbsolute() ? QStringList{given.absolutePath()} : SearchFolders();
  // The document in the user's language first ("talmor_en.html"), then the
  // Portuguese one.
  QStringList names{name};
  if (!InstalledLanguage().isEmpty()) {
    const QFileInfo plain(name);
    names.prepend(plain.completeBaseName() + QLatin1Char('_') + InstalledLanguage() +
                  QLatin1Char('.') + plain.suffix());
  }
  // Names are the outer loop, so a document in the user's language in the last folder wins over
  // the Portuguese one in the first.
  for (const QString& wanted : names) {
    for (const QString& folder : folders) {
      const QFileInfo candidate(QDir(folder).filePath(wanted));
      if (candidate.exists()) return candidate.absoluteFilePath();
    }
  }
  return {};
}

HelpViewer* HelpViewer::Current() {
  return OpenViewer().data();
}

// Each check that fails shows a message and returns before the viewer is touched, so a viewer
// already open stays as it was. Only a document that was read and is not blank reaches the code
// that replaces or builds the window.
void HelpViewer::Open(Platform& platform, QWidget* parent, const QString& help_file) {
  // The message about a help file that cannot be opened is itself a window
  // where F1 may be pressed: that asks for the same file, which is not
  // there either.
  static bool reporting = false;
  if (reporting) return;
  const QString path = Locate(help_file);
  const auto say = [&platform](const QString& first, const QString& second) {
    reporting = true;
    platform.MessageBox(FromQt(first + QLatin1Char('\r') + second));
    reporting = false;
  };
  // The messages name the document looked for, the one the user can find.
  const QString quoted = QString::fromStdString(Quoted(DocumentName(help_file)));
  const QString shown = QDir::toNativeSeparators(path);
  if (path.isEmpty()) {
    say(Tr(QT_TRANSLATE_NOOP("Orbela", "Não foi encontrado o ficheiro de ajuda %1.")).arg(quoted),
        Tr(QT_TRANSLATE_NOOP("Orbela", "Verifique se o Orbela foi bem instalado.")));
    return;
  }
  QFile file(path);
  const QFileInfo info(path);
  // The size is checked before anything is read, so an oversized file is never loaded into memory.
  // A file of exactly the limit still passes.
  if (!info.isFile() || !file.open(QIODevice::ReadOnly) || file.size() > kMaxDocumentBytes) {
    say(Tr(QT_TRANSLATE_NOOP("Orbela", "Não foi possível ler o ficheiro de ajuda %1.")).arg(quoted),
        shown);
    return;
  }
  const QByteArray bytes = file.readAll();
  if (bytes.trimmed().isEmpty()) {
    say(Tr(QT_TRANSLATE_NOOP("Orbela", "O ficheiro de ajuda %1 está vazio.")).arg(quoted), shown);
    return;
  }
  const QString html = QString::fromUtf8(bytes);

  // The viewer belongs to the window it was asked from, so that it takes
  // input even while a modal box of the program is open.
  QWidget* owner = parent ? parent->window() : nullptr;
  QPointer<HelpViewer>& viewer = OpenViewer();
  // Asked from the viewer itself: it stays with the window it belongs to.
  if (viewer && owner == viewer.data()) owner = viewer->parentWidget();
  // A viewer with another owner or another document cannot be reused. Closing it first runs
  // closeEvent, which keeps its size and zoom for the next one. Because it is deleted on close
  // only later, from the event loop, it is deleted here at once, which nulls the QPointer and lets
  // the next test build a new viewer.
  if (viewer && (viewer->parentWidget() != owner || viewer->file_path_ != path)) {
    viewer->close();
    delete viewer.data();
  }
  if (!viewer) {
    viewer = new HelpViewer(owner, path, html);
    // The real frame is unknown before the window is shown, so an allowance is used here; event()
    // fits the window again with the true margins.
    viewer->FitToScreen(kFrameAllowance, true);
  }
  // A reused viewer also returns to the top. Jump records the place it leaves, so the reader can
  // go back to it.
  viewer->ShowContents();
  viewer->show();
  viewer->raise();
  viewer->activateWindow();
}

// The child widgets are created without a parent; the layouts hand them to this window, which then
// owns and deletes them. The zoom is applied last, once the document is loaded and the unscaled
// font has been saved.
HelpViewer::HelpViewer(QWidget* parent, const QString& file_path, const QString& html)
    : QWidget(parent, Qt::Window),
      browser_(new QTextBrowser),
      file_path_(file_path),
      find_row_(new QWidget),
      find_field_(new QLineEdit),
      find_status_(new QLabel),
      back_button_(new QPushButton(tr("&Recuar"))),
      forward_button_(new QPushButton(tr("A&vançar"))) {
  setObjectName(QStringLiteral("ajuda"));
  // Closing destroys the window, which is what empties the pointer returned by OpenViewer.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowIcon(PictureIcon(QStringLiteral(":/icons/app.svg"), {16, 32, 64, 128}));

  browser_->setObjectName(QStringLiteral("documento"));
  // Links are followed here, inside the document, and nowhere else.
  browser_->setOpenLinks(false);
  browser_->setOpenExternalLinks(false);
  browser_->setHtml(html);
  connect(browser_, &QTextBrowser::anchorClicked, this, &HelpViewer::FollowLink);
  // Wheel events arrive at the viewport, not at the browser itself, so the filter has to sit there
  // to catch Ctrl with the wheel.
  browser_->viewport()->installEventFilter(this);
  const QString title = browser_->documentTitle();
  setWindowTitle(title.isEmpty() ? tr("Ajuda do Orbela") : title);

  back_button_->setObjectName(QStringLiteral("recuar"));
  back_button_->setToolTip(tr("Voltar ao sítio anterior (Alt+Esquerda)"));
  connect(back_button_, &QPushButton::clicked, this, &HelpViewer::GoBack);
  forward_button_->setObjectName(QStringLiteral("avancar"));
  forward_button_->setToolTip(tr("Avançar outra vez (Alt+Direita)"));
  connect(forward_button_, &QPushButton::clicked, this, &HelpViewer::GoForward);
  auto* contents = new QPushButton(tr("Í&ndice"));
  contents->setObjectName(QStringLiteral("indice"));
  connect(contents, &QPushButton::clicked, this, &HelpViewer::ShowContents);
  auto* close_button = new QPushButton(tr("&Fechar"));
  close_button->setObjectName(QStringLiteral("fechar"));
  connect(close_button, &QPushButton::clicked, this, &QWidget::close);

  // The search row, shown by Ctrl+F.
  find_row_->setObjectName(QStringLiteral("pesquisa"));
  find_field_->setObjectName(QStringLiteral("procurar"));
  find_field_->setClearButtonEnabled(true);
  // Lets eventFilter see Escape and Enter before the field handles them.
  find_field_->installEventFilter(this);
  auto* find_label = new QLabel(tr("&Procurar:"));
  find_label->setBuddy(find_field_);
  auto* previous = new QPushButton(tr("&Anterior"));
  previous->setObjectName(QStringLiteral("anterior"));
  previous->setToolTip(tr("Sítio anterior (Shift+F3)"));
  connect(previous, &QPushButton::clicked, this, &HelpViewer::FindPrevious);
  auto* next = new QPushButton(tr("&Seguinte"));
  next->setObjectName(QStringLiteral("seguinte"));
  next->setToolTip(tr("Sítio seguinte (F3)"));
  connect(next, &QPushButton::clicked, this, &HelpViewer::FindNext);
  find_status_->setObjectName(QStringLiteral("resultado"));
  // Typing looks again from where the place found begins, so that the
  // selection grows with the text.
  connect(find_field_, &QLineEdit::textEdited, this, [this] { Find(false, true); });
  auto* find_layout = new QHBoxLayout(find_row_);
  find_layout->setContentsMargins(0, 0, 0, 0);
  find_layout->addWidget(find_label);
  find_layout->addWidget(find_field_, 1);
  find_layout->addWidget(previous);
  find_layout->addWidget(next);
  find_layout->addWidget(find_status_);
  // Hidden explicitly, so that showing the window does not show this row with the other children.
  find_row_->hide();

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(back_button_);
  buttons->addWidget(forward_button_);
  buttons->addWidget(contents);
  buttons->addStretch(1);
  buttons->addWidget(close_button);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(browser_, 1);
  layout->addWidget(find_row_);

  // One shortcut for each command, with the desktop's keys and ours, each
  // key once: a key held by two shortcuts would fire neither.
  const auto shortcut = [this](QKeySequence::StandardKey standard, QList<QKeySequence> extra,
                               auto slot) {
    // The platform's own keys come first; an extra key is added only when it is not among them.
    QList<QKeySequence> keys = QKeySequence::keyBindings(standard);
    for (const QKeySequence& key : extra)
      if (!keys.contains(key)) keys << key;
    auto* s = new QShortcut(this);
    s->setKeys(keys);
    connect(s, &QShortcut::activated, this, slot);
  };
  shortcut(QKeySequence::Find, {QKeySequence(Qt::CTRL | Qt::Key_F)}, &HelpViewer::StartFind);
  shortcut(QKeySequence::FindNext, {QKeySequence(Qt::Key_F3)}, &HelpViewer::FindNext);
  shortcut(QKeySequence::FindPrevious, {QKeySequence(Qt::SHIFT | Qt::Key_F3)},
           &HelpViewer::FindPrevious);
  // Ctrl+= is Ctrl++ without the Shift that '+' needs on many keyboards.
  shortcut(QKeySequence::ZoomIn,
           {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
           &HelpViewer::ZoomIn);
  shortcut(QKeySequence::ZoomOut, {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, &HelpViewer::ZoomOut);
  // UnknownKey brings no platform keys, so Ctrl+0 is the only one for this command.
  shortcut(QKeySequence::UnknownKey, {QKeySequence(Qt::CTRL | Qt::Key_0)}, &HelpViewer::ZoomReset);
  shortcut(QKeySequence::Back, {QKeySequence(Qt::ALT | Qt::Key_Left)}, &HelpViewer::GoBack);
  shortcut(QKeySequence::Forward, {QKeySequence(Qt::ALT | Qt::Key_Right)}, &HelpViewer::GoForward);

  // Saved before any zoom: SetZoomPercent scales from this font each time, so rounding does not
  // build up over repeated steps.
  base_font_ = browser_->font();
  SetZoomPercent(Kept().zoom_percent);
  UpdateHistoryButtons();
  resize(Kept().size);
  browser_->setFocus(Qt::OtherFocusReason);
}

// Shrinks the window to the available screen area less the frame, then moves it so that the frame
// lies inside too. In a 1280 x 720 area with margins 6, 30, 6, 8 the room is 1268 x 682; a 720 x
// 640 window keeps its size, measures 732 x 678 with its frame, and is centred at (274, 21).
// Without centring, the present position is only pulled back inside the area.
void HelpViewer::FitToScreen(const QMargins& frame, bool centre) {
  const QScreen* shown_on = screen() ? screen() : QGuiApplication::primaryScreen();
  if (!shown_on) return;
  const QRect area = shown_on->availableGeometry();
  // The minimum size wins over the room, so on a very small screen the window may still be larger
  // than the area.
  const QSize room = area.size().shrunkBy(frame).expandedTo(minimumSizeHint());
  const QSize fitted = size().boundedTo(room);
  if (fitted != size()) resize(fitted);
  const QSize outer = fitted.grownBy(frame);
  QPoint place = centre ? area.topLeft() + QPoint((area.width() - outer.width()) / 2,
                                                  (area.height() - outer.height()) / 2)
                        : pos();
  // QRect::right() is the last column inside, hence the + 1. The inner max keeps the upper bound
  // from falling below the lower one, which std::clamp does not allow; a window too wide then
  // starts at the left edge.
  place.setX(
      std::clamp(place.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())));
  place.setY(
      std::clamp(place.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
  if (place != pos()) move(place);
}

// Fits the window once per showing. Show arms the flag, and the first move, resize or update that
// finds the window exposed with a known frame does the fitting. Later moves by the user are left
// alone.
bool HelpViewer::event(QEvent* event) {
  // Once the window manager has framed the window, its real frame counts.
  // Decided before the event is handled: a deferred delete ends the window
  // inside QWidget::event.
  const QEvent::Type type = event->type();
  if (type == QEvent::Show) fitted_to_frame_ = false;
  const bool fit = !fitted_to_frame_ && (type == QEvent::Move || type == QEvent::Resize ||
                                         type == QEvent::UpdateRequest);
  const bool handled = QWidget::event(event);
  if (fit && isVisible() && windowHandle() && windowHandle()->isExposed()) {
    const QMargins frame = windowHandle()->frameMargins();
    // Margins that are all zero are taken as a frame not known yet, so the flag stays unset and a
    // later event tries again.
    if (!frame.isNull()) {
      // Set before fitting, because the resize and move made there send events that come back
      // through this method.
      fitted_to_frame_ = true;
      FitToScreen(frame, false);
    }
  }
  return handled;
}

void HelpViewer::ForgetKeptView() {
  Kept() = KeptView{};
}

// Runs for every way of closing, including the close() in Open that precedes a replacement.
void HelpViewer::closeEvent(QCloseEvent* event) {
  Kept().size = size();
  Kept().zoom_percent = zoom_percent_;
  QWidget::closeEvent(event);
}

void HelpViewer::keyPressEvent(QKeyEvent* event) {
  // Escape reaches the window from every part of it that has no use for it.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Returning true consumes the event, so Ctrl with the wheel does not also scroll the text, and the
// Escape that closes the search row does not go on to close the window.
bool HelpViewer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == browser_->viewport() && event->type() == QEvent::Wheel) {
    const auto* wheel = static_cast<QWheelEvent*>(event);
    if (wheel->modifiers() & Qt::ControlModifier) {
      const int delta = wheel->angleDelta().y();
      // Only the sign counts: each wheel event is one zoom step whatever its delta, and a delta of
      // zero does nothing.
      if (delta > 0) ZoomIn();
      if (delta < 0) ZoomOut();
      return true;
    }
  }
  if (watched == find_field_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
      CloseFind();
      return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      if (key->modifiers() & Qt::ShiftModifier)
        FindPrevious();
      else
        FindNext();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// The document position of the character at the viewport's top left corner. Unlike a scroll value,
// it still names the same text after the layout changes.
int HelpViewer::TopPosition() const {
  return browser_->cursorForPosition(QPoint(0, 0)).position();
}

// Adds the offset of the line inside its block to the top of the block, so that a place deep in a
// long paragraph is reached and not just the paragraph's start.
void HelpViewer::ScrollToPosition(int position) {
  QTextDocument* document = browser_->document();
  const QTextBlock block = document->findBlock(position);
  if (!block.isValid()) return;
  qreal y = document->documentLayout()->blockBoundingRect(block).top();
  if (const QTextLayout* lines = block.layout()) {
    const QTextLine line = lines->lineForTextPosition(position - block.position());
    if (line.isValid()) y += line.y();
  }
  browser_->horizontalScrollBar()->setValue(0);
  // Rounded up so that the viewport starts within the wanted line. For a line at 100.4, scrolling
  // to 100 would leave a sliver of the line before at the top, and TopPosition would then report
  // that line, drifting upwards with each zoom.
  browser_->verticalScrollBar()->setValue(qCeil(y));
}

// Keeps both the scroll value and the text position, because GoTo chooses between them by the
// zoom.
HelpViewer::Place HelpViewer::Here() const {
  return {browser_->verticalScrollBar()->value(), zoom_percent_, TopPosition()};
}

// At the zoom it was recorded with, a place is restored to the exact pixel. At another zoom the
// same scroll value would show different text, so the text position is used instead.
void HelpViewer::GoTo(const Place& place) {
  if (place.zoom_percent == zoom_percent_) {
    browser_->horizontalScrollBar()->setValue(0);
    browser_->verticalScrollBar()->setValue(place.scroll);
  } else {
    ScrollToPosition(place.position);
  }
}

// Runs a movement and records where it started, but only if the view really scrolled; a link to
// the place already shown adds no step. A new jump clears the forward list, and past the limit the
// oldest place is dropped.
void HelpViewer::Jump(const std::function<void()>& move) {
  const Place from = Here();
  move();
  if (Here().scroll == from.scroll) return;
  back_.append(from);
  if (back_.size() > kMaxHistory) back_.removeFirst();
  forward_.clear();
  UpdateHistoryButtons();
}

// The present place must go on the forward list before GoTo scrolls away from it. GoForward
// mirrors this, so the two lists exchange places and neither loses any.
void HelpViewer::GoBack() {
  if (back_.isEmpty()) return;
  forward_.append(Here());
  GoTo(back_.takeLast());
  UpdateHistoryButtons();
}

void HelpViewer::GoForward() {
  if (forward_.isEmpty()) return;
  back_.append(Here());
  GoTo(forward_.takeLast());
  UpdateHistoryButtons();
}

// Needed after each change to either list, since the buttons do not follow the lists by
// themselves.
void HelpViewer::UpdateHistoryButtons() {
  back_button_->setEnabled(CanGoBack());
  forward_button_->setEnabled(CanGoForward());
}

void HelpViewer::ShowContents() {
  Jump([this] {
    browser_->verticalScrollBar()->setValue(0);
    browser_->horizontalScrollBar()->setValue(0);
  });
}

// "#zoom" scrolls to that anchor and a bare "#" goes to the top; "other.html#zoom" has a path and
// is ignored.
void HelpViewer::FollowLink(const QUrl& url) {
  // Only links to places of this document lead anywhere.
  if (!url.scheme().isEmpty() || !url.path().isEmpty()) return;
  if (url.hasFragment() && !url.fragment().isEmpty())
    Jump([this, &url] { browser_->scrollToAnchor(url.fragment()); });
  else
    ShowContents();
}

// Each zoom command ends here, so the limits are enforced in this one place. The top position must
// be read before the font changes, because the new layout moves the text under the same scroll
// value.
void HelpViewer::SetZoomPercent(int percent) {
  percent = std::clamp(percent, kMinZoom, kMaxZoom);
  // The reader keeps the place read while the text grows or shrinks.
  const int top = TopPosition();
  zoom_percent_ = percent;
  QFont font = base_font_;
  // A font sized in pixels reports a point size of -1, so its pixel size is scaled instead, never
  // below 1. A 12 point font at 150 percent becomes 18 points.
  if (base_font_.pointSizeF() > 0)
    font.setPointSizeF(base_font_.pointSizeF() * percent / 100.0);
  else
    font.setPixelSize(std::max(1, base_font_.pixelSize() * percent / 100));
  browser_->setFont(font);
  // Position 0 is left alone, so a view at the start of the document is not moved.
  if (top > 0) ScrollToPosition(top);
}

void HelpViewer::ZoomIn() {
  SetZoomPercent(zoom_percent_ + kZoomStep);
}

void HelpViewer::ZoomOut() {
  SetZoomPercent(zoom_percent_ - kZoomStep);
}

void HelpViewer::ZoomReset() {
  SetZoomPercent(100);
}

// Selecting the old text lets typing replace it at once. FindNext and FindPrevious also come here
// when the row is hidden, and then search for the text left in the field.
void HelpViewer::StartFind() {
  find_row_->show();
  find_field_->setFocus(Qt::ShortcutFocusReason);
  find_field_->selectAll();
}

bool HelpViewer::FindOpen() const {
  return find_row_->isVisible();
}

// The text in the field is kept for the next search; the focus returns to the document so that its
// keys work again.
void HelpViewer::CloseFind() {
  find_row_->hide();
  find_status_->clear();
  browser_->setFocus(Qt::OtherFocusReason);
}

bool HelpViewer::FindNext() {
  if (!FindOpen()) StartFind();
  return Find(false, false);
}

bool HelpViewer::FindPrevious() {
  if (!FindOpen()) StartFind();
  return Find(true, false);
}

// Selects the next match and returns whether there was one. An empty field clears the status and
// counts as no match; a failed search leaves the earlier selection in place.
bool HelpViewer::Find(bool backward, bool typing) {
  const QString text = find_field_->text();
  if (text.isEmpty()) {
    find_status_->clear();
    return false;
  }
  const QTextDocument* document = browser_->document();
  QTextCursor from = browser_->textCursor();
  // While typing, the place found may begin where the last one began.
  if (typing) from.setPosition(from.selectionStart());
  // No case flag is set, so upper and lower case match each other.
  QTextDocument::FindFlags flags;
  if (backward) flags |= QTextDocument::FindBackward;
  QTextCursor found = document->find(text, from, flags);
  if (found.isNull()) {
    // Round the end of the document to its other end.
    QTextCursor edge(browser_->document());
    if (backward) edge.movePosition(QTextCursor::End);
    found = document->find(text, edge, flags);
  }
  if (found.isNull()) {
    find_status_->setText(tr("Não encontrado"));
    return false;
  }
  find_status_->clear();
  browser_->setTextCursor(found);
  browser_->ensureCursorVisible();
  return true;
}

namespace {
// One flag for the whole program, whichever filter object reads it; while set, F1 opens nothing.
bool help_key_locked = false;
}  // namespace

HelpKeyFilter::HelpKeyFilter(Platform& platform, QObject* parent)
    : QObject(parent), platform_(platform) {}

void HelpKeyFilter::SetLocked(bool locked) {
  help_key_locked = locked;
}

bool HelpKeyFilter::Locked() {
  return help_key_locked;
}

// Acts on F1 only when the application names a help file in its property; otherwise the key goes
// on to the widget. With a help file set, F1 is consumed even when it repeats or is locked, so no
// widget reacts to it.
bool HelpKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_F1) return QObject::eventFilter(watched, event);
  const QString help_file = qApp->property(kHelpFileProperty).toString();
  if (help_file.isEmpty()) return QObject::eventFilter(watched, event);
  // A held key repeats its presses; one viewer is enough.
  if (!key->isAutoRepeat() && !help_key_locked) {
    // The modal window comes first, because a viewer owned by any other window would be blocked
    // from input while the modal one is open. The watched object is the last resort, and the owner
    // stays null if it is not a widget.
    QWidget* from = QApplication::activeModalWidget();
    if (!from) from = QApplication::activeWindow();
    if (!from) from = qobject_cast<QWidget*>(watched);
    HelpViewer::Open(platform_, from, help_file);
  }
  return true;
}
