#pragma once

namespace game {

enum class EGameStatus { Ready = 0, Fighting, Pause, ToNormalStart, ToFinishWarning, ToFail, ToReceive, ToResume, ToRestart, ToHome };

// The state of the HUD's finish countdown.
enum class EGameFinishWarningStaus { ENone = 0, ERunnning = 1, EPause = 2, EStop = 3 };

enum class EPropType { ENone = 0, EHammer = 1, EBallAbsorb = 2 };

const char* ToString(EGameStatus s);

}  // namespace game
