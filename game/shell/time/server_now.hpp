#pragma once
#include <cstdint>

namespace game {

// Now on the server's clock as last fetched, or on the device's UTC clock before any fetch; for
// the screens whose countdowns may show a device time rather than none.
std::int64_t ServerNowOrDevice();

}  // namespace game
