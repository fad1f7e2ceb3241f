/*
 * Joins the moves of the balls onto the target into one sequence and keeps the command Running
 * until it ends. Execute settles the new grade up front; complete, run by the sequence, reports
 * count, score and rewards, while OnCleared takes its place when the runner is cleared first, so a
 * merge is reported at most once.
 */
#include "game/board/commands/merge_family_command.hpp"

#include "engine/core/engine.hpp"
#include "framework/core/core.hpp"
#include "game/board/ball/number_helper.hpp"
#include "game/board/flow/game_controller.hpp"
#include "game/board/pool/pool_controller.hpp"
#include "game/economy/task/task_manager.hpp"
#include "game/services/audio/audio.hpp"
#include "game/shell/entity/entity_manager.hpp"

namespace game {

namespace {
fw::Container& services() { return fw::Core::main()->container(); }
}  // namespace

MergeFamilyCommand::MergeFamilyCommand(IGameController& gameController, int ppcount, int daCount, Ball& target,
                                       const std::vector<Ball*>& balls, bool isForbidInput, Rules rules)
    : _gameController(gameController),
      _audio(services().resolve<IAudio>()),
      _task(services().resolve<ITaskM>()),
      entities_(services().resolve<IEntityManager>()),
      pools_(services().resolve<IPoolController>()),
      _ppCount(ppcount),
      _daCount(daCount),
      _touchBall(target),
      rules_(rules) {
  ForbidInput = isForbidInput;
  balls_.reserve(balls.size());
  // The list must hold no null and should include the target: its number enters the sum only from
  // here, and the n - 1 destroyed balls leave one out for it.
  for (Ball* b : balls) balls_.emplace_back(*b);
}

void MergeFamilyCommand::Execute() {
  ToRunning();
  watchClear();
  if (rules_.absorbSound) _audio.SimplePlaySound("Absorb", 0, "ogg");
  Ball* target = _touchBall.get();
  if (!target) {
    ToFinish();
    return;
  }
  seq_ = eng::tween::sequence(target->engine());
  int sum = 0;
  for (auto& tb : balls_) {
    Ball* b = tb.get();
    if (!b) continue;
    sum += b->Number();
    if (b != target) seq_.join(b->DoEnterTouchBall(target->CenterPos(), nullptr));
  }
  const int n = static_cast<int>(balls_.size());
  _task.AddTaskProg(ETaskType::EMergeTimes, 0, 1);
  // This needs five balls or more, while the bonus absorb in complete starts at four.
  if (n - 1 > 3) _task.AddTaskProg(ETaskType::EMergeNumberTimes, 4, 1);
  // Five balls of number 4 sum to 20, so the grade is 4, the exponent of 16.
  grade_ = NumberHelper::GetExpOfTwo(sum, true);
  target->SwitchOutline(false);
  if (target->IsPP()) target->SwitchType(EBallType::ENormal, false);
  if (grade_ > 10) {
    // A sum of 4096 would be grade 12; it is held at 11, which is 2048.
    grade_ = 11;
    _task.AddTaskProg(ETaskType::EMerge2048, 2048, 1);
  }
  if (rules_.moveTargetEffect) OnMoveTarget();
  IGameController* controller = &_gameController;
  auto gradeTween = target->SwitchGrade(grade_, true, [controller] { controller->TryVibration(); });
  if (gradeTween.isActive()) seq_.insert(0.2f, gradeTween);
  std::weak_ptr<BoardCommand> weak = weak_from_this();
  seq_.onComplete([weak] {
    if (auto self = weak.lock()) static_cast<MergeFamilyCommand&>(*self).complete();
  });
  // Held by the sequence's callback until it has run: the runner only keeps a reference.
  auto keep = shared_from_this();
  seq_.onKill([keep] {});
}

void MergeFamilyCommand::OnMoveTarget() {
  _audio.SimplePlaySound("ball_merge", 0, "mp3");
  if (Ball* t = _touchBall.get()) {
    eng::Vec2 c = t->CenterPos();
    pools_.PlayEffMerge({c.x, c.y, 0});
  }
}

void MergeFamilyCommand::complete() {
  if (cleared()) return;
  // Done first, so that a clear set off by the calls below cannot reach OnCleared.
  unwatchClear();
  const int n = static_cast<int>(balls_.size());
  auto& progress = entities_.GameEntityExcute();
  progress.AddDesBall(n - 1);
  progress.AddScore(grade_);
  if (rules_.rewardCheck) {
    Ball* t = _touchBall.get();
    // If the target is no longer this command's ball, its number comes from the grade: grade 4
    // gives 1 << 4 = 16.
    _gameController.CheckShowPP(n, t ? t->Number() : (grade_ >= 11 ? 2048 : 1 << grade_), _ppCount, _daCount);
  }
  if (rules_.bonusAbsorb && n > 3) _gameController.CheckRanAbsorbBall();
  ToFinish();
}

void MergeFamilyCommand::OnCleared() {
  seq_.kill(false);
  Ball* target = _touchBall.get();
  for (auto& tb : balls_) {
    Ball* b = tb.get();
    // The target is left out because it stays on the board with the merged grade.
    if (b && b != target && b->IsLeaving()) b->ToReturnNoAnim();
  }
  // The numbers of the vanished balls live on in the target, as the merge would have left it.
  if (target && target->IsInBoard()) target->SwitchGrade(grade_, false, nullptr);
  ToFinish();
}

}  // namespace game
