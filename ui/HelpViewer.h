#pragma once

#include <functional>

#include <QFont>
#include <QList>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class Platform;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;

// The program's own help viewer: a window that shows the help document. The
// program names its help file the classic way ("talmor.hlp"); the document
// that answers to it is the HTML file of the same base name ("talmor.html")
// in the program's help folder. Links inside the document move within it;
// nothing outside the program is ever opened.
//
// Ctrl+F finds text in the document (Enter or F3 for the next place,
// Shift+Enter or Shift+F3 for the previous one, Escape leaves the search);
// Ctrl++, Ctrl+- and Ctrl+0 (or the wheel with Ctrl) zoom; Alt+Left and
// Alt+Right go back and forward over the places the reader has jumped to;
// Escape closes the viewer. The window's size and zoom are kept for the next
// viewer of the same run. The viewer opens within the screen's available area
// (smaller than its kept size on a small screen) and stays within it.
class HelpViewer : public QWidget {
  Q_OBJECT

 public:
  // Opens the named help file at its contents: raises the viewer that is
  // already open, or creates one. A help file that cannot be found or read
  // gives a message box instead and changes nothing; while that box is open,
  // asking again does nothing.
  static void Open(Platform& platform, QWidget* parent, const QString& help_file);
  // The viewer open now, if any.
  static HelpViewer* Current();

  // Where the document of the named help file is, or an empty text when it is
  // in none of the help folders. An absolute name is looked up in its own
  // folder only.
  static QString Locate(const QString& help_file);
  // The folders searched, in order: the installed data folder next to the
  // executable; for a program in a build tree, the folder of the sources
  // that the file orbela-help-sources beside it names.
  static QStringList SearchFolders();
  // Replaces the folders searched (tests); an empty list restores them.
  static void SetSearchFolders(const QStringList& folders);

  QTextBrowser& Browser() { return *browser_; }
  QString FilePath() const { return file_path_; }
  // Scrolls back to the start of the document, where its contents are; the
  // place left is kept for going back.
  void ShowContents();

  // Zoom, in percent of the document's own size.
  int ZoomPercent() const { return zoom_percent_; }
  void SetZoomPercent(int percent);
  void ZoomIn();
  void ZoomOut();
  void ZoomReset();
  static constexpr int kMinZoom = 50;
  static constexpr int kMaxZoom = 300;
  static constexpr int kZoomStep = 10;

  // Opens the search row with its field focused.
  void StartFind();
  // Selects the next (or previous) place of the search text, going round the
  // document's end; false, with the selection left where it was, when the
  // text is nowhere in it.
  bool FindNext();
  bool FindPrevious();
  bool FindOpen() const;
  QLineEdit& FindField() { return *find_field_; }

  // The places jumped from, to go back to, and those gone back from.
  bool CanGoBack() const { return !back_.isEmpty(); }
  bool CanGoForward() const { return !forward_.isEmpty(); }
  void GoBack();
  void GoForward();
  // The document position at the top of the view (a place in the history).
  int TopPosition() const;

  // Size and zoom kept for the next viewer; forgotten at the program's end.
  static void ForgetKeptView();

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  HelpViewer(QWidget* parent, const QString& file_path, const QString& html);
  void FollowLink(const QUrl& url);
  // Jumps elsewhere in the document: the place left goes onto the back list.
  void Jump(const std::function<void()>& move);
  void ScrollToPosition(int position);
  void UpdateHistoryButtons();
  // Shrinks the window to the screen's available area and moves it inside,
  // counting `frame` around it; with `centre`, centres it there.
  void FitToScreen(const QMargins& frame, bool centre);
  bool Find(bool backward, bool typing);
  void CloseFind();

  QTextBrowser* browser_;
  QString file_path_;
  QWidget* find_row_;
  QLineEdit* find_field_;
  QLabel* find_status_;
  QPushButton* back_button_;
  QPushButton* forward_button_;
  QFont base_font_;
  int zoom_percent_ = 100;
  // A place in the document: where the view was scrolled to, at which zoom,
  // and the text at its top, which stays put when the zoom has changed since.
  struct Place {
    int scroll;
    int zoom_percent;
    int position;
  };
  Place Here() const;
  void GoTo(const Place& place);

  QList<Place> back_;
  QList<Place> forward_;
  bool fitted_to_frame_ = false;
};

// Turns every press of F1, anywhere in the program, into opening the help
// file named by the application's "helpFile" property. Installed on the
// application object. While no help file is named, F1 passes on unchanged.
class HelpKeyFilter : public QObject {
  Q_OBJECT

 public:
  explicit HelpKeyFilter(Platform& platform, QObject* parent = nullptr);

  bool eventFilter(QObject* watched, QEvent* event) override;

  // While locked, F1 does nothing at all (the program's help commands are
  // locked at the same time, for the lesson).
  static void SetLocked(bool locked);
  static bool Locked();

 private:
  Platform& platform_;
};

// The application property that names the help file.
inline constexpr const char* kHelpFileProperty = "helpFile";
