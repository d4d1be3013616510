#pragma once

#include <QString>

class Platform;
class QWidget;

// The program's own help viewer.
class HelpViewer {
 public:
  // Opens the named help file at its contents; a missing or unreadable file
  // gives a message instead.
  static void Open(Platform& platform, QWidget* parent, const QString& help_file);
};
