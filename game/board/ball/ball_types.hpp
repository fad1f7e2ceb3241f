#pragma once

namespace game {

enum class EBallType { ENone = 0, ENormal = 1, EGift = 2, EPP = 3, EAma = 4 };

// ENone: in the pool; EInBoard: on the board, colliding; EReturning: leaving (collider off, tweening).
enum class EBallStaus { ENone = 0, EInBoard = 1, EReturning = 2 };

}  // namespace game
