#pragma once

#include <cstdint>
#include <string_view>

// Menu items whose check mark the views and commands invert: the function
// numbers 1..4 (ch_sen, ch_cos, ch_tan, ch_cotan) and the first-quadrant item.
inline constexpr int kQuadrantItem = 0;

// What the views need of the frame that holds them (the main window).
class ViewHost {
 public:
  virtual ~ViewHost() = default;

  // The caption of the hint panel Panel3D1.
  virtual void SetHint(std::string_view text) = 0;
  // Width and height of the frame's client area, in twips.
  virtual double InnerWidth() const = 0;
  virtual double InnerHeight() const = 0;
  // Check marks of ch_sen, ch_cos, ch_tan, ch_cotan (1..4) and ch_qua (kQuadrantItem).
  virtual void InvertCheck(int item) = 0;
  virtual void SetCheck(int item, bool checked) = 0;
  virtual bool IsChecked(int item) const = 0;
  // The caption of the angle item `angolo`.
  virtual void SetAngleCaption(int16_t angle) = 0;
  // Shows the quit confirmation modally unless it is already open.
  virtual void ShowConfirmation() = 0;
  // The redraw chain has run; the frame tells assistive technology what changed.
  virtual void ViewsRedrawn() {}
  // Something the frame shows changed: it is brought to the screen at the
  // next frame, together with everything else that changed.
  virtual void RequestFrame() {}
};
