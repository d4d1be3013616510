#pragma once

class QScreen;

// The milliseconds between two frames of the screen a window is shown on:
// one refresh of that screen (60 Hz when it reports no rate), kept within
// 8..33 ms. Whatever waits for the next frame (a repaint, a drag step, a
// caption's layout) waits this long.
int FrameInterval(const QScreen* screen);
