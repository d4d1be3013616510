#pragma once

#include "draw/Glyphs.h"
// The font and the Greek letters have headers of their own; they are
// included here too while files reach them through ui/DrawWindow.h.
#include "ui/DesktopFont.h"
#include "ui/GreekText.h"

// The glyphs the drawings print with on the desktop, filling the glyph cache
// of draw/Glyphs: the desktop font at a size in pixels, rendered aliased by
// Qt.
GlyphSource& DesktopGlyphs();
