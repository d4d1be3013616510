#pragma once

#include <string>
#include <string_view>

#include "core/Rounding.h"

// Text carriage return, the line break inside message and prompt texts.
inline constexpr char kCR = '\r';

// Decimal text of a number, preceded by a blank when it is not negative and by
// its minus sign when it is: 30 -> " 30", -45 -> "-45", 44.9 -> " 44.9".
// Up to 15 significant digits, no trailing zeros, no trailing point; negative
// zero prints as " 0". Plain digits for 1e-5 <= |v| < 1e15 (after rounding to
// 15 digits), otherwise an exponent: 1e20 -> " 1E+20", 1.5e-7 -> " 1.5E-07".
// Always with ".", whatever the C locale says.
std::string NumberToText(double v);

// The number written at the start of the text: blanks (space, tab, line feed,
// carriage return) are ignored wherever they stand, then an optional sign,
// digits, one decimal point and an exponent (E, e, D or d, optional sign,
// digits) are read; reading stops at the first other character, NUL and
// non-ASCII bytes included. A text that does not start with a number gives 0,
// and zero is never negative. Rounded to the nearest double like strtod in the
// "C" locale, however long the text. Always finite: overflow saturates to the
// largest double of that sign, so range checks reject it. Linear in the length
// of the text.
double TextToNumber(std::string_view text);

// The value in the pattern "#0.########": at least one digit before the point,
// at most 8 after it (rounded, halves away from zero: 0.123456785 ->
// "0.12345679"), trailing zeros dropped, the point always shown (1 -> "1."),
// a negative value keeps its minus sign even when it rounds to 0.
// `decimal_point` is the user's decimal separator, as UTF-8 text.
std::string DecimalFormat(Decimal v, std::string_view decimal_point = ".");

// The one-character UTF-8 text of a Latin-1 code: 13 carriage return, 97 "a",
// 112 "p", 160 no-break space, 176 "°", 186 "º". Codes outside 0..255 give "".
std::string CharByCode(int code);
