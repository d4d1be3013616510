#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "core/RotationPace.h"

namespace {

constexpr int64_t kSecond = 1'000'000;

// Ticks as a millisecond timer gives them: asked for the next degree's
// moment, rounded up to the millisecond, and each delivered up to `late`
// microseconds after it (a busy machine). Returns the degrees taken by
// `end`, checking on the way that no tick takes a degree before its time.
int64_t RunTicks(RotationPace& pace, int64_t start, int64_t end, int64_t late,
                 std::mt19937& random) {
  std::uniform_int_distribution<int64_t> delay(0, late);
  int64_t now = start;
  int64_t taken = 0;
  while (true) {
    const int64_t wait = (pace.UntilNext(now) + 999) / 1000 * 1000;
    const int64_t next = now + std::max<int64_t>(wait, 1000) + delay(random);
    if (next > end) break;
    now = next;
    taken += pace.TakeDue(now);
    EXPECT_LE(taken * kSecond, (now - start) * pace.DegreesPerSecond()) << "a degree came early";
  }
  return taken + pace.TakeDue(end);
}

// Every speed from 1 to 1000 degrees a second turns exactly that many
// degrees in ten seconds, on a timer of millisecond resolution whose ticks
// come late by up to 20 ms.
TEST(RotationPace, EverySpeedIsExactOnAverage) {
  std::mt19937 random(7);
  for (int speed = 1; speed <= 1000; ++speed) {
    RotationPace pace(speed);
    pace.Start(5 * kSecond);
    const int64_t taken = RunTicks(pace, 5 * kSecond, 15 * kSecond, 20'000, random);
    ASSERT_EQ(taken, 10 * speed) << "at " << speed << " degrees a second";
  }
}

TEST(RotationPace, FirstDegreeOneStepAfterTheStart) {
  RotationPace pace(20);
  pace.Start(1000);
  EXPECT_EQ(pace.UntilNext(1000), 50'000);
  EXPECT_EQ(pace.TakeDue(50'999), 0);
  EXPECT_EQ(pace.TakeDue(51'000), 1);
  EXPECT_EQ(pace.TakeDue(51'000), 0);
  EXPECT_EQ(pace.UntilNext(61'000), 40'000);
}

// A long stall is made up for a quarter of a second at most; the rotation
// then keeps its speed from where it was.
TEST(RotationPace, LongStallIsNotMadeUp) {
  std::mt19937 random(3);
  RotationPace pace(400);
  pace.Start(0);
  EXPECT_EQ(RunTicks(pace, 0, kSecond, 0, random), 400);
  EXPECT_EQ(pace.TakeDue(6 * kSecond), 100);
  EXPECT_EQ(RunTicks(pace, 6 * kSecond, 8 * kSecond, 2000, random), 800);
  // A restart forgets what was due before it.
  pace.Start(20 * kSecond);
  EXPECT_EQ(pace.TakeDue(20 * kSecond + 2499), 0);
  EXPECT_EQ(pace.TakeDue(20 * kSecond + 2500), 1);
}

}  // namespace
