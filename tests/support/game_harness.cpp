/*
 * Runs the game program inside a test and gives the test hands and eyes: input goes in through the
 * engine's input system, while events and log lines are gathered in lists that grow until the test
 * clears the events or the harness dies. Time passes only through frame(), on which the waiting,
 * booting and pressing helpers are built. Most helpers reach the game through the main core, so
 * they need a booted program; the constructor only builds it.
 */
#include "tests/support/game_harness.hpp"

#include "engine/io/save_writer.hpp"

#include "game/shell/events/korvex_ex.hpp"

#include "game/shell/time/time_util.hpp"

#include <filesystem>
#include <random>

#include "engine/input/input_system.hpp"
#include "engine/render/camera.hpp"
#include "game/board/flow/game_controller.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "framework/assets/asset_loader.hpp"
#include "framework/ui/ui_kit.hpp"
#include "game/shell/boot/startup_status.hpp"
#include "game/shell/events/event_records.hpp"

namespace testing_support {

namespace {
// Port 9 on loopback: nothing listens, so requests fail at once and locally.
constexpr const char* kLoopbackSettings = R"({
  "redeemServerBaseUrl": "http://127.0.0.1:9",
  "timeServerBaseUrl": "http://127.0.0.1:9",
  "sntpHosts": ["127.0.0.1"],
  "sntpPort": 9,
  "redeemBodyKey": "Dev0Key1Local234",
  "saveFilePassword": "test-password"
})";

// Two random numbers in the name keep the folders of test programs running side by side apart.
std::string makeTempFolder() {
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path() / ("tapmerge-test-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(base);
  return base.string();
}
}  // namespace

GameHarness::GameHarness() : GameHarness(Options{}) {}

// A folder passed in by the caller is used as it is and outlives the harness, so a second harness
// can start from the files of the first. Only a folder made here is marked as owned.
GameHarness::GameHarness(Options options) {
  dataFolder_ = options.dataFolder;
  if (dataFolder_.empty()) {
    dataFolder_ = makeTempFolder();
    ownsFolder_ = true;
  }
  // The log sink and the creation hook go in before the program is built, so that nothing logged
  // or raised during its start is missed.
  previousSink_ = eng::Log::setSink([this](eng::LogLevel level, std::string_view line) {
    logLines_.emplace_back(std::string(eng::toString(level)) + ": " + std::string(line));
  });
  fw::Core::setCreationHook([this](fw::Core& core) {
    core.events().observe([this](const std::string& name, const std::string& group, const std::any& payload) {
      events_.push_back({name, group, payload});
    });
  });
  clock_ = std::make_shared<eng::VirtualClock>(options.startUnixMs);
  game::ProgramOptions po;
  po.headless = true;
  // Also for the tests that open a window.
  po.onlyThisMachine = true;
  po.dataFolder = dataFolder_;
  po.seed = options.seed;
  po.settingsFile = dataFolder_ + "/no-user-settings.json";
  // A non-empty settings string replaces the loopback one as a whole, so a test that passes its
  // own must name the loopback servers again if it relies on them.
  po.settingsOverride = options.settings.empty() ? kLoopbackSettings : options.settings;
  // Runs last, so it can change any option set above. A data folder changed here is not seen by
  // dataFolder() or by the clean-up.
  if (options.configure) options.configure(po);
  program_ = std::make_unique<game::Program>(po, clock_);
}

// The order matters: the program goes first, while the sink, the hook and the lists they write to
// still exist. The hook and sink hold this object's address and must be gone before it is. The
// folder is removed last, when no program uses it, and the error code keeps a failed removal from
// throwing out of the destructor.
GameHarness::~GameHarness() {
  program_.reset();
  fw::Core::setCreationHook({});
  eng::Log::setSink(previousSink_);
  if (ownsFolder_) {
    std::error_code ec;
    std::filesystem::remove_all(dataFolder_, ec);
  }
}

void GameHarness::waitForSaves() {
  if (auto writer = eng::io::SaveWriter::find(engine())) writer->flush();
}

