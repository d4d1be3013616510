/*
 * Stands in for the frame that the views talk to: what they ask is stored in public fields that a
 * test presets or reads back. HostSwap points a Program at such a host for one scope and then puts
 * the earlier one back, so the host must outlive the swap.
 */
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "views/Program.h"
#include "views/ViewHost.h"

// A frame for the views that records what they ask of it.
class RecordingHost : public ViewHost {
 public:
  void SetHint(std::string_view text) override { hints.emplace_back(text); }
  double InnerWidth() const override { return inner_width; }
  double InnerHeight() const override { return inner_height; }
  void InvertCheck(int item) override {
    // The request is logged even for an item outside 0 to 4; the range check only guards the
    // array.
    inverted.push_back(item);
    if (Valid(item)) checks[item] = !checks[item];
  }
  void SetCheck(int item, bool checked) override {
    if (Valid(item)) checks[item] = checked;
  }
  bool IsChecked(int item) const override { return Valid(item) && checks[item]; }
  void SetAngleCaption(int16_t angle) override { captions.push_back(angle); }
  void ShowConfirmation() override {
    ++confirmations;
    // Runs inside the call, so a test can look at the program while the confirmation counts as
    // open.
    if (on_confirmation) on_confirmation();
  }

  double inner_width = 12000;
  double inner_height = 9000;
  std::vector<std::string> hints;
  std::vector<int> inverted;
  std::vector<int> captions;
  std::array<bool, 5> checks{};
  int confirmations = 0;
  std::function<void()> on_confirmation;

 private:
  static bool Valid(int item) { return item >= 0 && item < 5; }
};

// Puts a host in place of the program's frame for one scope.
class HostSwap {
 public:
  HostSwap(Program& program, ViewHost* host) : program_(program), saved_(program.host) {
    program.host = host;
  }
  ~HostSwap() { program_.host = saved_; }
  HostSwap(const HostSwap&) = delete;
  HostSwap& operator=(const HostSwap&) = delete;

 private:
  Program& program_;
  ViewHost* saved_;
};
