#include "core/RotationPace.h"

#include <algorithm>

namespace {
constexpr int64_t kSecond = 1'000'000;
}

void RotationPace::Start(int64_t now) {
  origin_ = now;
  taken_ = 0;
}

int64_t RotationPace::DueAt(int64_t step) const {
  // Rounded up: a step is never taken before its moment.
  return origin_ + (step * kSecond + speed_ - 1) / speed_;
}

int RotationPace::TakeDue(int64_t now) {
  if (now < origin_) return 0;
  const int64_t reached = (now - origin_) * speed_ / kSecond;
  int64_t due = reached - taken_;
  const int64_t most = std::max<int64_t>(1, kLongestCatchUp * speed_ / kSecond);
  if (due > most) {
    // Moves the origin so that only `most` steps are due now.
    taken_ += due - most;
    due = most;
  }
  taken_ += std::max<int64_t>(due, 0);
  return static_cast<int>(std::max<int64_t>(due, 0));
}

int64_t RotationPace::UntilNext(int64_t now) const {
  return std::max<int64_t>(0, DueAt(taken_ + 1) - now);
}
