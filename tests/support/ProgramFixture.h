#pragma once

#include <memory>

#include "shell/MainWindow.h"
#include "support/FakePlatform.h"
#include "views/Program.h"

// The whole program as the start-up leaves it: state initialised, the frame
// shown at a fixed size and loaded, the three views in their home layout.
// Boxes are answered by `platform`.
struct ProgramFixture {
  explicit ProgramFixture(int width = 1280, int height = 800);
  ~ProgramFixture();

  FakePlatform platform;
  Program program{platform};
  std::unique_ptr<MainWindow> frame;
};
