// Audio sources on the null back end: playback time moves with the frames of a virtual clock,
// so every end and every fade step is exact.
#include <gtest/gtest.h>

#include "audio_test_support.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/null_audio_device.hpp"

using namespace eng;
using namespace audio_test;

namespace {

// Each test gets an engine on a virtual clock with a null device installed. The raw device pointer
// is for looking at events and gains only, as the audio system owns the device.
struct NullAudio : ::testing::Test, EngineOnVirtualClock {
  TempDir dir;
  NullAudioDevice* device = nullptr;

  NullAudio() {
    auto d = std::make_unique<NullAudioDevice>();
    // Taken before the move, after which d is empty.
    device = d.get();
    // Installed before a test adds any source, because the first source would otherwise bring in a
    // default system and a second install throws.
    AudioSystem::install(engine, std::move(d));
  }
  // A WAV of exactly `seconds` at 8 kHz (frames of 1/8 s divide it evenly).
  std::shared_ptr<AudioClip> clip(const std::string& name, double seconds) {
    // 0.5 s gives 4000 frames. The cast drops any fraction, so lengths should be multiples of
    // 1/8000 s.
    auto frames = static_cast<std::uint32_t>(seconds * 8000);
    auto load = AudioSystem::of(engine).loadClip(writeFile(dir.file(name + ".wav"), wavBytes(8000, 1, frames)));
    // An EXPECT, because an ASSERT cannot be used in a function that returns a value. A failed
    // load is reported here and its empty clip is still returned.
    EXPECT_TRUE(load) << load.error;
    return load.clip;
  }
};

// An eighth of a second is exact in binary, so sums of frames carry no rounding error and times
// can be compared for equality.
constexpr double kFrame = 0.125;

}  // namespace

TEST_F(NullAudio, ClipKnowsItsNameAndLength) {
  auto c = clip("ball_born", 0.5);
  ASSERT_TRUE(c);
  // The name is the file's, without directory and extension.
  EXPECT_EQ(c->name(), "ball_born");
  EXPECT_DOUBLE_EQ(c->length(), 0.5);
  EXPECT_EQ(c->file().kind, AudioFileKind::Wav);
}

TEST_F(NullAudio, MissingFileIsAClearError) {
  auto load = AudioSystem::of(engine).loadClip(dir.file("Audios/nothing.mp3"));
  // A failed load is an ordinary result with a null clip and a message, not an exception.
  EXPECT_FALSE(load);
  EXPECT_EQ(load.clip, nullptr);
  EXPECT_NE(load.error.find("nothing.mp3"), std::string::npos) << load.error;
  EXPECT_NE(load.error.find("no such file"), std::string::npos) << load.error;
}

TEST_F(NullAudio, OneShotEndsAfterItsLengthAndIsThenNotPlaying) {
  auto* src = addSource("sfx");
  src->setClip(clip("pop", 0.5));
  src->play();
  EXPECT_TRUE(src->isPlaying());
  // 3 * 0.125 = 0.375 s, one frame short of the clip's end.
  steps(3, kFrame);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_DOUBLE_EQ(src->time(), 0.375);
  step(kFrame);  // 0.5 s: the poll of this frame sees the end
  EXPECT_FALSE(src->isPlaying());
  EXPECT_DOUBLE_EQ(src->time(), 0.0);
  // Exactly one Play and one End: reaching the end is reported once and is not a Stop.
  ASSERT_EQ(device->events().size(), 2u);
  EXPECT_EQ(device->events()[0].kind, NullAudioDevice::EventKind::Play);
  EXPECT_EQ(device->events()[1].kind, NullAudioDevice::EventKind::End);
  EXPECT_EQ(device->events()[1].clipName, "pop");
}

