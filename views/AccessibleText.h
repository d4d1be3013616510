#pragma once

#include <QString>

struct State;

// The content of the views in words, for assistive technology, as a person
// would read it aloud in the user's language (ui/Language.h); in the
// program's Portuguese: degrees and radians spelled out, the decimal comma,
// "menos" for the minus sign, "infinito", no "-0" for a value a hair below
// zero. The screen keeps its printed texts. Built only when a screen reader
// asks, never on the redraw path.

// The circle and graph views: "Ângulo 30 graus; funções: seno, coseno", with
// "nenhuma" when no function is shown and the reduced angle in first-quadrant
// mode.
QString AngleAndFunctionsText(const State& s);

// The values view: its rows as read, one per line ("2π/3 radianos",
// "seno de 120 graus igual a 0,8660254").
QString ValuesRowsText(const State& s);

// A number as the values view prints it ("-0.5", "1.", "-0.") as it is read
// ("menos 0,5", "1", "0"; in English "minus 0.5"); "Infinito" and "Inf" read
// "infinito".
QString SpokenNumber(const QString& printed);
