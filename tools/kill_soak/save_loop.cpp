/*
 * Saves three kinds of data in a fixed order, round after round, and reports each finished round
 * with one byte. The byte is sent after the saves, so a reader that has received n bytes knows
 * that n rounds of save calls have returned.
 */
#include "tools/kill_soak/save_loop.hpp"

#include <unistd.h>

#include <cerrno>
#include <string>

#include "engine/io/preferences.hpp"
#include "game/services/extra/extra_entity_form.hpp"
#include "game/services/persist/persist_manager.hpp"
#include "game/shell/entity/game_entity_excute.hpp"

namespace kill_soak {

int runSaveLoop(const std::filesystem::path& folder, int progressFd) {
  game::PersistManager persist;
  persist.SetFolder(game::SavePath::PersistentDataPath, folder);
  game::GameEntityExcute progress;
  progress.Load(persist);
  game::BinarySerializer binary;
  game::ExtraEntity settings;
  settings.FirstPlay = false;
  eng::io::Preferences preferences(folder / "player_prefs.json");
  for (std::int32_t round = 1;; ++round) {
    // Records of different sizes, so that a torn write would show.
    progress.Entity.Score = round;
    // Widened before multiplying: round 3 gives 3000009, but from round 2148 on the product no
    // longer fits 32 bits.
    progress.Entity.DesBall = static_cast<std::int64_t>(round) * 1000003;
    progress.Entity.FirstGame = round % 2 == 0;
    progress.UpdateEntity();
    settings.OnlineTime = round;
    settings.Music = round % 3 != 0;
    persist.Save("ExtraEntity", settings, binary);
    preferences.setInt("RDM_open_times", round);
    // The length runs from 0 to 96 and starts over, so the file shrinks sharply at rounds 97, 194
    // and so on.
    preferences.setString("RDM_last_date", std::string(static_cast<std::size_t>(round % 97), 'd'));
    preferences.save();
    const char byte = 1;
    ssize_t n = 0;
    while ((n = ::write(progressFd, &byte, 1)) < 0 && errno == EINTR) {
    }
    if (n != 1) return 0;
  }
}

}  // namespace kill_soak
