/*
 * Runs AudioManager against a recording audio device and a clock the tests move themselves, so
 * one-shots, looping music, fades and delays can be checked step by step. AudioTest binds the
 * asset loader and the settings switches, then starts the service. A test calls the service, moves
 * time with advance or frame, and then looks at the plays the device recorded, the clips now
 * sounding, and the service's own records and source pool. The pool's rented count shows whether a
 * source was given back. The last test leaves the fixture aside because it needs a Start that
 * finds no loader.
 */
#include "game/services/audio/audio_manager.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "framework/assets/asset_loader.hpp"
#include "game/services/extra/extra_data.hpp"
#include "game/services/time/time.hpp"
#include "tests/game/services/service_fixture.hpp"
#include "tests/support/log_capture.hpp"

using Kind = eng::NullAudioDevice::EventKind;

namespace {

// The settings record's switches, set by the test.
struct Switches final : game::IExtraData {
  // Both switches start on. A test flips these fields directly, and the service can see the change
  // through CanSound and CanMusic.
  bool sound = true, music = true;
  bool CanSound() const override { return sound; }
  bool CanMusic() const override { return music; }
  bool CanVibration() const override { return true; }
  bool FirstPlay() const override { return false; }
  std::int64_t FirstTimeStamp() const override { return 0; }
  std::int64_t LastTimeStamp() const override { return 0; }
  int ActiveDay() const override { return 0; }
  int OnlineTime() const override { return 0; }
  void SetSound(bool on) override { sound = on; }
  void SetMusic(bool on) override { music = on; }
  void SetVibration(bool) override {}
};

// The full paths are the keys of the service's records, while the device reports a clip by its
// bare file name: kBgm finds the track, "BGM" finds its play.
const std::string kBase = "Assets/Asset/Audios/";
const std::string kClick = kBase + "click.ogg";
const std::string kBorn = kBase + "ball_born.mp3";
const std::string kBgm = kBase + "BGM.mp3";
const std::string kOpen = kBase + "open.mp3";

struct AudioTest : ::testing::Test, service_test::ServiceWorld {
  fw::AssetLoader loader;  // the game's assets folder
  Switches switches;
  game::AudioManager audioService;

  void SetUp() override {
    // The bindings have to come before Start: without an asset loader the task it returns is
    // faulted, as the last test shows.
    provide(loader);
    provide<game::IExtraData>(switches);
    ASSERT_TRUE(audioService.Start().isSucceeded());
  }
  void TearDown() override { audioService.Quit(); }

  // Counts over the whole history of plays, so a clip that has since stopped still counts;
  // sounding tells what can be heard now.
  std::size_t playsOf(const std::string& clip) const {
    const auto plays = audio->plays();
    return static_cast<std::size_t>(std::count_if(plays.begin(), plays.end(), [&](const auto& e) { return e.clipName == clip; }));
  }
  bool sounding(const std::string& clip) const {
    const auto s = audio->soundingClips();
    return std::find(s.begin(), s.end(), clip) != s.end();
  }
  // Whole milliseconds of a clip, as the service waits them.
  int lengthMs(const std::string& path) {
    // The length is taken from the clip itself, so the timings below follow the asset. The path
    // must name a clip that loads, because both results are dereferenced at once.
    auto load = eng::AudioSystem::of(engine).loadClip(*loader.filePath(path));
    return game::Time::ToMilliseconds(static_cast<float>(load.clip->length()));
  }
  // Null means that the service holds no record for the path, which is how the tests see that a
  // track was dropped.
  eng::AudioSource* trackSource(const std::string& path) const {
    auto it = audioService.musicTracks().find(path);
    return it == audioService.musicTracks().end() ? nullptr : it->second.AudioSource.get();
  }
};

TEST_F(AudioTest, StartMakesTheSourcesParentAndItsTemplate) {
  auto* root = engine.find("[AudioSources]");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->scene(), &engine.persistentScene()) << "it survives scene loads";
  ASSERT_NE(audioService.pool().sourceTemplate(), nullptr);
  EXPECT_EQ(audioService.pool().sourceTemplate()->gameObject().name(), "AudioSource");
}

