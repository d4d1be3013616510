#pragma once

// The texts Qt itself shows in the program's boxes (the standard buttons,
// the menu of a text field) in the language of the program's own texts:
// European Portuguese for Portuguese, C and unset locales. Installs Qt's own
// catalogue for that language and, for the standard buttons, which that
// catalogue may lack, the program's own texts. Call once, after the
// application object exists.
void InstallTranslations();
