#pragma once
#include "engine/tween/sequence.hpp"

namespace game {

class XLabel;

// A balance label's icon pops (grows and shrinks back) as a reward lands on it. `pop` holds the
// running pop: a new one replaces it, so that quick rewards never leave the icon grown. A label
// without an icon stays as it is.
void PopLabelIcon(eng::Sequence& pop, XLabel* label);

}  // namespace game
