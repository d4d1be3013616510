#pragma once

#include <QString>
#include <functional>
#include <string>

// The program's texts are European Portuguese, its source language. Where the
// desktop's language is one the program is translated to (English, Brazilian
// Portuguese), the texts are shown in it, and so are Qt's own standard
// buttons. Portuguese of Portugal, C, POSIX, an unset locale and a language
// without a translation all keep the Portuguese texts.

// The shipped language for the locale variables (as the C library reads
// them: LANGUAGE, a list, first unless the locale is C or POSIX, then LC_ALL,
// LC_MESSAGES, LANG), or an empty text for the Portuguese source texts.
// `variable` gives a variable's value, empty when unset.
QString LanguageFor(const std::function<QString(const char*)>& variable);
// The same for this process's environment.
QString DesktopLanguage();

// Installs the desktop's language (ui/Translations.h): English or Brazilian
// Portuguese where the program is translated to it, European Portuguese for
// Portuguese, C, unset locales and every other language. Call once, after the
// application object exists.
void InstallTranslations();

// The program's text `source` (UTF-8 Portuguese) in the installed language.
QString Tr(const char* source);
// A message of the program, line by line (lines end in a carriage return):
// each line translated whole, or, when it holds a number, as its template
// with "%1" in the number's place.
std::string TrMessage(const std::string& text);

// The context of the program's own texts in the translation files.
inline constexpr const char* kTextContext = "Orbela";
