#pragma once
// Exploding framed windows that save the cells under them on the window stack
// and give them back when closed, in reverse order of opening.

#include "screen/machine.h"

namespace vantrel {

// Pause between two steps of the explode animation.
inline constexpr double kExplodePause = 0.015;

void OpenWindow(Machine& m, int row, int column, int height, int width, int attribute, int style,
                int shadow, int explode);
void CloseWindow(Machine& m);

}  // namespace vantrel
