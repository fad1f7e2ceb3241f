/*
 * Works out what a WAV, Ogg or MP3 file holds (kind, sample rate, channels, length in sample
 * frames) from its headers, without decoding any sound. The leading bytes choose one of three
 * parsers, and anything that is neither RIFF/WAVE nor Ogg is tried as MP3. Each parser walks the
 * bytes by offset, checking the size before it reads, and returns either a filled info or an error
 * text built by one small helper. The file entry point reads the whole file, runs the byte probe
 * on it and puts the path in front of the probe's error.
 */
#include "engine/audio/audio_file_info.hpp"

#include <algorithm>
#include <cctype>
#include <cstring>

#include <fmt/format.h>

#include "engine/io/files.hpp"

namespace eng {
namespace {

std::uint32_t le16(const unsigned char* p) { return p[0] | (p[1] << 8); }
// The top byte is widened to unsigned before its shift, since a value of 128 or more shifted by 24
// does not fit an int.
std::uint32_t le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint64_t le64(const unsigned char* p) {
  return le32(p) | (static_cast<std::uint64_t>(le32(p + 4)) << 32);
}
std::uint32_t be32(const unsigned char* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

AudioProbe fail(std::string why) {
  AudioProbe r;
  r.error = std::move(why);
  return r;
}

// ------------------------------------------------------------------ WAV

AudioProbe probeWav(const unsigned char* d, std::size_t size) {
  // Chunks start after the 12 bytes of "RIFF", size and "WAVE" that the caller has matched.
  std::size_t pos = 12;
  int channels = 0, rate = 0, blockAlign = 0;
  bool haveFmt = false;
  while (pos + 8 <= size) {
    const unsigned char* c = d + pos;
    std::uint64_t len = le32(c + 4);
    std::size_t body = pos + 8;
    if (std::memcmp(c, "fmt ", 4) == 0) {
      if (len < 16 || body + 16 > size) return fail("WAV format chunk is cut short");
      unsigned format = le16(d + body);
      channels = static_cast<int>(le16(d + body + 2));
      rate = static_cast<int>(le32(d + body + 4));
      blockAlign = static_cast<int>(le16(d + body + 12));
      // 1 PCM, 3 float, 0xFFFE extensible (its sub-format is PCM or float for everything we make)
      if (format != 1 && format != 3 && format != 0xFFFE) return fail(fmt::format("WAV format {} is not PCM", format));
      // Block align is the divisor of the frame count below, so zero must not get past here. A
      // rate too large for an int turns negative and is refused too.
      if (channels <= 0 || rate <= 0 || blockAlign <= 0) return fail("WAV format chunk has zero fields");
      haveFmt = true;
    } else if (std::memcmp(c, "data", 4) == 0) {
      if (!haveFmt) return fail("WAV data comes before its format");
      // A streamed writer may leave the size at its maximum: take what the file holds.
      std::uint64_t avail = size - body;
      // A frame is one sample for every channel: 176400 data bytes with a block align of 4 (16-bit
      // stereo) give 44100 frames.
      std::uint64_t bytes = std::min<std::uint64_t>(len, avail);
      AudioProbe r;
      r.info = {AudioFileKind::Wav, rate, channels, static_cast<std::int64_t>(bytes / blockAlign)};
      return r;
    }
    // RIFF pads a chunk of odd length with one byte that its length leaves out: a 5-byte body at
    // 44 puts the next chunk at 50. A length reaching past the file ends the loop.
    pos = body + len + (len & 1);
  }
  return fail(haveFmt ? "WAV file has no data chunk" : "WAV file has no format chunk");
}

// ------------------------------------------------------------------ Ogg

AudioProbe probeOgg(const unsigned char* d, std::size_t size) {
  // The first page starts the first logical stream; its first packet names the codec.
  if (size < 27) return fail("Ogg file is cut short");
  std::size_t segs = d[26];
  std::size_t head = 27 + segs;
  // The 27-byte page header and its segment table come before the packet. Nineteen bytes of packet
  // cover every field read below for either codec.
  if (head + 19 > size) return fail("Ogg first page is cut short");
  std::uint32_t serial = le32(d + 14);
  const unsigned char* pkt = d + head;
  AudioProbe r;
  std::int64_t preSkip = 0;
  if (pkt[0] == 1 && std::memcmp(pkt + 1, "vorbis", 6) == 0) {
    if (head + 16 > size) return fail("Vorbis header is cut short");
    r.info.channels = pkt[11];
    r.info.sampleRate = static_cast<int>(le32(pkt + 12));
  } else if (std::memcmp(pkt, "OpusHead", 8) == 0) {
    r.info.channels = pkt[9];
    // Opus decoders drop this many samples at the start, yet granule positions include them, so
    // they come off the total at the end.
    preSkip = le16(pkt + 10);
    r.info.sampleRate = 48000;  // Opus granule positions always count at 48 kHz
  } else {
    return fail("Ogg stream is neither Vorbis nor Opus");
  }
  if (r.info.channels <= 0 || r.info.sampleRate <= 0) return fail("Ogg codec header has zero fields");
  r.info.kind = AudioFileKind::Ogg;

  // Stays -1 until a page with a position is seen, which keeps "none found" apart from a stream of
  // zero length.
  std::int64_t last = -1;
  std::size_t pos = 0;
  while (pos + 27 <= size) {
    if (std::memcmp(d + pos, "OggS", 4) != 0) {
      // Resynchronise on the next capture pattern after damage.
      static constexpr unsigned char kCapture[] = {'O', 'g', 'g', 'S'};
      // The search starts one byte further on, so each resynchronisation makes progress.
      const unsigned char* next = std::search(d + pos + 1, d + size, std::begin(kCapture), std::end(kCapture));
      if (next == d + size) break;
      pos = static_cast<std::size_t>(next - d);
      continue;
    }
    std::size_t n = d[pos + 26];
    if (pos + 27 + n > size) break;
    std::size_t body = 0;
    // The page body is the sum of its segment sizes: 255, 255 and 10 make 520 bytes, so the next
    // page starts 27 + 3 + 520 = 550 bytes on.
    for (std::size_t i = 0; i < n; ++i) body += d[pos + 27 + i];
    auto granule = static_cast<std::int64_t>(le64(d + pos + 6));
    // Pages of other logical streams are passed over by serial number. A granule of -1 marks a
    // page on which no packet ends, so the earlier position stands.
    if (le32(d + pos + 14) == serial && granule >= 0) last = granule;
    pos += 27 + n + body;
  }
  if (last < 0) return fail("Ogg stream has no page with a position");
  // With a last position of 480312 and a pre-skip of 312, 480000 frames remain, ten seconds at 48
  // kHz.
  r.info.frames = std::max<std::int64_t>(0, last - preSkip);
  return r;
}

// ------------------------------------------------------------------ MP3

struct MpegFrame {
  int version = 0;  // 1, 2, or 25 for MPEG 2.5
  int layer = 0;
  int bitrate = 0;  // kb/s
  int sampleRate = 0;
  int channels = 0;
  std::size_t length = 0;  // bytes, header included
  int samples = 0;         // per channel
};

// Decodes a 4-byte frame header into `f`; the caller guarantees the four bytes. On false, `f` may
// be untouched, so its fields count only after true.
bool parseMpegHeader(const unsigned char* h, MpegFrame& f) {
  if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return false;
  int ver = (h[1] >> 3) & 3, lay = (h[1] >> 1) & 3;
  int bri = (h[2] >> 4) & 15, sri = (h[2] >> 2) & 3, pad = (h[2] >> 1) & 1;
  // Refuses the reserved version, layer and sample rate codes, the invalid bitrate 15, and bitrate
  // 0 ("free"), from which no frame length can be computed.
  if (ver == 1 || lay == 0 || bri == 0 || bri == 15 || sri == 3) return false;
  static const int kRates[3] = {44100, 48000, 32000};
  static const int kBitrates[2][3][15] = {
      {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
       {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
       {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
      {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
  f.version = ver == 3 ? 1 : ver == 2 ? 2 : 25;
  f.layer = 4 - lay;
  bool mpeg1 = f.version == 1;
  f.bitrate = kBitrates[mpeg1 ? 0 : 1][f.layer - 1][bri];
  // MPEG 2 halves the base rates and MPEG 2.5 quarters them: 44100 becomes 22050 or 11025.
  f.sampleRate = kRates[sri] / (mpeg1 ? 1 : f.version == 2 ? 2 : 4);
  f.channels = ((h[3] >> 6) & 3) == 3 ? 1 : 2;
  if (f.layer == 1) {
    f.samples = 384;
    f.length = static_cast<std::size_t>((12000 * f.bitrate / f.sampleRate + pad) * 4);
  } else if (f.layer == 2 || mpeg1) {
    f.samples = 1152;
    // 1152 samples are 144 bytes per bit of rate, times 1000 for kb/s: 128 kb/s at 44100 Hz gives
    // 417 bytes, or 418 with padding.
    f.length = static_cast<std::size_t>(144000 * f.bitrate / f.sampleRate + pad);
  } else {
    f.samples = 576;
    f.length = static_cast<std::size_t>(72000 * f.bitrate / f.sampleRate + pad);
  }
  return f.length > 4;
}

AudioProbe probeMp3(const unsigned char* d, std::size_t size) {
  std::size_t pos = 0;
  if (size >= 10 && std::memcmp(d, "ID3", 3) == 0) {
    // ID3v2 sizes hold 7 bits per byte: the bytes 0, 0, 2, 1 mean 257, so audio is looked for from
    // byte 267, or 277 when the flag announces a footer.
    std::size_t tag = (static_cast<std::size_t>(d[6] & 0x7F) << 21) | ((d[7] & 0x7F) << 14) |
                      ((d[8] & 0x7F) << 7) | (d[9] & 0x7F);
    pos = 10 + tag + ((d[5] & 0x10) ? 10 : 0);
  }
  std::size_t end = size;
  // An ID3v1 tag fills the last 128 bytes and is kept out of the scan.
  if (end >= 128 && std::memcmp(d + end - 128, "TAG", 3) == 0) end -= 128;

  // The first frame is a header whose successor is a header too, so that stray sync bits in
  // a tag are not taken for audio.
  MpegFrame first;
  for (; pos + 4 <= end; ++pos) {
    if (!parseMpegHeader(d + pos, first)) continue;
    MpegFrame next;
    // A candidate too close to the end to have a successor is accepted on its own, so a file of a
    // single frame still passes.
    if (pos + first.length + 4 > end || parseMpegHeader(d + pos + first.length, next)) break;
  }
  if (pos + 4 > end) return fail("no MPEG audio frame found");

  AudioProbe r;
  r.info.kind = AudioFileKind::Mp3;
  r.info.sampleRate = first.sampleRate;
  r.info.channels = first.channels;

  // Xing/Info frame: it carries the frame count and sounds as silence; decoders skip it.
  if (first.layer == 3) {
    bool mpeg1 = first.version == 1;
    // The Xing header sits behind the side information, whose size depends on version and
    // channels; for MPEG 1 stereo it starts 36 bytes into the frame.
    std::size_t side = mpeg1 ? (first.channels == 1 ? 17 : 32) : (first.channels == 1 ? 9 : 17);
    std::size_t x = pos + 4 + side;
    if (x + 8 <= end && (std::memcmp(d + x, "Xing", 4) == 0 || std::memcmp(d + x, "Info", 4) == 0)) {
      std::uint32_t flags = be32(d + x + 4);
      std::size_t p = x + 8;
      // Without the frame count flag, control falls through to the frame-by-frame walk at the end.
      if ((flags & 1) && p + 4 <= end) {
        std::int64_t frames = be32(d + p);
        p += 4;
        // The optional byte count, seek table and quality fields are stepped over to reach the
        // encoder's name.
        if (flags & 2) p += 4;
        if (flags & 4) p += 100;
        if (flags & 8) p += 4;
        std::int64_t total = frames * first.samples;
        // LAME extension: 9 bytes of encoder name, then at byte 21 the 12-bit delay and padding.
        if (p + 24 <= end && (std::memcmp(d + p, "LAME", 4) == 0 || std::memcmp(d + p, "Lavc", 4) == 0 ||
                              std::memcmp(d + p, "Lavf", 4) == 0)) {
          const unsigned char* q = d + p + 21;
          // Two 12-bit numbers share three bytes: 0x24 0x03 0xE8 give a delay of 576 and a padding
          // of 1000. A count of 1000 frames of 1152 samples then leaves 1150424.
          std::int64_t delay = (q[0] << 4) | (q[1] >> 4);
          std::int64_t padding = ((q[1] & 0x0F) << 8) | q[2];
          total -= delay + padding;
        }
        r.info.frames = std::max<std::int64_t>(0, total);
        return r;
      }
    }
  }

  std::int64_t total = 0;
  MpegFrame f;
  // Adds up frames by their own lengths, so a changing bitrate is counted correctly. The walk ends
  // at the first bytes that are no header, or at a frame cut off by the end, which is not counted.
  while (pos + 4 <= end && parseMpegHeader(d + pos, f)) {
    if (pos + f.length > end) break;
    total += f.samples;
    pos += f.length;
  }
  r.info.frames = total;
  return r;
}

}  // namespace

const char* toString(AudioFileKind kind) {
  switch (kind) {
    case AudioFileKind::Wav: return "wav";
    case AudioFileKind::Ogg: return "ogg";
    case AudioFileKind::Mp3: return "mp3";
    case AudioFileKind::Unknown: break;
  }
  return "unknown";
}

// Goes by the extension alone, in any letter case, and never opens the file: "click.OGG" is Ogg.
AudioFileKind audioFileKindFromPath(std::string_view path) {
  auto dot = path.rfind('.');
  if (dot == std::string_view::npos) return AudioFileKind::Unknown;
  std::string ext(path.substr(dot + 1));
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  if (ext == "wav") return AudioFileKind::Wav;
  if (ext == "ogg") return AudioFileKind::Ogg;
  if (ext == "mp3") return AudioFileKind::Mp3;
  return AudioFileKind::Unknown;
}

AudioProbe probeAudioBytes(std::string_view bytes) {
  const auto* d = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t size = bytes.size();
  if (size == 0) return fail("the file is empty");
  if (size >= 12 && std::memcmp(d, "RIFF", 4) == 0 && std::memcmp(d + 8, "WAVE", 4) == 0) return probeWav(d, size);
  if (size >= 4 && std::memcmp(d, "OggS", 4) == 0) return probeOgg(d, size);
  // MP3 has no signature at a fixed place, so it comes last. A damaged WAV or Ogg file has already
  // returned its own error, while a failed MP3 scan gets the general message below.
  AudioProbe mp3 = probeMp3(d, size);
  if (mp3.ok()) return mp3;
  return fail("not a WAV, Ogg or MP3 file");
}

// When `bytes` is given it receives the content even if the probe fails, but stays untouched when
// the file cannot be read.
AudioProbe probeAudioFile(const std::string& path, std::string* bytes) {
  io::FileRead read = io::readWholeFile(path);
  if (read.status == io::FileRead::Status::NotFound) return fail(fmt::format("\"{}\": no such file", path));
  if (!read.ok()) return fail(read.error);
  AudioProbe r = probeAudioBytes(read.bytes);
  if (!r.ok()) r.error = fmt::format("\"{}\": {}", path, r.error);
  // Moved out only after the probe, which reads the same buffer through a view.
  if (bytes) *bytes = std::move(read.bytes);
  return r;
}

}  // namespace eng
