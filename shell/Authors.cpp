/*
 * Credit texts are built from fixed tables: the author number picks the name, and the message adds
 * the same three contact lines to it.
 */
#include "shell/Authors.h"

#include <QtGlobal>

#include "core/TextRules.h"

namespace {

constexpr const char* kFullNames[] = {QT_TRANSLATE_NOOP("Orbela", "Equipa Orbela"),
                                      QT_TRANSLATE_NOOP("Orbela", "Colaboradores do Orbela")};
constexpr const char* kPostalBox = QT_TRANSLATE_NOOP("Orbela", "Apartado 0000");
constexpr const char* kTown = "0000-000 Lisboa";
constexpr const char* kTelephone = "Tel. 000 000 000";

}  // namespace

std::string AuthorFullName(int author) {
  if (author < 1 || author > 2) return {};
  return kFullNames[author - 1];
}

std::string AuthorMessage(int author) {
  if (author < 1 || author > 2) return {};
  std::string text = AuthorFullName(author);
  for (const char* line : {kPostalBox, kTown, kTelephone}) {
    // The break comes before each line, so the text begins with exactly the author's name, a
    // prefix AboutBox::ShowAuthor replaces by its length.
    text += kCR;
    text += line;
  }
  return text;
}
