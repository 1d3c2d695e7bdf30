#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Texture.h"

namespace test_support {

// A picture with something in it to compare: colour ramps over its width and height, waves
// a few texels long, a see-through ring and a clear outside, their edges soft as art's are.
engine::Texture* comparisonPicture(int wide, int high);

// The backend comparisons' own scenes, built from the engine's nodes, each a node to visit.
engine::Node* spritesAtAngles();
engine::Node* tintedAndFadingPictures();
engine::Node* additiveGlows();
engine::Node* labels();
// A full-screen picture drawn through a grid whose corners are moved, as the bomb's shake is.
engine::Node* shakenGrid();

} // namespace test_support
