#pragma once

#include <QString>
#include "core/Rounding.h"

struct State;

// The content of the views in words, for assistive technology, as a person
// would read it aloud in the user's language (ui/Language.h), made from the
// values' data (core/ValuesText.h), not from the printed rows: degrees and
// radians spelled out, fractions of π "sobre", "menos" for the minus sign,
// "infinito", no "-0" for a value a hair below zero, and the decimal sign the
// values view shows. The screen keeps its printed texts. Built only when a
// screen reader asks, never on the redraw path.

// The circle and graph views: "Ângulo 30 graus; funções: seno, coseno", with
// "nenhuma" when no function is shown and, in first-quadrant mode, the
// reduced angle or why there is none.
QString AngleAndFunctionsText(const State& s);

// The values view: its rows as read, one per line ("2π sobre 3 radianos",
// "seno de 120 graus igual a 0,8660254").
QString ValuesRowsText(const State& s);

// A value of the view as it is read, with the user's decimal sign: "menos
// 0,5", "1", "0" for -0.000000001.
QString SpokenNumber(Decimal value);
QString SpokenNumber(double value);
