#pragma once
// The tutorial pages live beside the rules pages.
#include "game/lottery/screens/ui_explanation.hpp"
