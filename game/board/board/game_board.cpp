/*
 * Runs the falling-ball board: a coroutine drops balls, a half-second interval queues a link
 * check, and a level-up event clears low grades. NormalStart or Receive starts both loops; hiding
 * the board cancels them, and showing it again does not bring them back. No list of balls is kept:
 * the queries walk the container's children, so a ball counts as long as it is parented there.
 * Special balls are paced by three quota objects, which the drop and removal code must keep
 * informed.
 */
#include "game/board/board/game_board.hpp"

#include <algorithm>

#include "engine/async/scheduler.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/collider2d.hpp"
#include "fmt/format.h"
#include "framework/core/core.hpp"
#include "framework/i18n/localization.hpp"
#include "game/board/ball/ball.hpp"
#include "game/board/ball/collider_helper.hpp"
#include "game/board/ball/number_helper.hpp"
#include "game/board/command/action_command.hpp"
#include "game/board/command/command.hpp"
#include "game/board/flow/game_controller.hpp"
#include "game/board/pool/pool_controller.hpp"
#include "game/economy/fx/fx_manager.hpp"
#include "game/economy/task/task_manager.hpp"
#include "game/services/audio/audio.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"

namespace game {

namespace {
fw::Container& services() { return fw::Core::main()->container(); }
// Serves as the lookup key and also as the text shown when no Localization is registered.
constexpr const char* kLevelUpTip = "Level up, and diamonds with numbers no more than {0} will be cleared!";
}  // namespace

GameBoard::GameBoard()
    : pools_(services().resolve<IPoolController>()),
      controller_(services().resolve<IGameController>()),
      commands_(services().resolve<ICommand>()),
      tasks_(services().resolve<ITaskM>()),
      fx_(services().resolve<IFX>()),
      audio_(services().resolve<IAudio>()) {}

// The interval, the coroutine and the event handler all use this object, so they are cut off here
// even if the board was never disabled.
GameBoard::~GameBoard() {
  loops_.cancel();
  dropLoop_.cancel();
  KorvexEx::Remove(levelUpHandler_);
}

eng::Transform* GameBoard::Container() const { return m_ContainerBall ? &m_ContainerBall->transform() : nullptr; }

float GameBoard::DropY() const { return m_BoardEdgeTop ? m_BoardEdgeTop->transform().position().y : 0; }

void GameBoard::onEnable() {
  levelUpHandler_ = KorvexEx::RegisterEmpty<ELevelUp>([this] { OnLevelUpHandler(); });
  if (auto* edge = m_BoardEdgeTop.get(); edge && edge->points().size() >= 2) {
    _MinX = edge->points()[0].x;
    _MaxX = edge->points()[1].x;
  }
}

void GameBoard::onDisable() {
  KorvexEx::Remove(levelUpHandler_);
  levelUpHandler_ = 0;
  // A hidden board runs nothing.
  StopAllLoops();
}

void GameBoard::onDestroy() { StopDropBall(); }

void GameBoard::Show() { gameObject().setActive(true); }
void GameBoard::Hide() { gameObject().setActive(false); }

// ------------------------------------------------------------------ starting and stopping

void GameBoard::NormalStart() {
  _amaBall.Reset();
  _ppBall.Reset();
  _giftBall.Reset();
  ReturnBoardBalls();
  PauseAllLoops = false;
  startLoops();
}

// Goes on with the present pile after clearing its low grades, whereas NormalStart returns the
// balls and resets the quotas. The grade is needed only as an out parameter.
void GameBoard::Receive() {
  int grade = 0;
  ReturnBoradBallsOfLevelUp(grade);
  PauseAllLoops = false;
  startLoops();
}

// Call it with the loops stopped: nothing here cancels a running drop coroutine, so a second one
// would drop balls beside it.
void GameBoard::startLoops() {
  loopsRunning_ = true;
  IEDropBall(dropLoop_.token()).forget("board drop loop");
  linkCheck_ = eng::interval(0.5, eng::TimeBase::Game, [this] { UpdatePerSec(); }, loops_.token());
}

void GameBoard::StopAllLoops() {
  loopsRunning_ = false;
  // A cancelled source stays cancelled, so a fresh one is needed for the next start.
  loops_.cancel();
  loops_ = eng::CancellationSource();
  linkCheck_.dispose();
  StopDropBall();
}

// The drop loop has a source of its own, so dropping can end while the link check goes on.
void GameBoard::StopDropBall() {
  dropLoop_.cancel();
  dropLoop_ = eng::CancellationSource();
}

// Takes the balls already leaving as well, unlike GetBoardBalls. The loop runs over a copied list
// of pointers, so it does not depend on the container's children staying in place.
void GameBoard::ReturnBoardBalls() {
  for (Ball* b : containerBalls()) {
    if (b->IsSpecial()) CheckDesRdmBall(*b);
    b->ToReturnNoAnim();
  }
}

// ------------------------------------------------------------------ queries

std::vector<Ball*> GameBoard::containerBalls() const {
  std::vector<Ball*> out;
  auto* c = Container();
  if (!c) return out;
  out.reserve(c->childCount());
  for (std::size_t i = 0; i < c->childCount(); ++i)
    if (auto* b = c->child(i)->gameObject().getComponent<Ball>()) out.push_back(b);
  return out;
}

std::vector<Ball*> GameBoard::GetBoardBalls() const {
  auto balls = containerBalls();
  std::erase_if(balls, [](Ball* b) { return b->IsLeaving(); });
  return balls;
}

std::vector<Ball*> GameBoard::GetBallsByGrade(int grade) const {
  auto balls = GetBoardBalls();
  std::erase_if(balls, [grade](Ball* b) { return b->Grade != grade; });
  return balls;
}

// An empty board gives 1, so DropOneBall has a valid maximum to draw the first grade from.
int GameBoard::GetMaxGrade() const {
  int m = 1;
  for (Ball* b : GetBoardBalls()) m = std::max(m, b->Grade);
  return m;
}

// Draws once from all balls on the board: when a special one comes up the result is null, even if
// normal balls are there.
Ball* GameBoard::CheckRanAbsorbBall() const {
  auto balls = GetBoardBalls();
  if (balls.empty()) return nullptr;
  Ball* b = balls[static_cast<std::size_t>(engine().random().range(0, static_cast<int>(balls.size())))];
  return b->IsSpecial() ? nullptr : b;
}

// Not a plain query: the first ball that is not special is also switched into its addition state
// before it is returned.
Ball* GameBoard::CheckAbsorbBall() {
  for (Ball* b : GetBoardBalls())
    if (!b->IsSpecial()) {
      b->SwitchAdditonState(true);
      return b;
    }
  return nullptr;
}

int GameBoard::ReturnBoradBallsByNumber(int number) {
  int n = 0;
  for (Ball* b : GetBoardBalls())
    if (b->Number() == number) {
      b->DoLevelUpReturnTween();
      ++n;
    }
  return n;
}

// Without an edge this is false, so the drop loop would not be held back.
bool GameBoard::CheckOutRange() const {
  auto* edge = m_BoardEdgeTop.get();
  return edge && !ColliderHelper::GetCollidersOfBalls(*edge).empty();
}

// ------------------------------------------------------------------ quotas

void GameBoard::WriteToLinkDesCount() {
  if (!fx_.FxReady()) return;
  _giftBall.LinkDes();
  _amaBall.LinkDes();
  _ppBall.LinkDes();
}

void GameBoard::OnWillDesPPBall(bool isHas) {
  if (!isHas) return;
  _ppBall.OnDesBall();
  _ppBall.TryAddNeedDropOnce();
}

void GameBoard::CheckDesRdmBall(const Ball& ball) {
  if (ball.IsPP())
    _ppBall.OnDesBall();
  else if (ball.IsAma())
    _amaBall.OnDesBall();
  else if (ball.IsGift())
    _giftBall.OnDesBall();
}

// ------------------------------------------------------------------ the drop loop

float GameBoard::GetDropX() {
  auto& rng = engine().random();
  // The sides take turns. With the template's edge the first drop falls between -5.2 and 0, the
  // next between 0 and 5.2.
  float x = _lastRanLeft ? rng.range(0.0f, _MaxX) : rng.range(_MinX, 0.0f);
  _lastRanLeft = !_lastRanLeft;
  return x;
}

// At most one special ball is chosen per drop, and the Ama quota goes before the PP quota. While
// the effects are not ready both wait and normal balls fall instead, with a grade drawn from the
// highest one on the board.
void GameBoard::DropOneBall() {
  audio_.SimplePlaySound("ball_born", 0, "mp3");
  Ball* ball = Ball::CreateInstance(pools_);
  if (_amaBall.NeedDropCount > 0 && fx_.FxReady()) {
    ball->SetData(EBallType::EAma, 0, EBallStaus::EInBoard);
    _amaBall.OnDropBall();
  } else if (_ppBall.NeedDropCount > 0 && fx_.FxReady()) {
    ball->SetData(EBallType::EPP, 0, EBallStaus::EInBoard);
    _ppBall.OnDropBall();
  } else {
    ball->SetData(EBallType::ENormal, NumberHelper::RanBallGrade(GetMaxGrade(), engine().random()),
                  EBallStaus::EInBoard);
  }
  const float x = GetDropX();
  if (auto* c = Container()) ball->StartDrop(*c, x, DropY());
}

// The loop has no exit of its own; cancelling the token ends it at a delay. The edge and the pause
// flag are tested before each drop, and while either blocks, the next look comes a second later.
eng::Task<void> GameBoard::IEDropBall(eng::CancellationToken token) {
  for (;;) {
    if (CheckOutRange() || PauseAllLoops) {
      co_await eng::delay(1.0, eng::TimeBase::Game, token);
      continue;
    }
    DropOneBall();
    co_await eng::delay(0.1, eng::TimeBase::Game, token);
  }
}

// ------------------------------------------------------------------ the link check

void GameBoard::UpdatePerSec() {
  // Skipping while a command is pending keeps checks from piling up behind one another.
  if (PauseAllLoops || commands_.CommandCount() != 0) return;
  controller_.AddCheckInterBallsCmd([this](ActionCommand& c) { CheckLinkedBallsAndOutline(c); });
}

void GameBoard::CheckLinkedBallsAndOutline(ActionCommand& command) {
  const auto balls = GetBoardBalls();
  // Marks on the balls, not a search of a list per contact: the check stays linear in the contacts.
  const std::uint32_t stamp = Ball::NewSearchStamp();
  // Counts balls, not contacts. If A touches B and B touches C, all of one grade, A's turn enters
  // A and B, B's turn adds only C, and C's turn adds none: 3.
  std::size_t linked = 0;
  std::vector<Ball*> same;
  auto enter = [stamp, &linked](Ball* b) {
    if (!b->MarkSearched(stamp)) return;
    ++linked;
    b->SwitchOutline(true);
  };
  for (Ball* b : balls) {
    same.clear();
    b->CollectSameGradeColliders(same);
    if (same.empty()) {
      b->SwitchOutline(false);
      continue;
    }
    enter(b);
    for (Ball* s : same) enter(s);
  }
  // An empty board also passes the all_of test, so the edge test has to hold as well before the
  // warning goes out.
  if (linked == 0 && std::all_of(balls.begin(), balls.end(), [](Ball* b) { return b->IsStatic(); }) &&
      CheckOutRange())
    KorvexEx::Call(EventGameStausChange(EGameStatus::ToFinishWarning));
  for (Ball* b : balls) b->SavePositionToLast();
  // Must be reached on every path: UpdatePerSec queues no new check while a command is pending.
  command.ToFinish();
}

// ------------------------------------------------------------------ level-up

int GameBoard::ReturnBoradBallsOfLevelUp(int& grade) {
  const auto balls = GetBoardBalls();
  // Grades above 10 are ignored and the floor is 6, so the cleared grade lies between 0 and 4.
  // With grades 3, 9 and 12 on the board, m is 9 and normal balls up to grade 3 leave.
  int m = 6;
  for (Ball* b : balls)
    if (b->Grade <= 10) m = std::max(m, b->Grade);
  grade = m - 6;
  if (m == 6 || balls.empty()) return 0;
  int cleared = 0;
  for (Ball* b : balls) {
    if (!b->IsNormal() || b->Grade > grade) continue;
    CheckDesRdmBall(*b);
    // Read before the leaving tween starts, so the effect gets the place and size the ball had on
    // the board.
    const eng::Vec3 pos = b->transform().position();
    const eng::Vec3 scale = b->transform().localScale();
    b->DoLevelUpReturnTween();
    pools_.PlayEffMinDes(pos, scale);
    ++cleared;
  }
  return cleared;
}

void GameBoard::OnLevelUpHandler() {
  _amaBall.TrySetNeedDropMinOne();
  _ppBall.TrySetNeedDropMinOne();
  tasks_.AddTaskProg(ETaskType::ELevel, 0, 1);
  int grade = 0;
  ReturnBoradBallsOfLevelUp(grade);
  // Depends on the grade, not on the number cleared: the tip also appears when no ball was low
  // enough to leave.
  if (grade <= 0) return;
  audio_.SimplePlaySound("level_up_clear", 0, "mp3");
  std::string text = kLevelUpTip;
  if (auto* loc = services().tryResolve<fw::Localization>()) text = loc->text(kLevelUpTip);
  // The number shown is two to the power of the grade: grade 3 gives 8. A translation without the
  // placeholder is shown unchanged.
  if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(1 << grade));
  EventTipMessage tip(text);
  tip.TipStaus = EventTipMessage::Staus::EAutoKill;
  KorvexEx::Call(tip);
}

}  // namespace game