TEST_F(AudioTest, AOneShotPlaysItsClipAndGivesTheSourceBackWhenItHasPlayed) {
  audioService.SimplePlaySound("click", 0, "ogg");
  ASSERT_EQ(audio->plays().size(), 1u);
  EXPECT_EQ(audio->plays()[0].clipName, "click");
  EXPECT_NE(audio->plays()[0].clipPath.find("Asset/Audios/click.ogg"), std::string::npos);
  EXPECT_FALSE(audio->plays()[0].loop);
  auto* source = audioService.playingSound(kClick);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->gameObject().name(), "click");

  const int ms = lengthMs(kClick);
  // Stops 20 ms short of the end, where the source must still be recorded. The 50 ms that follow
  // end 30 ms past it; for a clip of 300 ms the two looks are at 280 and 330 ms.
  advance((ms - 20) / 1000.0);
  EXPECT_EQ(audioService.playingSound(kClick), source);
  advance(0.05);
  EXPECT_EQ(audioService.playingSound(kClick), nullptr);
  EXPECT_FALSE(source->gameObject().activeSelf()) << "back in the pool";
  EXPECT_EQ(audioService.pool().rentedCount(), 0u);
}

TEST_F(AudioTest, TheSoundSwitchAndTheDelay) {
  switches.sound = false;
  audioService.PlaySound(kBorn, 200);
  audioService.PlaySound(kBorn, 0);
  // Half a second outlasts the 200 ms delay, so a play that was merely postponed would show up
  // here.
  advance(0.5);
  EXPECT_TRUE(audio->plays().empty());
  EXPECT_FALSE(audioService.hasClipEntry(kBorn)) << "sound off does nothing at all";

  switches.sound = true;
  audioService.PlaySound(kBorn, 200);
  // 150 ms is still inside the 200 ms delay; the next 100 ms bring the total to 250 ms and the
  // play must have happened.
  advance(0.15);
  EXPECT_EQ(playsOf("ball_born"), 0u);
  advance(0.1);
  EXPECT_EQ(playsOf("ball_born"), 1u);
  // An empty path is ignored: the count stays at the one play from before.
  audioService.PlaySound("", 0);
  EXPECT_EQ(audio->plays().size(), 1u);
}

TEST_F(AudioTest, TheSameSoundTwiceBothPlayAndTheFirstToEndRemovesTheRecord) {
  audioService.PlaySound(kBorn, 0);
  // The frame between the two calls gives them different end times, which the rest of the test
  // depends on.
  frame();
  audioService.PlaySound(kBorn, 0);
  ASSERT_EQ(playsOf("ball_born"), 2u);
  EXPECT_NE(audio->plays()[0].voice, audio->plays()[1].voice);
  // The record is kept by path, so the second play has taken the first one's place in it and this
  // is the second source.
  auto* later = audioService.playingSound(kBorn);
  // Stops 1/120 s before the later sound has run its length, while the one started a frame earlier
  // has already ended.
  advance(lengthMs(kBorn) / 1000.0 - 1.0 / 120);
  EXPECT_EQ(audioService.playingSound(kBorn), nullptr) << "the first one's end removed the record";
  EXPECT_TRUE(later->gameObject().activeSelf()) << "the later one still plays";
  audioService.StopSound(kBorn);  // nothing recorded: nothing happens
  advance(0.05);
  // Losing its record does not keep the later source from returning: both are back once they have
  // played.
  EXPECT_EQ(audioService.pool().rentedCount(), 0u);
}

TEST_F(AudioTest, StopSoundAndMute) {
  audioService.PlaySound(kBgm, 0);  // a long clip, as a one-shot
  audioService.PlaySound(kOpen, 0);
  EXPECT_TRUE(sounding("BGM") && sounding("open"));
  // StopSound silences the source but leaves its record, which is why unmuting below makes BGM
  // sound again along with open.
  audioService.StopSound(kBgm);
  EXPECT_FALSE(sounding("BGM"));
  EXPECT_TRUE(sounding("open"));
  audioService.SetSoundMute(true);
  EXPECT_FALSE(sounding("open"));
  audioService.SetSoundMute(false);
  EXPECT_TRUE(sounding("open") && sounding("BGM")) << "every recorded one plays again";
  audioService.StopAllSound();
  EXPECT_TRUE(audio->soundingClips().empty());
}

