#pragma once

#include <QString>
#include <string_view>

struct State;

// The content of the views in words, for assistive technology. Built only when
// a screen reader asks, never on the redraw path.

// The circle and graph views: "Ângulo 30°; funções: seno, coseno", with
// "nenhuma" when no function is shown and the reduced angle in first-quadrant
// mode.
QString AngleAndFunctionsText(const State& s);

// The values view: its rows as they read on screen, one per line, blanks run
// together, with α and π as the Greek letters.
QString ValuesRowsText(const State& s, std::string_view decimal_point);
