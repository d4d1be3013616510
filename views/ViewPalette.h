#pragma once

// The views draw with the colours of their figures.
#include "draw/ViewPalette.h"
