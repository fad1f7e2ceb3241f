// Audio sources on the SDL2_mixer back end, on SDL's "dummy" driver: a real mixer whose thread
// consumes the mix in real time and sends it nowhere. Where a test needs the mixer to have
// played something, it runs frames until that is so (with a generous limit), and asserts the
// outcome, never the time taken.
#include <gtest/gtest.h>

#include "audio_test_support.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/audio/sdl_audio_device.hpp"

using namespace eng;
using namespace audio_test;

namespace {

SdlAudioConfig dummyDriver() {
  SdlAudioConfig c;
  c.driver = "dummy";
  return c;
}

struct SdlAudio : ::testing::Test, EngineOnVirtualClock {
  TempDir dir;
  AudioDevice* device = nullptr;

  void SetUp() override {
    auto d = openSdlAudioDevice(dummyDriver());
    device = d.get();
    AudioSystem::install(engine, std::move(d));
    ASSERT_STREQ(device->backendName(), "sdl") << "the dummy SDL audio driver did not open";
  }
  std::shared_ptr<AudioClip> wavClip(const std::string& name, int rate, std::uint32_t frames) {
    auto load = device->loadClip(writeFile(dir.file(name + ".wav"), wavBytes(rate, 1, frames)));
    EXPECT_TRUE(load) << load.error;
    return load.clip;
  }
};

}  // namespace

TEST_F(SdlAudio, ClipLengthIsTheDecodedLength) {
  // Mixed at 44.1 kHz: a clip at that rate decodes to exactly its own samples.
  auto c = wavClip("tone", 44100, 22050);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->name(), "tone");
  EXPECT_DOUBLE_EQ(c->length(), 0.5);
  // At another rate it is converted; the length stays, to within a sample or so.
  auto low = wavClip("low", 8000, 12000);
  ASSERT_TRUE(low);
  EXPECT_NEAR(low->length(), 1.5, 0.001);
}

TEST_F(SdlAudio, GameMusicAndSoundsDecodeToTheirFileLength) {
  for (const char* file : {"BGM.mp3", "open.mp3", "click.ogg", "ball_merge.mp3"}) {
    auto load = device->loadClip(gameAudio(file));
    ASSERT_TRUE(load) << load.error;
    auto probe = probeAudioFile(gameAudio(file));
    ASSERT_TRUE(probe.ok()) << probe.error;
    EXPECT_NEAR(load.clip->length(), probe.info.lengthSeconds(), 0.001) << file;
  }
}

TEST_F(SdlAudio, MissingFileIsAClearError) {
  auto load = device->loadClip(dir.file("Audios/nothing.ogg"));
  EXPECT_FALSE(load);
  EXPECT_NE(load.error.find("nothing.ogg"), std::string::npos) << load.error;
  EXPECT_NE(load.error.find("no such file"), std::string::npos) << load.error;

  auto bad = device->loadClip(writeFile(dir.file("bad.mp3"), "not audio at all"));
  EXPECT_FALSE(bad);
  EXPECT_NE(bad.error.find("bad.mp3"), std::string::npos) << bad.error;
}

TEST_F(SdlAudio, OneShotEndsAndIsReportedNotPlayingOnTheNextPoll) {
  auto* src = addSource("sfx");
  src->setClip(wavClip("blip", 44100, 2205));  // 50 ms
  src->play();
  EXPECT_TRUE(src->isPlaying());
  EXPECT_TRUE(device->sounding(src->voice()));
  // The mixer may finish between polls; the source changes only when the system polls.
  ASSERT_TRUE(pumpUntil([&] { return !src->isPlaying(); }));
  EXPECT_FALSE(device->sounding(src->voice()));
  EXPECT_NEAR(device->playedSeconds(src->voice()), 0.05, 1e-9);
  EXPECT_DOUBLE_EQ(src->time(), 0.0);
}

TEST_F(SdlAudio, TwoLoopingSourcesPlayAtOnceOnTheirOwnChannels) {
  auto* music = addSource("music");
  auto* overlay = addSource("overlay");
  EXPECT_NE(music->voice(), overlay->voice());
  music->setClip(wavClip("loopA", 44100, 2205));    // 50 ms
  overlay->setClip(wavClip("loopB", 44100, 3087));  // 70 ms
  music->setLoop(true);
  overlay->setLoop(true);
  music->play();
  overlay->play();
  // Each has gone round its loop at least three times.
  ASSERT_TRUE(pumpUntil([&] {
    return device->playedSeconds(music->voice()) > 0.2 && device->playedSeconds(overlay->voice()) > 0.25;
  }));
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(overlay->isPlaying());
  EXPECT_TRUE(device->sounding(music->voice()));
  EXPECT_TRUE(device->sounding(overlay->voice()));
  EXPECT_LT(music->time(), 0.05);
  EXPECT_LT(overlay->time(), 0.07);
  music->stop();
  EXPECT_FALSE(device->sounding(music->voice()));
  EXPECT_TRUE(device->sounding(overlay->voice()));
}

TEST_F(SdlAudio, GameMusicTracksLoopTogether) {
  auto bgm = device->loadClip(gameAudio("BGM.mp3"));
  auto open = device->loadClip(gameAudio("open.mp3"));
  ASSERT_TRUE(bgm) << bgm.error;
  ASSERT_TRUE(open) << open.error;
  auto* music = addSource("music");
  auto* overlay = addSource("overlay");
  music->setClip(bgm.clip);
  overlay->setClip(open.clip);
  music->setLoop(true);
  overlay->setLoop(true);
  music->setVolume(0.5f);
  music->play();
  overlay->play();
  ASSERT_TRUE(pumpUntil([&] { return overlay->time() > 0.1 && music->time() > 0.1; }));
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(overlay->isPlaying());
}

