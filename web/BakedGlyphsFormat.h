#pragma once

// The file of the desktop's glyphs (tools/glyphs writes it, FontGlyphs reads
// it), little-endian: the magic; the width and height (16 bits) that a view
// window's title bar and border add to its client area; the length (16 bits)
// and the UTF-8 bytes of the name the desktop gives its font's family in a
// figure's SVG (a file of the magic before has neither); the count of
// characters (16 bits) and each as 32 bits; the count of sizes (16 bits) and
// for each its pixels (16 bits), where its block begins from the start of
// the file (32 bits) and 16 bits of 0; then the blocks. A size's block: its
// height and ascent (32 bits) and one advance per character (16 bits), all
// in 64ths of a pixel; then per character a byte, 1 when its ink follows:
// its box, top and left (signed) and width and height (16 bits each), from
// the top-left of its cell, then the box's pixels row by row, one bit each
// (1 ink, the lowest bit of a byte first), in whole bytes. A character whose
// ink does not follow is rasterised by the page.
inline constexpr char kBakedMagic[4] = {'O', 'G', 'L', '4'};
// The magic before, of a file without the family's name.
inline constexpr char kBakedMagicUnnamed[4] = {'O', 'G', 'L', '3'};
// The longest family name read.
inline constexpr unsigned kBakedFamilyBytes = 255;
inline constexpr int kBakedUnitsPerPixel = 64;
