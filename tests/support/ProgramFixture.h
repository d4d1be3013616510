#pragma once

#include <memory>

#include "shell/MainWindow.h"
#include "support/FakePlatform.h"
#include "views/Program.h"

// The whole program as the start-up leaves it: state initialised, the frame
// created and loaded (MDIForm_Load), then brought from the maximised state to
// a fixed size, where the first layout and drawing of the loading are redone,
// so that every test sees the same frame whatever the screen. Boxes are
// answered by `platform`.
struct ProgramFixture {
  explicit ProgramFixture(int width = 1280, int height = 800,
                          const ViewPalette& palette = ViewPalette::Standard());
  ~ProgramFixture();
  ProgramFixture(const ProgramFixture&) = delete;
  ProgramFixture& operator=(const ProgramFixture&) = delete;

  FakePlatform platform;
  Program program{platform};
  std::unique_ptr<MainWindow> frame;
};
