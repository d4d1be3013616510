#pragma once

#include <cstdint>

// The file of the desktop's glyphs (tools/glyphs writes it, FontGlyphs reads
// it), little-endian: the magic; the width and height (16 bits) that a view
// window's title bar and border add to its client area; the count of characters and each as 32
// bits; the count of sizes, then per size its pixels (16 bits), height and ascent and one advance
// per character (32 bits, in 64ths of a pixel), then per character a count of spans (16 bits;
// kBakedNoInk when its ink is left to the page) and the spans, each dy, dx0, dx1 as signed 16 bits.
inline constexpr char kBakedMagic[4] = {'O', 'G', 'L', '1'};
inline constexpr int kBakedUnitsPerPixel = 64;
inline constexpr uint16_t kBakedNoInk = 0xFFFF;
