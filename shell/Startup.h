#pragma once

#include <QPointer>
#include <memory>

#include "shell/IntroWindow.h"
#include "shell/MainWindow.h"
#include "ui/HelpViewer.h"

#include "core/Texts.h"

class Program;

// What the program says when it cannot open its window: no display is
// named, or the display named (%1) cannot be reached.
inline constexpr const char* kNoDisplayMessage =
    ORBELA_TEXT("Orbela",
                "não há ecrã onde abrir a janela: o programa precisa de um ambiente gráfico (para "
                "gravar uma figura sem ecrã, use --export)");
inline constexpr const char* kDisplayRefusedMessage = ORBELA_TEXT(
    "Orbela", "não foi possível ligar ao ecrã «%1»: o programa precisa de um ambiente gráfico");

// The program's start: installs the F1 help key for the whole application,
// opens the introduction, and keeps the main window it opens for the rest of
// the run.
class Startup {
 public:
  explicit Startup(Program& program);
  Startup(const Startup&) = delete;
  Startup& operator=(const Startup&) = delete;
  ~Startup();

  // Creates the introduction and runs its loading. Returns false when the
  // display was refused (the program is then ending).
  bool Start();

  // The introduction while it exists; the main window once it is open.
  IntroWindow* Introduction() const { return intro_.data(); }
  MainWindow* Frame() const { return frame_.get(); }

 private:
  Program& program_;
  HelpKeyFilter help_keys_;
  QPointer<IntroWindow> intro_;
  std::unique_ptr<MainWindow> frame_;
};
