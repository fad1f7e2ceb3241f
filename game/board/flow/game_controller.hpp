/*
 * Declares the controller that the rest of the board code talks to through IGameController.
 * Requests come in as status events, while taps and checks come in as direct calls that end in the
 * command queue. Eight services are injected by reference and must outlive the controller;
 * PreLoad() resolves a ninth, the game UI manager, which stays null until then. Two kinds of
 * status values meet here: the held ones, which Status() returns, and the "To" requests, which the
 * handler acts on but does not store.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "framework/assets/asset_loader.hpp"
#include "framework/core/container.hpp"
// The injected services must be complete where the container builds the controller.
#include "game/board/command/command.hpp"
#include "game/board/input/input.hpp"
#include "game/economy/fx/fx_manager.hpp"
#include "game/services/audio/audio.hpp"
#include "game/services/extra/extra_data.hpp"
#include "game/services/ui/ui.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/game_status.hpp"

namespace eng {
class Collider2D;
class GameObject;
}  // namespace eng

namespace game {

class ActionCommand;
class Ball;
class GameBoard;
class IUIGameManager;

// The spine of play: the status machine, the board, the per-frame tick and the tap dispatch.
class IGameController {
 public:
  virtual ~IGameController() = default;
  virtual eng::Task<void> PreLoad() = 0;
  virtual void AddDropBallCmd(std::function<void(ActionCommand&)> callback) = 0;
  virtual void TryVibration() = 0;
  virtual void AddCheckInterBallsCmd(std::function<void(ActionCommand&)> callback) = 0;
  // Takes the collider that was hit; a collider that is not part of a usable ball is ignored.
  virtual void AddInputCommand(eng::Collider2D& collider) = 0;
  // The counts describe one merge: balls merged, then PayPal and Amazon balls among those removed.
  virtual void CheckShowPP(int mergeCount, int targetNumber, int ppcount, int amCount) = 0;
  virtual void CheckRanAbsorbBall() = 0;

  // The held status (Ready, Fighting or Pause).
  virtual EGameStatus Status() const = 0;
  bool IsGameRunning() const { return Status() == EGameStatus::Fighting; }
  // None until the board is first switched on.
  virtual GameBoard* Board() const = 0;
  // True while a failure would still lead to the revive screen; cleared by ToReceive and set again
  // by ToNormalStart.
  virtual bool CanReceive() const = 0;
};

class GameController final : public IGameController {
 public:
  using Inject = fw::Inject<IUI, fw::AssetLoader, IEntityManager, ICommand, IInput, IAudio, IFX, IExtraData>;
  static constexpr const char* kBoardTemplate = "Assets/Asset/Prefabs/Game/GameBoard.prefab";

  GameController(IUI& ui, fw::AssetLoader& assets, IEntityManager& entities, ICommand& commands, IInput& input,
                 IAudio& audio, IFX& fx, IExtraData& extra);
  ~GameController() override;

  eng::Task<void> PreLoad() override;
  void AddDropBallCmd(std::function<void(ActionCommand&)> callback) override;
  void TryVibration() override;
  void AddCheckInterBallsCmd(std::function<void(ActionCommand&)> callback) override;
  void AddInputCommand(eng::Collider2D& collider) override;
  void CheckShowPP(int mergeCount, int targetNumber, int ppcount, int amCount) override;
  void CheckRanAbsorbBall() override;
  EGameStatus Status() const override { return _GameStatus; }
  GameBoard* Board() const override;
  bool CanReceive() const override { return IsCanReceive; }

  eng::Task<void> OnGameStausHandler(EventGameStausChange request);
  void OnUpdate();
  eng::Task<void> SwitchBoardStaus(bool isEnable);
  // Returns true when the ball's own kind used up the tap, in which case the prop and group checks
  // are skipped.
  bool CheckBallTypeOnClickBall(Ball& ball);
  bool CheckPropOnClickBall(Ball& ball);
  // Overwrites both counts, so callers need not clear them, and also tells the board whether
  // PayPal balls are about to go.
  void CheckOnDesSpecialBall(const std::vector<Ball*>& balls, int& desPP, int& desAm);

  // Whether the next failure offers a revive.
  bool IsCanReceive = true;
  bool IsWarning() const { return _isWarning; }

 private:
  void registerTick();
  eng::Task<void> openScreen(std::string name);
  static void raiseWarning(EGameFinishWarningStaus staus);

  IUI& ui_;
  fw::AssetLoader& assets_;
  IEntityManager& entities_;
  ICommand& commands_;
  IInput& input_;
  IAudio& audio_;
  IFX& fx_;
  IExtraData& extra_;  // kept for the services' order; nothing here reads it
  IUIGameManager* uiGame_ = nullptr;

  EGameStatus _GameStatus = EGameStatus::Ready;
  // Set when a finish warning is raised and cleared by the next tap that removes a linked group.
  bool _isWarning = false;
  // Keeps the loaded template for the controller's lifetime; boardObject_ is the instance made
  // from it.
  fw::AssetHandle boardHandle_;
  eng::Handle<eng::GameObject> boardObject_;
  std::uint64_t statusHandler_ = 0;
  std::uint64_t focusHandler_ = 0;
  std::uint64_t tick_ = 0;
  // Coroutines copy this pointer, so the flag can still be read after the controller is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
