#pragma once

#include <QString>

// The program's texts and the texts Qt itself shows in the program's boxes
// (the standard buttons, the menu of a text field) in a language the program
// is translated to, or in European Portuguese, the program's own.

// Installs the translators of `language` ("en", "pt_BR"; empty for the
// program's European Portuguese) in place of those installed before: Qt's
// own catalogue for that language and, for Portuguese, whose standard
// buttons Qt's catalogue may lack, the program's own texts for them.
// Returns false, leaving Portuguese, when the program has no translation
// into it.
bool InstallLanguage(const QString& language);
// The language installed now, empty for Portuguese.
QString InstalledLanguage();