TEST_F(AudioTest, MusicLoopsAndANewTrackReplacesTheCurrentOne) {
  audioService.SimplePlayMusic("BGM", 1.0f, "mp3");
  EXPECT_EQ(audioService.currentMusic(), kBgm);
  ASSERT_EQ(playsOf("BGM"), 1u);
  EXPECT_TRUE(audio->plays().back().loop);
  auto* bgm = trackSource(kBgm);
  ASSERT_NE(bgm, nullptr);
  // The time is chosen to be longer than the clip, so a source that did not loop would be silent
  // by now.
  advance(40);
  EXPECT_TRUE(sounding("BGM")) << "a loop goes on past its length";

  audioService.PlayMusic(kOpen, 0.8f);
  EXPECT_FALSE(sounding("BGM"));
  EXPECT_EQ(trackSource(kBgm), nullptr);
  EXPECT_EQ(audioService.pool().rentedCount(), 1u) << "the old track's source went back first";
  EXPECT_TRUE(sounding("open"));
  EXPECT_FLOAT_EQ(trackSource(kOpen)->volume(), 0.8f);

  // An empty path is the way to stop the music: the current track is dropped and its source
  // returned, and nothing new starts.
  audioService.PlayMusic("", 1.0f);
  EXPECT_TRUE(audio->soundingClips().empty());
  EXPECT_TRUE(audioService.musicTracks().empty());
  EXPECT_EQ(audioService.currentMusic(), "");
  EXPECT_EQ(audioService.pool().rentedCount(), 0u);
}

TEST_F(AudioTest, MusicOffKeepsTheRecordOnASourceWithoutAClip) {
  switches.music = false;
  audioService.SimplePlayMusic("BGM", 1.0f, "mp3");
  EXPECT_TRUE(audio->plays().empty());
  auto* source = trackSource(kBgm);
  ASSERT_NE(source, nullptr) << "every track has its source";
  EXPECT_EQ(source->clip(), nullptr);
  // The answer tells whether there is a track, not whether anything can be heard.
  EXPECT_TRUE(audioService.TryUnpauseMusic());
  // The two seconds asked for are not waited out: the volume is read right after the call, with no
  // time passed.
  audioService.SetMusicVolume(kBgm, 0.25f, 2.0f);
  EXPECT_FLOAT_EQ(source->volume(), 0.25f) << "music off: volume changes apply at once";
  EXPECT_FLOAT_EQ(audioService.musicTracks().at(kBgm).Volume, 0.25f);
}

TEST_F(AudioTest, PauseAndUnpause) {
  EXPECT_FALSE(audioService.TryUnpauseMusic()) << "no track";
  audioService.PlayMusic(kBgm, 1.0f);
  audioService.PauseMusic();
  EXPECT_TRUE(trackSource(kBgm)->isPaused());
  EXPECT_TRUE(audioService.TryUnpauseMusic());
  EXPECT_TRUE(trackSource(kBgm)->isPlaying());
}

TEST_F(AudioTest, MusicVolumeAtOnceOrOverADuration) {
  audioService.PlayMusic(kBgm, 1.0f);
  auto* source = trackSource(kBgm);
  auto now = audioService.SetMusicVolume(kBgm, 0.5f, 0);
  EXPECT_TRUE(now.isDone());
  EXPECT_FLOAT_EQ(source->volume(), 0.5f);

  // The fade goes from 0.5 to 1.0 in one second, so halfway it is at 0.5 + 0.5 * 0.5 = 0.75. The
  // tolerance leaves room for time moving in frames. Another 0.55 s puts the clock at 1.05 s, past
  // the end.
  auto fade = audioService.SetMusicVolume(kBgm, 1.0f, 1.0f);
  advance(0.5);
  EXPECT_FALSE(fade.isDone());
  EXPECT_NEAR(source->volume(), 0.75f, 0.02f);
  advance(0.55);
  EXPECT_TRUE(fade.isSucceeded());
  EXPECT_FLOAT_EQ(source->volume(), 1.0f);
  EXPECT_FLOAT_EQ(audioService.musicTracks().at(kBgm).Volume, 1.0f);
  EXPECT_TRUE(audioService.SetMusicVolume("Assets/none.mp3", 0.1f, 1.0f).isDone()) << "no such track: nothing";
}

TEST_F(AudioTest, OverlayMusicPlaysOverTheMainTrackAndStopsAgain) {
  audioService.SimplePlayMusic("BGM", 1.0f, "mp3");
  // The first volume is for the main track and the second for the overlay; a duration of 0 applies
  // them at once. The stop call below takes the volume the main track goes back to.
  audioService.SimpleOverlyingMusic("open.mp3", 0.5f, 1.0f, 0);
  EXPECT_TRUE(sounding("BGM") && sounding("open")) << "two loops at once";
  EXPECT_FLOAT_EQ(trackSource(kBgm)->volume(), 0.5f);
  EXPECT_FLOAT_EQ(trackSource(kOpen)->volume(), 1.0f);
  EXPECT_NE(trackSource(kBgm)->voice(), trackSource(kOpen)->voice());
  EXPECT_EQ(audioService.currentMusic(), kBgm);

  // Raising the overlay again replaces its source: one "open" plays, the old source is back.
  audioService.SimpleOverlyingMusic("open.mp3", 0.5f, 1.0f, 0);
  const auto clips = audio->soundingClips();
  EXPECT_EQ(std::count(clips.begin(), clips.end(), "open"), 1);
  // One source for the main track and one for the overlay; a third would mean that the replaced
  // overlay source was not returned.
  EXPECT_EQ(audioService.pool().rentedCount(), 2u);

  audioService.SimpleStopOverlyingMusic("open.mp3", 1.0f, 0);
  EXPECT_FALSE(sounding("open"));
  EXPECT_TRUE(sounding("BGM"));
  EXPECT_FLOAT_EQ(trackSource(kBgm)->volume(), 1.0f);
  EXPECT_EQ(audioService.pool().rentedCount(), 1u);
}

