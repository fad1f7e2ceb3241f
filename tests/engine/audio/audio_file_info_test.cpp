/*
 * Probes audio data for its kind, rate, channels and length. Most inputs are byte strings built
 * here or by the test support, small enough that each expected length can be worked out from the
 * numbers in the test. The last two tests go through `probeAudioFile` with real paths instead,
 * where the error must also name the file.
 */
#include "engine/audio/audio_file_info.hpp"

#include <gtest/gtest.h>

#include "audio_test_support.hpp"
#include "tests/support/not_a_file.hpp"

using namespace eng;
using namespace audio_test;

namespace {

// An Ogg page with the given granule position and one packet.
std::string oggPage(std::uint64_t granule, std::uint32_t serial, const std::string& packet) {
  std::string s = "OggS";
  s.push_back(0);  // version
  s.push_back(0);  // header type
  // The 64-bit position is written as two 32-bit halves, the low one first.
  put32(s, static_cast<std::uint32_t>(granule));
  put32(s, static_cast<std::uint32_t>(granule >> 32));
  put32(s, serial);
  put32(s, 0);  // sequence
  put32(s, 0);  // checksum: not checked by the probe
  // One segment, whose length is the single byte that follows. The packet must stay under 255
  // bytes, since a length of 255 means that it goes on in another segment.
  s.push_back(1);
  s.push_back(static_cast<char>(packet.size()));
  return s + packet;
}

// Only the channel count and the rate carry values; the fields after them are filled with zeros.
std::string vorbisIdHeader(int channels, std::uint32_t rate) {
  std::string p = "\x01vorbis";
  put32(p, 0);
  p.push_back(static_cast<char>(channels));
  put32(p, rate);
  p += std::string(15, '\0');
  return p;
}

// MPEG-1 Layer III, 128 kb/s, 44.1 kHz, no padding: 417-byte frames of 1152 samples.
std::string mp3Frames(int count) {
  // The frame length is 144 * 128000 / 44100 = 417.96, cut to 417. The header takes 4 of these
  // bytes and the rest are zeros, so there is no info tag to read a frame count from.
  std::string frame("\xFF\xFB\x90\x64", 4);
  frame += std::string(417 - 4, '\0');
  std::string s;
  for (int i = 0; i < count; ++i) s += frame;
  return s;
}

}  // namespace

TEST(AudioFileInfo, WavLengthComesFromItsDataSize) {
  auto probe = probeAudioBytes(wavBytes(8000, 1, 4000));
  ASSERT_TRUE(probe.ok()) << probe.error;
  EXPECT_EQ(probe.info.kind, AudioFileKind::Wav);
  EXPECT_EQ(probe.info.sampleRate, 8000);
  EXPECT_EQ(probe.info.channels, 1);
  EXPECT_EQ(probe.info.frames, 4000);
  // 4000 frames at 8000 a second.
  EXPECT_DOUBLE_EQ(probe.info.lengthSeconds(), 0.5);

  // A frame holds one sample for each channel, so the second channel does not change the length:
  // 44100 * 3 frames still last 3 seconds.
  auto stereo = probeAudioBytes(wavBytes(44100, 2, 44100 * 3));
  ASSERT_TRUE(stereo.ok());
  EXPECT_EQ(stereo.info.channels, 2);
  EXPECT_DOUBLE_EQ(stereo.info.lengthSeconds(), 3.0);
}

TEST(AudioFileInfo, OggLengthComesFromTheLastPagePosition) {
  // Damage between pages is skipped to the next capture pattern.
  std::string file = oggPage(0, 7, vorbisIdHeader(1, 22050)) + oggPage(11025, 7, "x") + "junk" +
                     oggPage(33075, 9, "other stream") + oggPage(22050 + 11025, 7, "y");
  auto probe = probeAudioBytes(file);
  ASSERT_TRUE(probe.ok()) << probe.error;
  EXPECT_EQ(probe.info.kind, AudioFileKind::Ogg);
  EXPECT_EQ(probe.info.sampleRate, 22050);
  // The last page of stream 7 stands at 22050 + 11025 = 33075, and 33075 / 22050 = 1.5.
  EXPECT_DOUBLE_EQ(probe.info.lengthSeconds(), 1.5);
}

