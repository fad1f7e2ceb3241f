#pragma once

namespace game {

enum class EGameStatus { Ready = 0, Fighting, Pause, ToNormalStart, ToFinishWarning, ToFail, ToReceive, ToResume, ToRestart, ToHome };

const char* ToString(EGameStatus s);

}  // namespace game
