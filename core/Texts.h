#pragma once

// Marks a text the user sees, in the program's own Portuguese, for the
// translation tools: the core keeps the Portuguese text, and the user
// interface shows it in the user's language (ui/Language.h). The marker is
// the text itself.
#define ORBELA_TEXT(context, text) text
