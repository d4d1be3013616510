// Any text read as a number gives a finite value, never a negative zero, and
// the same value when it is read again. The value's display text has only 15
// significant digits, so reading it back need not give the value itself
// ("6000000000000601" shows as " 6.0000000000006E+15"), but it gives one
// that shows as the very same text. Where both exist, the C++ and the C
// library's conversions give that text the same digits.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "core/TextRules.h"
#include "core/TextRulesConversion.h"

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
  // Reading is deterministic, and the display text reads back to a value
  // that is displayed alike.
  if (TextToNumber(text) != v) std::abort();
  const std::string shown = NumberToText(v);
  const double again = TextToNumber(shown);
  if (!std::isfinite(again)) std::abort();
  const std::string shown_again = NumberToText(again);
  if (shown_again != shown) {
    std::fprintf(stderr, "%.17g shows as \"%s\", read back as %.17g, shown \"%s\"\n", v,
                 shown.c_str(), again, shown_again.c_str());
    std::abort();
  }
#if ORBELA_HAS_FLOAT_CHARCONV
  if (v != 0.0) {
    const FifteenDigits a = charconv_conversion::ToFifteenDigits(std::fabs(v));
    const FifteenDigits b = c_conversion::ToFifteenDigits(std::fabs(v));
    if (a.digits != b.digits || a.exponent != b.exponent) {
      std::fprintf(stderr, "the two conversions differ on %.17g\n", v);
      std::abort();
    }
  }
#endif
  return 0;
}
