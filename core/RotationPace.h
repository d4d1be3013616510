#pragma once

#include <cstdint>

// The pace of a rotation asked in degrees per second: a clock that says how
// many one-degree steps are due, so that the average speed is exact whatever
// the timer's resolution and however late its ticks come. Times are
// microseconds of a monotonic clock.
class RotationPace {
 public:
  // `degrees_per_second` is at least 1.
  explicit RotationPace(int degrees_per_second) : speed_(degrees_per_second) {}

  // The rotation starts (again) at `now`: its first degree is due one step
  // later.
  void Start(int64_t now);

  // The degrees due at `now` and not yet taken, which are counted as taken.
  // A stall longer than kLongestCatchUp (a modal loop, a suspended process)
  // is not made up beyond that: the rotation then goes on from where it was.
  int TakeDue(int64_t now);

  // Microseconds from `now` until the next degree is due (0 when it is).
  int64_t UntilNext(int64_t now) const;

  int DegreesPerSecond() const { return speed_; }

  static constexpr int64_t kLongestCatchUp = 250'000;

 private:
  // The moment the step numbered `step` falls due.
  int64_t DueAt(int64_t step) const;

  int speed_;
  int64_t origin_ = 0;  // the clock reading at which step 0 was due
  int64_t taken_ = 0;   // steps taken since the origin
};