// Throws instead of handing out a null core, which also covers every service() call made too
// early.
fw::Core& GameHarness::core() {
  auto* c = fw::Core::main();
  if (!c) throw std::logic_error("no core yet: boot first");
  return *c;
}

// The clock moves first, so the frame already sees the new time.
void GameHarness::frame(double dt) {
  clock_->advance(dt);
  engine().frame();
}

void GameHarness::frames(int n, double dt) {
  for (int i = 0; i < n; ++i) frame(dt);
}

// Rounds to the nearest whole frame: 8.0 s gives 480 frames, 0.01 s gives one, and 0.005 s gives
// none.
void GameHarness::advance(double seconds) {
  int n = static_cast<int>(seconds * 60.0 + 0.5);
  frames(n);
}

// The condition is tested before each frame and once more after the last, so a condition that
// already holds costs no frame, and maxFrames of 0 still tests it once.
bool GameHarness::runUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    frame();
  }
  return done();
}

// Searches every event recorded so far, so it returns at once if the request was already raised. A
// failed start-up also ends the wait, rather than using up all frames, and the last check turns
// that into false.
bool GameHarness::bootToFirstGame(int maxFrames) {
  return runUntil(
      [this] {
        for (auto& e : events_)
          if (e.name == game::EventGameStausChange::kName) {
            auto* p = std::any_cast<game::EventGameStausChange>(&e.payload);
            if (p && p->GameStatus == game::EGameStatus::ToNormalStart) return true;
          }
        return game::StartupStatus::failed();
      },
      maxFrames) &&
         !game::StartupStatus::failed();
}

// The first wait must succeed before the controller is resolved below. Each wait has its own
// maxFrames, so the whole call can take twice that many.
bool GameHarness::bootToPlay(int maxFrames) {
  if (!bootToFirstGame(maxFrames)) return false;
  return runUntil(
      [this] {
        auto& c = service<game::IGameController>();
        return c.Board() && c.Status() == game::EGameStatus::Fighting;
      },
      maxFrames);
}

// Returns null instead of throwing while there is no core or the controller is not bound yet, so
// it can be polled during the boot.
game::GameBoard* GameHarness::board() {
  auto* core = fw::Core::main();
  if (!core || !core->container().isBound<game::IGameController>()) return nullptr;
  return core->container().resolve<game::IGameController>().Board();
}

eng::Vec2 GameHarness::worldToScreen(eng::Vec2 world) {
  auto* cam = eng::Camera::main(engine());
  if (!cam) throw std::logic_error("no main camera");
  return cam->worldToScreen(world);
}

void GameHarness::tapWorld(eng::Vec2 world) { eng::InputSystem::of(engine()).tap(worldToScreen(world)); }

bool GameHarness::pressUI(const std::string& path) {
  eng::GameObject* control = engine().find("UIRoot/" + path);
  auto* input = eng::InputSystem::find(engine());
  if (!control || !control->activeInHierarchy() || !input) return false;
  auto* rect = control->getComponent<eng::ui::RectTransform>();
  eng::ui::Canvas* canvas = eng::ui::Canvas::of(*control);
  if (!rect || !canvas) return false;
  canvas->refresh();
  const eng::Vec2 point = canvas->worldToCanvasPoint(rect->worldCenter());
  // What lies on top is found before the tap, because the tap itself may close or cover the
  // control. A hit on a child of the control, such as its label, counts as the control. Without an
  // event system the tap is still sent, but the result is false.
  bool onTop = false;
  if (auto* es = eng::ui::EventSystem::current())
    if (eng::GameObject* hit = es->raycast(point)) onTop = hit->transform().isChildOf(control->transform());
  input->tap(input->geometry().canvasToScreen(point));
  frame();
  frame();
  return onTop;
}

// Prefers a label on the object itself and only then looks below it.
std::string GameHarness::labelText(const std::string& path) {
  eng::GameObject* obj = engine().find("UIRoot/" + path);
  if (!obj) throw std::runtime_error("no UI object at " + path);
  auto* label = obj->getComponent<eng::ui::Label>();
  if (!label) label = obj->getComponentInChildren<eng::ui::Label>(true);
  if (!label) throw std::runtime_error("no label at " + path);
  return label->text();
}

