// The game's sound files under assets/Asset/Audios/: every name that the game plays, in the file
// kind it asks for, readable and decodable, and of a length that suits its use.
#include <gtest/gtest.h>

#include "audio_test_support.hpp"
#include "engine/audio/audio_file_info.hpp"
#include "engine/audio/sdl_audio_device.hpp"

using namespace eng;
using namespace audio_test;

namespace {

struct GameSound {
  const char* name;
  const char* kind;
  double maxSeconds;
};

// Button and board taps use "ogg"; every other sound and both music tracks "mp3".
const GameSound kSounds[] = {
    {"click", "ogg", 0.5},           {"special_ball_click", "ogg", 1},  {"Absorb", "ogg", 1.5},
    {"Hammer", "ogg", 1.5},          {"ball_born", "mp3", 0.5},         {"ball_merge", "mp3", 1},
    {"merge2048", "mp3", 3},         {"level_up", "mp3", 3},            {"level_up_clear", "mp3", 3},
    {"gamefinish_warning", "mp3", 1}, {"gamefinish", "mp3", 3},          {"pp_fly", "mp3", 0.5},
    {"rainbow", "mp3", 3},           {"cash_panel_open", "mp3", 2},     {"cash_panel_close", "mp3", 2},
    {"task_open", "mp3", 2},         {"spin_rota", "mp3", 3.5},         {"ui_pop_open", "mp3", 1},
    {"ui_pop_close", "mp3", 1},      {"fly_gift_open", "mp3", 2},       {"lottery_1", "mp3", 0.3},
    {"lottery_2", "mp3", 2},         {"Filling", "mp3", 2},             {"Roll", "mp3", 0.4},
    {"CancelSelection", "mp3", 1},   {"failed", "mp3", 3},              {"Settlement", "mp3", 3},
};

std::string fileOf(const GameSound& s) { return std::string(s.name) + "." + s.kind; }

}  // namespace

TEST(GameSounds, EverySoundIsThereInItsKind) {
  for (const GameSound& s : kSounds) {
    auto probe = probeAudioFile(gameAudio(fileOf(s)));
    ASSERT_TRUE(probe.ok()) << probe.error;
    EXPECT_EQ(toString(probe.info.kind), std::string(s.kind)) << s.name;
    EXPECT_GT(probe.info.lengthSeconds(), 0.02) << s.name;
    EXPECT_LE(probe.info.lengthSeconds(), s.maxSeconds) << s.name;
  }
}

TEST(GameSounds, MusicTracksAreLongEnoughToLoop) {
  auto bgm = probeAudioFile(gameAudio("BGM.mp3"));
  ASSERT_TRUE(bgm.ok()) << bgm.error;
  EXPECT_GE(bgm.info.lengthSeconds(), 20.0);
  EXPECT_LE(bgm.info.lengthSeconds(), 40.0);
  // The lottery draw's overlay, asked for by its file name with the extension.
  auto open = probeAudioFile(gameAudio("open.mp3"));
  ASSERT_TRUE(open.ok()) << open.error;
  EXPECT_GE(open.info.lengthSeconds(), 4.0);
}

TEST(GameSounds, AllFilesTogetherStaySmall) {
  std::uintmax_t total = 0;
  for (const auto& entry : fs::directory_iterator(gameAudio("")))
    if (entry.is_regular_file()) total += entry.file_size();
  EXPECT_GT(total, 0u);
  EXPECT_LT(total, 2u * 1024 * 1024);
}

TEST(GameSounds, EveryFileDecodesOnTheMixer) {
  SdlAudioConfig config;
  config.driver = "dummy";
  auto device = openSdlAudioDevice(config);
  ASSERT_STREQ(device->backendName(), "sdl");
  std::vector<std::string> files = {"BGM.mp3", "open.mp3"};
  for (const GameSound& s : kSounds) files.push_back(fileOf(s));
  for (const std::string& f : files) {
    auto load = device->loadClip(gameAudio(f));
    ASSERT_TRUE(load) << load.error;
    auto probe = probeAudioFile(gameAudio(f));
    // Decoded whole: the encoders' delay and padding are cut, nothing of the end is lost.
    EXPECT_NEAR(load.clip->length(), probe.info.lengthSeconds(), 0.001) << f;
  }
}
