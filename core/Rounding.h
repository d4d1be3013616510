#pragma once

#include <cstdint>

// The conversion used wherever a real number is stored into a 16-bit integer:
// the nearest integer, halves to the even neighbour (12.5 -> 12, 13.5 -> 14).
// Values beyond the 16-bit range saturate; NaN gives 0.
int16_t NearestInt16(double v);

// Nearest integer with halves to even, as a double (no range limit).
double NearestEven(double v);

// Cuts v down (towards minus infinity) to n decimals: RoundDown(-0.123456, 2) = -0.13.
double RoundDown(double v, int n);
