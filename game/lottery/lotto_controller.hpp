#pragma once
// The lottery service and the draw reminders, as the game scene binds them.
#include "game/lottery/notify/notify_controller.hpp"
#include "game/lottery/service/lotto_controller.hpp"