TEST_F(NullAudio, TwoLoopingSourcesPlayAtOnce) {
  auto* music = addSource("music");
  auto* overlay = addSource("overlay");
  EXPECT_NE(music->voice(), overlay->voice());
  music->setClip(clip("BGM", 2.0));
  overlay->setClip(clip("open", 0.75));
  music->setLoop(true);
  overlay->setLoop(true);
  music->play();
  overlay->play();
  steps(40, kFrame);  // 5 s: both clips have ended and started again more than once
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(overlay->isPlaying());
  EXPECT_DOUBLE_EQ(music->time(), 1.0);    // 5 mod 2
  EXPECT_DOUBLE_EQ(overlay->time(), 0.5);  // 5 mod 0.75
  EXPECT_EQ(device->soundingClips(), (std::vector<std::string>{"BGM", "open"}));
  auto plays = device->plays();
  // Starting over in a loop is not a new play, so there are still only the two that were asked
  // for.
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_TRUE(plays[0].loop);
  EXPECT_TRUE(plays[1].loop);
}

// Volume is the source's own setting and gain is what the voice gets. Muting sets the gain to zero
// but leaves the volume alone, so unmuting brings back 0.25 without setting it again.
TEST_F(NullAudio, VolumeAndMuteReachTheVoice) {
  auto* src = addSource("sfx");
  src->setClip(clip("click", 1.0));
  src->setVolume(0.25f);
  src->play();
  EXPECT_FLOAT_EQ(device->gain(src->voice()), 0.25f);
  src->setMute(true);
  EXPECT_FLOAT_EQ(device->gain(src->voice()), 0.0f);
  EXPECT_FLOAT_EQ(src->volume(), 0.25f);
  EXPECT_TRUE(src->isPlaying());  // muted is still playing
  src->setMute(false);
  EXPECT_FLOAT_EQ(device->gain(src->voice()), 0.25f);

  struct Case {
    float set, read;
  };
  // Volumes are clamped to the range 0 to 1, and the voice gets the clamped value.
  for (Case c : {Case{2.0f, 1.0f}, Case{-1.0f, 0.0f}, Case{0.5f, 0.5f}}) {
    src->setVolume(c.set);
    EXPECT_FLOAT_EQ(src->volume(), c.read);
    EXPECT_FLOAT_EQ(device->gain(src->voice()), c.read);
  }
}

TEST_F(NullAudio, FadeReachesItsTargetAndCallsBackOnce) {
  auto* src = addSource("music");
  src->setClip(clip("BGM", 4.0));
  src->setLoop(true);
  src->play();
  int done = 0;
  src->fadeTo(0.5f, 1.0, TimeBase::Game, [&] { ++done; });
  EXPECT_TRUE(src->isFading());
  steps(4, kFrame);
  // Halfway through the 1 s fade from 1 to 0.5, after 4 * 0.125 = 0.5 s, the volume is 0.75.
  EXPECT_FLOAT_EQ(src->volume(), 0.75f);
  EXPECT_FLOAT_EQ(device->gain(src->voice()), 0.75f);
  EXPECT_EQ(done, 0);
  steps(4, kFrame);
  EXPECT_FLOAT_EQ(src->volume(), 0.5f);
  EXPECT_FALSE(src->isFading());
  EXPECT_EQ(done, 1);
  // More frames after the end must neither call back again nor move the volume.
  steps(4, kFrame);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(device->gain(src->voice()), 0.5f);
}

// Neither source has a clip or is playing: a fade moves the volume by itself. Both fades start
// before time is stopped, and the 8 frames make up the full 1 s.
TEST_F(NullAudio, FadeOnGameTimeHoldsWhileTimeIsStoppedAndUnscaledDoesNot) {
  auto* game = addSource("game");
  auto* unscaled = addSource("unscaled");
  game->fadeTo(0.0f, 1.0, TimeBase::Game);
  unscaled->fadeTo(0.0f, 1.0, TimeBase::Unscaled);
  engine.setTimeScale(0);
  steps(8, kFrame);
  EXPECT_FLOAT_EQ(game->volume(), 1.0f);
  EXPECT_TRUE(game->isFading());
  EXPECT_FLOAT_EQ(unscaled->volume(), 0.0f);
  EXPECT_FALSE(unscaled->isFading());
}

