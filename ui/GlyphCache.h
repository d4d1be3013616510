#pragma once

#include "draw/Glyphs.h"

// The glyphs the drawings print with on the desktop, filling the glyph cache
// of draw/Glyphs: the desktop font at a size in pixels, rendered aliased by
// Qt.
GlyphSource& DesktopGlyphs();
