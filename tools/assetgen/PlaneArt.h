#pragma once

#include "tools/assetgen/Picture.h"

#include <cairo.h>

namespace assetgen {

// The four player planes, nose up, drawn into a 136 x 129 box at the current transform:
// 1 a blue interceptor, 2 a green heavy fighter, 3 a red delta, 4 a gold flying wing.
void drawPlane(cairo_t* cr, int planeNo, bool withFlame = true);
// One plane as a 136 x 129 picture (its battle frame).
Picture planeFrame(int planeNo);
// The hangar picture: the same plane, larger, above a lit stand.
Picture hangarPicture(int planeNo);

} // namespace assetgen