TEST_F(NullAudio, ZeroLengthFadeAndSetVolumeAreImmediate) {
  auto* src = addSource("music");
  bool done = false;
  src->fadeTo(0.3f, 0.0, TimeBase::Game, [&] { done = true; });
  // No frame has run yet, so the callback came from within fadeTo.
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(src->volume(), 0.3f);
  src->fadeTo(1.0f, 1.0);
  step(kFrame);
  src->setVolume(0.1f);  // an explicit volume ends the fade
  EXPECT_FALSE(src->isFading());
  // A full second more: if the fade to 1 were still running, it would have overwritten the 0.1 by
  // now.
  steps(8, kFrame);
  EXPECT_FLOAT_EQ(src->volume(), 0.1f);
}

TEST_F(NullAudio, PauseHoldsPlaybackAndUnpauseGoesOn) {
  auto* src = addSource("music");
  src->setClip(clip("tune", 1.0));
  src->play();
  // Two frames put playback at 0.25 s, the position the pause must hold.
  steps(2, kFrame);
  src->pause();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(src->isPaused());
  steps(20, kFrame);  // far past the clip's length: a paused clip does not end
  EXPECT_TRUE(src->isPaused());
  EXPECT_DOUBLE_EQ(src->time(), 0.25);
  src->unPause();
  EXPECT_TRUE(src->isPlaying());
  // From 0.25 s, five frames reach 0.875 s and the sixth reaches the end at 1 s.
  steps(5, kFrame);
  EXPECT_TRUE(src->isPlaying());
  step(kFrame);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_FALSE(src->isPaused());
}

TEST_F(NullAudio, PlayAgainRestartsAndStopEndsAtOnce) {
  auto* src = addSource("sfx");
  src->setClip(clip("pop", 0.5));
  src->play();
  steps(3, kFrame);
  src->play();
  EXPECT_DOUBLE_EQ(src->time(), 0.0);
  // 0.375 s after the second play. Had it gone on from the first, 0.75 s would be past the end of
  // the 0.5 s clip.
  steps(3, kFrame);
  EXPECT_TRUE(src->isPlaying());
  src->stop();
  EXPECT_FALSE(src->isPlaying());
  // The restart counts as a play of its own, and the last event is a Stop because the clip was cut
  // off before its end.
  EXPECT_EQ(device->plays().size(), 2u);
  EXPECT_EQ(device->events().back().kind, NullAudioDevice::EventKind::Stop);
}

// Without a clip the calls are harmless: nothing starts, a pause does not stick, and the device is
// not told of anything.
TEST_F(NullAudio, WithoutClipNothingPlays) {
  auto* src = addSource("empty");
  src->play();
  EXPECT_FALSE(src->isPlaying());
  src->pause();
  src->unPause();
  EXPECT_FALSE(src->isPaused());
  EXPECT_TRUE(device->events().empty());
}

TEST_F(NullAudio, InactiveSourceDoesNotPlayAndDisablingStops) {
  LogCapture log;
  auto* src = addSource("sfx");
  src->setClip(clip("pop", 0.5));
  // Here the whole object is inactive, and play is refused with one warning. Further down only the
  // component is disabled, which stops a sound that is already playing.
  src->gameObject().setActive(false);
  src->play();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(log.count(LogLevel::Warning, "cannot play"), 1);

  src->gameObject().setActive(true);
  src->play();
  EXPECT_TRUE(src->isPlaying());
  src->setEnabled(false);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(device->soundingClips().empty());
}

TEST_F(NullAudio, ChannelsAreTakenAsSourcesAreCreatedAndGivenBack) {
  // The device starts without voices, and each source takes one when it is created, not when it
  // first plays.
  EXPECT_EQ(device->voiceCapacity(), 0);
  auto* a = addSource("a");
  auto* b = addSource("b");
  EXPECT_EQ(device->openVoiceCount(), 2);
  EXPECT_EQ(AudioSystem::of(engine).sourceCount(), 2u);
  int voiceOfA = a->voice();
  engine.destroy(&a->gameObject());
  // The count is read after a frame, so that the destroyed object has had time to give its voice
  // back.
  step(kFrame);
  EXPECT_EQ(device->openVoiceCount(), 1);
  auto* c = addSource("c");
  EXPECT_EQ(c->voice(), voiceOfA);  // a given-back channel is used again
  // Two voices serve three sources, because the third took over the first one's.
  EXPECT_EQ(device->voiceCapacity(), 2);
  EXPECT_NE(b->voice(), c->voice());
}

