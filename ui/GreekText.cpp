/*
 * Passes only ASCII units through SymbolLetter; accented letters and letters already Greek stay
 * unchanged.
 */
#include "ui/GreekText.h"

#include "draw/Glyphs.h"

QString GreekText(std::string_view text) {
  QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  for (QChar& ch : s) {
    const char16_t u = ch.unicode();
    if (u < 0x80) ch = QChar(static_cast<char16_t>(SymbolLetter(u)));
  }
  return s;
}
