#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class Platform;
class QTextBrowser;

// The program's own help viewer: a window that shows the help document. The
// program names its help file the classic way ("talmor.hlp"); the document
// that answers to it is the HTML file of the same base name ("talmor.html")
// in the program's help folder. Links inside the document move within it;
// nothing outside the program is ever opened.
class HelpViewer : public QWidget {
  Q_OBJECT

 public:
  // Opens the named help file at its contents: raises the viewer that is
  // already open, or creates one. A help file that cannot be found or read
  // gives a message box instead and changes nothing.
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
  // Scrolls back to the start of the document, where its contents are.
  void ShowContents();

 private:
  HelpViewer(QWidget* parent, const QString& file_path, const QString& html);
  void FollowLink(const QUrl& url);

  QTextBrowser* browser_;
  QString file_path_;
};

// Turns every press of F1, anywhere in the program, into opening the help
// file named by the application's "helpFile" property. Installed on the
// application object. While no help file is named, F1 passes on unchanged.
class HelpKeyFilter : public QObject {
  Q_OBJECT

 public:
  explicit HelpKeyFilter(Platform& platform, QObject* parent = nullptr);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Platform& platform_;
};

// The application property that names the help file.
inline constexpr const char* kHelpFileProperty = "helpFile";