TEST_F(NullAudio, ChangingTheClipStopsWhatPlays) {
  auto* src = addSource("music");
  src->setClip(clip("one", 1.0));
  src->play();
  src->setClip(clip("two", 1.0));
  // The old clip does not go on and the new one does not start by itself: play has to be called
  // again.
  EXPECT_FALSE(src->isPlaying());
  src->play();
  EXPECT_EQ(device->soundingClips(), (std::vector<std::string>{"two"}));
}

TEST_F(NullAudio, CopySettingsTakesClipLoopVolumeAndMute) {
  auto* templ = addSource("AudioSource");
  templ->setClip(clip("click", 0.5));
  templ->setLoop(true);
  templ->setVolume(0.4f);
  templ->setMute(true);
  auto* copy = addSource("copy");
  copy->copySettingsFrom(*templ);
  EXPECT_EQ(copy->clip(), templ->clip());
  EXPECT_TRUE(copy->loop());
  EXPECT_FLOAT_EQ(copy->volume(), 0.4f);
  EXPECT_TRUE(copy->mute());
  // The copied mute must also reach the copy's own voice, not just its setting.
  EXPECT_FLOAT_EQ(device->gain(copy->voice()), 0.0f);
}

// A plain engine with no install call: adding a source is enough to create the audio system with a
// null device. Installing after that is a logic_error, since the engine already has its one
// system.
TEST(AudioSystemInstall, EngineWithoutDeviceGetsTheNullOneAndOnlyOneSystem) {
  EngineOnVirtualClock e;
  auto* src = e.addSource("sfx");
  EXPECT_GE(src->voice(), 0);
  EXPECT_STREQ(AudioSystem::of(e.engine).device().backendName(), "null");
  EXPECT_THROW(AudioSystem::install(e.engine, std::make_unique<NullAudioDevice>()), std::logic_error);
}

TEST(AudioSystemInstall, SourcesOutlivedByNothingReleaseCleanlyAtShutdown) {
  // Held by pointer so that the engine can be torn down in the middle of the test, while a looping
  // clip is playing.
  auto e = std::make_unique<EngineOnVirtualClock>();
  auto* src = e->addSource("music");
  TempDir dir;
  auto load = AudioSystem::of(e->engine).loadClip(writeFile(dir.file("m.wav"), wavBytes(8000, 1, 8000)));
  ASSERT_TRUE(load);
  src->setClip(load.clip);
  src->setLoop(true);
  src->play();
  e->step(kFrame);
  e.reset();  // shutdown destroys the source, then the system and its device
  // Only the load result still holds the clip, so the source, the system and the device have all
  // let go of theirs.
  EXPECT_EQ(load.clip.use_count(), 1);
}

TEST_F(NullAudio, ALongRunKeepsTheLatestEventsNotAllOfThem) {
  auto pop = clip("pop", 0.25);
  // Plays straight on a device voice, with no source and no frames, so that the many plays are
  // quick.
  const int voice = device->openVoice();
  // Well over twice the kept number, so old events must have been dropped on the way.
  const std::size_t plays = 3 * NullAudioDevice::kKeptEvents + 17;
  for (std::size_t i = 0; i < plays; ++i) ASSERT_TRUE(device->play(voice, pop, false));
  EXPECT_GE(device->events().size(), NullAudioDevice::kKeptEvents);
  // The list may grow past the kept number but must stay below twice that, so the exact size at a
  // given moment is not fixed.
  EXPECT_LT(device->events().size(), 2 * NullAudioDevice::kKeptEvents);
  EXPECT_EQ(device->events().back().clipName, "pop") << "the newest is kept";
}
