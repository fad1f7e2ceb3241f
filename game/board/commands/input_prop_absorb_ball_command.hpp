#pragma once
// The merge family shares one algorithm and one file pair.
#include "game/board/commands/merge_family_command.hpp"
