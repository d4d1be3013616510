// The lesson's answer box answered with any text: the verdict is one of the
// two closing messages, well formed, and says "Correcto" exactly for the
// angles 45 + 180k (k = -50..50).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/LessonScript.h"
#include "core/TextRules.h"

namespace {

bool IsLessonAngle(double x) {
  if (!(x >= -8955.0 && x <= 9045.0)) return false;
  const double k = (x - 45.0) / 180.0;
  return k == std::floor(k);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view typed(reinterpret_cast<const char*>(data), size);
  const double x = TextToNumber(typed);
  if (!std::isfinite(x)) std::abort();
  const std::string verdict = LessonVerdict(x);
  const bool correct = verdict.rfind("Correcto. O valor ", 0) == 0;
  const bool wrong = verdict.rfind("Nao esta correcto. O valor", 0) == 0;
  if (correct == wrong) {
    std::fprintf(stderr, "LessonVerdict: unexpected text for %.17g\n", x);
    std::abort();
  }
  if (correct != IsLessonAngle(x)) {
    std::fprintf(stderr, "LessonVerdict: %s for %.17g\n", correct ? "accepted" : "refused", x);
    std::abort();
  }
  // The number in the message is the one read.
  if (verdict.find(NumberToText(x)) == std::string::npos) std::abort();
  if (verdict.size() > 400) std::abort();
  return 0;
}