TEST_F(SdlAudio, VolumeAndMuteSetTheChannelVolume) {
  auto* src = addSource("music");
  src->setClip(wavClip("tone", 44100, 44100));
  src->setLoop(true);
  src->play();
  src->setVolume(0.5f);
  EXPECT_FLOAT_EQ(device->gain(src->voice()), 0.5f);
  src->setMute(true);
  EXPECT_FLOAT_EQ(device->gain(src->voice()), 0.0f);
  EXPECT_TRUE(src->isPlaying());
  src->setMute(false);
  EXPECT_FLOAT_EQ(device->gain(src->voice()), 0.5f);
  src->setVolume(1.0f);
  EXPECT_FLOAT_EQ(device->gain(src->voice()), 1.0f);
}

TEST_F(SdlAudio, FadeReachesItsTargetOnTheChannel) {
  auto* src = addSource("music");
  src->setClip(wavClip("tone", 44100, 44100));
  src->setLoop(true);
  src->play();
  bool done = false;
  src->fadeTo(0.25f, 0.5, TimeBase::Unscaled, [&] { done = true; });
  steps(2, 0.125);
  EXPECT_NEAR(device->gain(src->voice()), 0.625f, 1.0f / 128);
  steps(2, 0.125);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(src->volume(), 0.25f);
  EXPECT_FLOAT_EQ(device->gain(src->voice()), 0.25f);
}

TEST_F(SdlAudio, PauseHoldsTheChannel) {
  auto* src = addSource("music");
  src->setClip(wavClip("tone", 44100, 4410));  // 100 ms
  src->play();
  src->pause();
  double held = device->playedSeconds(src->voice());
  steps(30, 1.0 / 60);
  EXPECT_TRUE(src->isPaused());
  EXPECT_TRUE(device->sounding(src->voice()));
  // A paused channel is not mixed; at most a pass that was under way completes.
  EXPECT_LE(device->playedSeconds(src->voice()), held + 1024.0 / 44100 + 1e-9);
  src->unPause();
  ASSERT_TRUE(pumpUntil([&] { return !src->isPlaying(); }));
}

TEST_F(SdlAudio, ClipsOfAnotherDeviceDoNotPlay) {
  LogCapture log;
  NullAudioDevice other;
  TempDir d2;
  auto foreign = other.loadClip(writeFile(d2.file("f.wav"), wavBytes(8000, 1, 800)));
  ASSERT_TRUE(foreign);
  auto* src = addSource("sfx");
  src->setClip(foreign.clip);
  src->play();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(log.count(LogLevel::Error, "was not loaded by this audio device"), 1);
}

TEST(SdlAudioFallback, DeviceThatCannotOpenLogsOnceAndRunsSilent) {
  LogCapture log;
  SdlAudioConfig config;
  config.driver = "no-such-audio-driver";
  EngineOnVirtualClock e;
  auto& system = AudioSystem::install(e.engine, openSdlAudioDevice(config));
  EXPECT_STREQ(system.device().backendName(), "silent");
  EXPECT_FALSE(system.device().audible());
  EXPECT_EQ(log.count(LogLevel::Warning, "runs silent"), 1);

  // The game goes on as if it had sound: clips load with their lengths and one-shots end.
  TempDir dir;
  auto load = system.loadClip(writeFile(dir.file("pop.wav"), wavBytes(8000, 1, 2000)));
  ASSERT_TRUE(load) << load.error;
  EXPECT_DOUBLE_EQ(load.clip->length(), 0.25);
  auto* src = e.addSource("sfx");
  src->setClip(load.clip);
  src->play();
  EXPECT_TRUE(src->isPlaying());
  e.steps(2, 0.125);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(log.count(LogLevel::Warning, "runs silent"), 1);
}

TEST(SdlAudioFallback, OnlyOneSdlDeviceAtATime) {
  LogCapture log;
  auto first = openSdlAudioDevice(dummyDriver());
  ASSERT_STREQ(first->backendName(), "sdl");
  auto second = openSdlAudioDevice(dummyDriver());
  EXPECT_STREQ(second->backendName(), "silent");
  EXPECT_EQ(log.count(LogLevel::Warning, "another SDL audio device"), 1);
  first.reset();
  auto third = openSdlAudioDevice(dummyDriver());
  EXPECT_STREQ(third->backendName(), "sdl");
}

TEST(SdlAudioFallback, ClipsOutlivingTheDeviceAreHarmless) {
  TempDir dir;
  std::shared_ptr<AudioClip> kept;
  {
    auto device = openSdlAudioDevice(dummyDriver());
    ASSERT_STREQ(device->backendName(), "sdl");
    auto load = device->loadClip(writeFile(dir.file("k.wav"), wavBytes(44100, 1, 441)));
    ASSERT_TRUE(load);
    kept = load.clip;
    int v = device->openVoice();
    device->play(v, kept, true);
  }
  EXPECT_DOUBLE_EQ(kept->length(), 0.01);
  kept.reset();  // its samples went with the mixer; nothing is freed twice
}