std::vector<std::string> GameHarness::openPanels() {
  std::vector<std::string> names;
  const std::string suffix = fw::AssetLoader::kTemplateSuffix;
  for (fw::PanelEntity* e : service<fw::UIKit>().entities()) {
    std::string n = e->assetName;
    // The length is checked first because the subtraction would wrap around for a name shorter
    // than the suffix. Names without the suffix are kept whole.
    if (n.size() >= suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0)
      n.resize(n.size() - suffix.size());
    names.push_back(n);
  }
  return names;
}

bool GameHarness::isOpen(const std::string& panel) {
  for (const auto& n : openPanels())
    if (n == panel) return true;
  return false;
}

// Looks exactly two levels down, at the pages within each layer, and skips inactive pages. If two
// layers hold an active page of the same name, the first layer wins.
std::string GameHarness::panelPath(const std::string& panel) {
  eng::GameObject* root = engine().find("UIRoot");
  if (!root) return "";
  for (std::size_t i = 0; i < root->transform().childCount(); ++i) {
    eng::Transform* layer = root->transform().child(i);
    for (std::size_t j = 0; j < layer->childCount(); ++j) {
      eng::Transform* page = layer->child(j);
      if (page->gameObject().name() == panel && page->gameObject().activeInHierarchy())
        return layer->gameObject().name() + "/" + panel;
    }
  }
  return "";
}

// A panel that is not open gives false without running a frame.
bool GameHarness::pressInPanel(const std::string& panel, const std::string& path) {
  const std::string at = panelPath(panel);
  return !at.empty() && pressUI(at + "/" + path);
}

std::string GameHarness::panelText(const std::string& panel, const std::string& path) {
  const std::string at = panelPath(panel);
  if (at.empty()) throw std::runtime_error("no open panel " + panel);
  return labelText(at + "/" + path);
}

bool GameHarness::panelActive(const std::string& panel, const std::string& path) {
  const std::string at = panelPath(panel);
  if (at.empty()) return false;
  eng::GameObject* obj = engine().find("UIRoot/" + at + "/" + path);
  return obj && obj->activeInHierarchy();
}

// The event is only queued; the frame that follows handles it. Without an input system the frame
// still runs.
void GameHarness::sendFocus(bool focus) {
  if (auto* input = eng::InputSystem::find(engine()))
    input->queue({focus ? eng::InputEvent::Kind::FocusGained : eng::InputEvent::Kind::FocusLost});
  frame();
}

void GameHarness::sendPause(bool paused) {
  if (auto* input = eng::InputSystem::find(engine()))
    input->queue({paused ? eng::InputEvent::Kind::Paused : eng::InputEvent::Kind::Resumed});
  frame();
}

// The frame lets the program handle the quit event before the engine is torn down.
void GameHarness::sendQuit() {
  if (auto* input = eng::InputSystem::find(engine())) input->queue({eng::InputEvent::Kind::Quit});
  frame();
  engine().shutdown();
}

// The time is stored before the event is raised, so listeners that ask for it get the new value.
// This takes seconds, while setDeviceTime takes milliseconds.
void GameHarness::setServerTime(std::int64_t unixSeconds, bool announce) {
  auto data = game::TimeUtil::ServerTimeData();
  data->SetInfo(true, unixSeconds);
  if (announce) game::KorvexEx::Call(game::EventServerCallBack{data});
}

void GameHarness::setDeviceTime(std::int64_t unixMs) { clock_->setUnixMilliseconds(unixMs); }
void GameHarness::setDeviceUtcOffset(std::int64_t seconds) { clock_->setUtcOffset(seconds); }

std::vector<std::string> GameHarness::eventNames() const {
  std::vector<std::string> names;
  for (auto& e : events_) names.push_back(e.name);
  return names;
}

std::size_t GameHarness::countEvents(const std::string& name) const {
  std::size_t n = 0;
  for (auto& e : events_) n += e.name == name;
  return n;
}

// Matches part of a stored line, which starts with its level, so the level can be part of the
// search.
bool GameHarness::logContains(const std::string& text) const {
  for (auto& l : logLines_)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace testing_support