TEST(AudioFileInfo, Mp3WithoutInfoFrameIsCountedFrameByFrame) {
  // The length is passed because the literal holds zero bytes, which would otherwise end the
  // string early. The tag's last byte gives a body of 10, so the first frame starts at byte 20.
  std::string id3("ID3\x03\x00\x00\x00\x00\x00\x0A", 10);
  id3 += std::string(10, '\0');
  auto probe = probeAudioBytes(id3 + mp3Frames(10));
  ASSERT_TRUE(probe.ok()) << probe.error;
  EXPECT_EQ(probe.info.kind, AudioFileKind::Mp3);
  EXPECT_EQ(probe.info.sampleRate, 44100);
  EXPECT_EQ(probe.info.channels, 2);
  EXPECT_EQ(probe.info.frames, 10 * 1152);
}

// Only the name is looked at, so these files need not exist. Upper case counts too, and a name
// without an extension is unknown.
TEST(AudioFileInfo, KindIsReadFromTheExtension) {
  EXPECT_EQ(audioFileKindFromPath("Assets/Asset/Audios/click.ogg"), AudioFileKind::Ogg);
  EXPECT_EQ(audioFileKindFromPath("BGM.MP3"), AudioFileKind::Mp3);
  EXPECT_EQ(audioFileKindFromPath("a.wav"), AudioFileKind::Wav);
  EXPECT_EQ(audioFileKindFromPath("open"), AudioFileKind::Unknown);
}

TEST(AudioFileInfo, BadFilesSayWhatIsWrong) {
  struct Case {
    std::string bytes;
    std::string says;
  };
  // 36 bytes are the 12 of the RIFF header and the 24 of the format chunk, so the cut falls right
  // before the data chunk.
  std::string noData = wavBytes(8000, 1, 10).substr(0, 36);
  // The last case starts with the Ogg capture pattern, so it gets past the kind check and fails on
  // its codec.
  for (const Case& c : {Case{"", "empty"}, Case{"hello, this is text", "not a WAV, Ogg or MP3"},
                        Case{noData, "no data chunk"}, Case{"OggS" + std::string(60, '\0'), "neither Vorbis nor Opus"}}) {
    auto probe = probeAudioBytes(c.bytes);
    EXPECT_FALSE(probe.ok());
    EXPECT_NE(probe.error.find(c.says), std::string::npos) << probe.error;
  }
}

TEST(AudioFileInfo, WhatStandsInAClipsPlaceIsRefusedAndNamed) {
  for (const auto kind : test_support::kNotAFileKinds) {
    SCOPED_TRACE(toString(kind));
    // A new directory for each kind, as they all use the same file name.
    TempDir dir;
    ASSERT_TRUE(test_support::putInPlace(dir.file("BGM.mp3"), kind));

    auto probe = probeAudioFile(dir.file("BGM.mp3"));

    EXPECT_FALSE(probe.ok());
    // The whole path and the kind must be in the message, not just a general failure.
    EXPECT_NE(probe.error.find(dir.file("BGM.mp3") + " is " + toString(kind) + ", not a regular file"), std::string::npos)
        << probe.error;
  }
}

TEST(AudioFileInfo, MissingFileIsNamed) {
  TempDir dir;
  // Nothing was put in the directory, so the path is valid up to its last part.
  auto probe = probeAudioFile(dir.file("nothing.mp3"));
  EXPECT_FALSE(probe.ok());
  EXPECT_NE(probe.error.find("nothing.mp3"), std::string::npos) << probe.error;
  EXPECT_NE(probe.error.find("no such file"), std::string::npos) << probe.error;
}