TEST_F(AudioTest, ASourceBackFromMusicCarriesNothingToTheNextSound) {
  audioService.PlayMusic(kBgm, 1.0f);
  audioService.SetMusicVolume(kBgm, 0.2f, 5.0f);  // a fade under way
  frame();
  // Returns the source about a frame into a five-second fade, with its loop flag set and a volume
  // on its way to 0.2. None of that may show on the click that follows.
  audioService.PlayMusic("", 1.0f);
  audioService.PlaySound(kClick, 0);
  auto* source = audioService.playingSound(kClick);
  ASSERT_NE(source, nullptr);
  EXPECT_FALSE(source->isFading());
  EXPECT_FLOAT_EQ(source->volume(), 1.0f);
  EXPECT_FALSE(source->loop());
}

TEST_F(AudioTest, DisposeEndsTheWaitsAndForgetsTheMusicUntilAPreload) {
  audioService.PlayMusic(kBgm, 1.0f);
  audioService.PlaySound(kBorn, 300);
  audioService.PlaySound(kOpen, 0);
  audioService.Dispose();
  EXPECT_TRUE(audioService.disposed());
  EXPECT_TRUE(audioService.musicTracks().empty());
  EXPECT_EQ(audioService.playingSound(kOpen), nullptr);
  // A frame passes before the parent object is looked for, so its removal need not be finished
  // inside Dispose.
  frame();
  EXPECT_EQ(engine.find("[AudioSources]"), nullptr);
  advance(1.0);
  EXPECT_EQ(playsOf("ball_born"), 0u) << "the waiting one-shot was cancelled";
  EXPECT_TRUE(audio->soundingClips().empty());

  // While disposed, the service ignores new sounds and music without an error; only the PreLoad
  // below takes it out of that state.
  audioService.PlaySound(kClick, 0);
  audioService.PlayMusic(kBgm, 1.0f);
  EXPECT_EQ(playsOf("click"), 0u);
  EXPECT_TRUE(audioService.musicTracks().empty());

  // The disposed flag is cleared by the call itself, while the loading takes some frames more.
  // Afterwards two sources wait in the pool for the two clips.
  auto preload = audioService.PreLoad(kBase, {"click.ogg", "ball_born.mp3"});
  EXPECT_FALSE(audioService.disposed());
  frames(4);
  ASSERT_TRUE(preload.isSucceeded());
  EXPECT_EQ(audioService.pool().waitingCount(), 2u);
  EXPECT_TRUE(audioService.hasClipEntry(kClick) && audioService.hasClipEntry(kBorn));
  audioService.SimplePlaySound("click", 0, "ogg");
  EXPECT_EQ(playsOf("click"), 1u);
}

TEST_F(AudioTest, AClipThatCannotLoadIsNotTriedAgain) {
  test_support::LogCapture log;
  audioService.PlaySound(kBase + "nothing.mp3", 0);
  audioService.PlaySound(kBase + "nothing.mp3", 0);
  EXPECT_TRUE(audio->plays().empty());
  // The failed load leaves an entry behind. The second call finds it and does not load again, so
  // the log names the file once.
  EXPECT_TRUE(audioService.hasClipEntry(kBase + "nothing.mp3"));
  EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                          [](const std::string& l) { return l.find("nothing.mp3") != std::string::npos; }),
            1);
}

TEST(AudioManager, AStartWithoutAnAssetLoaderFailsItsTask) {
  service_test::ServiceWorld world;
  game::AudioManager audio;
  auto start = audio.Start();
  ASSERT_TRUE(start.isFaulted());
  try {
    // A faulted task throws its error from result(), so FAIL is reached only if nothing was
    // thrown. Quit must still work after such a start.
    start.result();
    FAIL();
  } catch (const game::ServiceStartError& e) {
    EXPECT_EQ(e.error, (fw::Error{"AudioManager Error On Start", 406}));
  }
  audio.Quit();
}

}  // namespace
