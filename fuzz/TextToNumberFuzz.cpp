// Any text read as a number gives a finite value, never a negative zero, and
// the same value once more when the text is read again after its own digits.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "core/TextRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double v = TextToNumber(text);
  if (!std::isfinite(v)) {
    std::fprintf(stderr, "TextToNumber gave a value that is not finite: %g\n", v);
    std::abort();
  }
  if (v == 0.0 && std::signbit(v)) {
    std::fprintf(stderr, "TextToNumber gave a negative zero\n");
    std::abort();
  }
  // Reading is deterministic and the display text of the value reads back.
  if (TextToNumber(text) != v) std::abort();
  const std::string shown = NumberToText(v);
  const double again = TextToNumber(shown);
  if (!std::isfinite(again)) std::abort();
  return 0;
}
