/*
 * Implements the wide-block Rijndael cipher and CBC chaining over it. Lookup tables are built at
 * compile time, the constructor expands the key into fifteen round keys, and the block functions
 * only read them, so one cipher object serves a whole message. The CBC functions check their
 * arguments, then carry a chain block from one step to the next, starting with the initialisation
 * vector. Decryption must undo the encryption steps in reverse, so a change to one direction needs
 * its counterpart in the other.
 */
#include "engine/crypto/rijndael256.hpp"

#include <algorithm>

namespace eng::crypto {
namespace {

// A block is 4 rows by 8 columns, stored column by column: byte r + 4c is row r of column c.
constexpr int kColumns = 8;
constexpr int kKeyWords = 8;
// Row r moves left by kShift[r] columns; the wide block uses 1, 3, 4 where AES uses 1, 2, 3.
constexpr int kShift[4] = {0, 1, 3, 4};

// Doubles a value in the cipher's byte field. When the top bit falls out, 0x1b folds it back in:
// 0x57 gives 0xae, and 0xae gives 0x47.
constexpr std::uint8_t xtime(std::uint8_t x) { return static_cast<std::uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1b : 0)); }

// Multiplies by adding, with XOR, the doublings of a that the bits of b select: 0x57 times 3 is
// 0x57 ^ 0xae = 0xf9.
constexpr std::uint8_t gfMul(std::uint8_t a, std::uint8_t b) {
  std::uint8_t r = 0;
  while (b) {
    if (b & 1) r ^= a;
    a = xtime(a);
    b >>= 1;
  }
  return r;
}

constexpr std::uint8_t rotl8(std::uint8_t x, int n) { return static_cast<std::uint8_t>((x << n) | (x >> (8 - n))); }

// The S-box is derived (multiplicative inverse, then the affine map) rather than typed in, so a
// single wrong entry cannot hide in a table. Inverses come from powers of the generator 3, which
// keeps the work small enough for every compiler's constant evaluation.
constexpr std::array<std::uint8_t, 256> makeSbox() {
  std::array<std::uint8_t, 255> power{};
  std::array<int, 256> logOf{};
  std::uint8_t x = 1;
  for (int i = 0; i < 255; ++i) {
    power[i] = x;
    logOf[x] = i;
    x = static_cast<std::uint8_t>(x ^ xtime(x));  // x * 3
  }
  std::array<std::uint8_t, 256> box{};
  for (int a = 0; a < 256; ++a) {
    // The inverse of 3^n is 3^(255-n). The remainder handles a = 1, whose logarithm 0 would
    // otherwise index 255, one past the table. Zero has no inverse and stands for itself, which
    // makes its entry 0x63.
    const std::uint8_t inv = a == 0 ? 0 : power[(255 - logOf[a]) % 255];
    box[a] = static_cast<std::uint8_t>(inv ^ rotl8(inv, 1) ^ rotl8(inv, 2) ^ rotl8(inv, 3) ^ rotl8(inv, 4) ^ 0x63);
  }
  return box;
}

// Relies on box being a permutation; a repeated value would overwrite one entry and leave another
// at zero.
constexpr std::array<std::uint8_t, 256> invert(const std::array<std::uint8_t, 256>& box) {
  std::array<std::uint8_t, 256> inv{};
  for (int x = 0; x < 256; ++x) inv[box[x]] = static_cast<std::uint8_t>(x);
  return inv;
}

constexpr std::array<std::uint8_t, 256> kSbox = makeSbox();
constexpr std::array<std::uint8_t, 256> kInvSbox = invert(kSbox);
static_assert(kSbox[0x00] == 0x63 && kSbox[0x53] == 0xed && kSbox[0xff] == 0x16);

using Block = Rijndael256::Block;

void addRoundKey(Block& s, const Block& k) {
  for (std::size_t i = 0; i < s.size(); ++i) s[i] ^= k[i];
}

void subBytes(Block& s, const std::array<std::uint8_t, 256>& box) {
  for (auto& b : s) b = box[b];
}

void shiftRows(Block& s, bool inverse) {
  // Reads come from a copy because the loop overwrites columns that later iterations still need.
  Block t = s;
  for (int r = 1; r < 4; ++r)
    for (int c = 0; c < kColumns; ++c) {
      // Row 3 moves by 4, so column 5 takes from column 1 going forward, and column 1 takes from
      // column 5 going back. Adding kColumns keeps the left operand of % from going negative.
      const int from = inverse ? (c - kShift[r] + kColumns) % kColumns : (c + kShift[r]) % kColumns;
      s[r + 4 * c] = t[r + 4 * from];
    }
}

void mixColumns(Block& s, bool inverse) {
  // The two coefficient sets are inverse matrices over the byte field, so one pass with each
  // restores the column. Each output row uses the same four values rotated by one place.
  const std::uint8_t m0 = inverse ? 14 : 2, m1 = inverse ? 11 : 3, m2 = inverse ? 13 : 1, m3 = inverse ? 9 : 1;
  for (int c = 0; c < kColumns; ++c) {
    std::uint8_t* col = &s[4 * c];
    const std::uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
    col[0] = gfMul(a0, m0) ^ gfMul(a1, m1) ^ gfMul(a2, m2) ^ gfMul(a3, m3);
    col[1] = gfMul(a0, m3) ^ gfMul(a1, m0) ^ gfMul(a2, m1) ^ gfMul(a3, m2);
    col[2] = gfMul(a0, m2) ^ gfMul(a1, m3) ^ gfMul(a2, m0) ^ gfMul(a3, m1);
    col[3] = gfMul(a0, m1) ^ gfMul(a1, m2) ^ gfMul(a2, m3) ^ gfMul(a3, m0);
  }
}

Block toBlock(ByteView bytes) {
  Block b{};
  std::copy_n(bytes.begin(), b.size(), b.begin());
  return b;
}

void checkKeyAndIv(ByteView key, ByteView iv) {
  if (key.size() != Rijndael256::kKeySize) throw CryptoError("Rijndael-256 needs a 32-byte key");
  if (iv.size() != Rijndael256::kBlockSize) throw CryptoError("Rijndael-256 CBC needs a 32-byte initialisation vector");
}

}  // namespace

Rijndael256::Rijndael256(ByteView key) {
  if (key.size() != kKeySize) throw CryptoError("Rijndael-256 needs a 32-byte key");
  constexpr int kWords = kColumns * (kRounds + 1);  // 120
  std::array<std::array<std::uint8_t, 4>, kWords> w{};
  for (int i = 0; i < kKeyWords; ++i)
    for (int j = 0; j < 4; ++j) w[i][j] = key[4 * i + j];
  std::uint8_t rcon = 1;
  // Each new word is the word eight places back XORed with the previous one. Word 8 first rotates,
  // substitutes and adds the round constant, word 12 only substitutes, and word 9 uses its
  // predecessor unchanged.
  for (int i = kKeyWords; i < kWords; ++i) {
    std::array<std::uint8_t, 4> t = w[i - 1];
    if (i % kKeyWords == 0) {
      t = {kSbox[t[1]], kSbox[t[2]], kSbox[t[3]], kSbox[t[0]]};
      t[0] ^= rcon;
      rcon = xtime(rcon);
    } else if (i % kKeyWords == 4) {
      for (auto& b : t) b = kSbox[b];
    }
    for (int j = 0; j < 4; ++j) w[i][j] = w[i - kKeyWords][j] ^ t[j];
  }
  for (int round = 0; round <= kRounds; ++round)
    for (int c = 0; c < kColumns; ++c)
      for (int j = 0; j < 4; ++j) roundKeys_[round][4 * c + j] = w[round * kColumns + c][j];
  std::fill(&w[0][0], &w[0][0] + sizeof(w), 0);
}

Rijndael256::~Rijndael256() {
  // Key material should not linger in freed memory; volatile keeps the wipe from being dropped.
  volatile std::uint8_t* p = &roundKeys_[0][0];
  for (std::size_t i = 0; i < sizeof(roundKeys_); ++i) p[i] = 0;
}

Rijndael256::Block Rijndael256::encryptBlock(const Block& plaintext) const {
  Block s = plaintext;
  addRoundKey(s, roundKeys_[0]);
  for (int round = 1; round < kRounds; ++round) {
    subBytes(s, kSbox);
    shiftRows(s, false);
    mixColumns(s, false);
    addRoundKey(s, roundKeys_[round]);
  }
  // The last round leaves out mixColumns, which is why decryption starts without its inverse.
  subBytes(s, kSbox);
  shiftRows(s, false);
  addRoundKey(s, roundKeys_[kRounds]);
  return s;
}

Rijndael256::Block Rijndael256::decryptBlock(const Block& ciphertext) const {
  Block s = ciphertext;
  addRoundKey(s, roundKeys_[kRounds]);
  for (int round = kRounds - 1; round >= 1; --round) {
    shiftRows(s, true);
    subBytes(s, kInvSbox);
    // The round key comes off before the columns are unmixed, because encryption added it after
    // mixing. The two steps above could swap, since one moves bytes and the other changes their
    // values.
    addRoundKey(s, roundKeys_[round]);
    mixColumns(s, true);
  }
  shiftRows(s, true);
  subBytes(s, kInvSbox);
  addRoundKey(s, roundKeys_[0]);
  return s;
}

Bytes rijndael256CbcEncrypt(ByteView key, ByteView iv, ByteView plaintext, BlockPadding padding) {
  checkKeyAndIv(key, iv);
  constexpr std::size_t kBlock = Rijndael256::kBlockSize;
  if (padding == BlockPadding::None && plaintext.size() % kBlock != 0)
    throw CryptoError("Rijndael-256 without padding needs a whole number of 32-byte blocks");
  Bytes data(plaintext.begin(), plaintext.end());
  if (padding == BlockPadding::Pkcs7) {
    // A whole number of blocks still gains a full block, so the last byte always gives the pad
    // length: 5 bytes get 27 more, and 32 get 32 more.
    const std::size_t pad = kBlock - data.size() % kBlock;
    data.insert(data.end(), pad, static_cast<std::uint8_t>(pad));
  }
  const Rijndael256 cipher(key);
  Block chain = toBlock(iv);
  for (std::size_t off = 0; off < data.size(); off += kBlock) {
    // The block is copied out before its ciphertext overwrites the same place in data.
    Block b = toBlock(ByteView(data).subspan(off, kBlock));
    for (std::size_t i = 0; i < kBlock; ++i) b[i] ^= chain[i];
    chain = cipher.encryptBlock(b);
    std::copy(chain.begin(), chain.end(), data.begin() + static_cast<std::ptrdiff_t>(off));
  }
  return data;
}

Bytes rijndael256CbcDecrypt(ByteView key, ByteView iv, ByteView ciphertext, BlockPadding padding) {
  checkKeyAndIv(key, iv);
  constexpr std::size_t kBlock = Rijndael256::kBlockSize;
  if (ciphertext.empty() || ciphertext.size() % kBlock != 0)
    throw CryptoError("Rijndael-256 ciphertext must be a non-empty whole number of 32-byte blocks");
  const Rijndael256 cipher(key);
  Bytes out(ciphertext.size());
  Block chain = toBlock(iv);
  for (std::size_t off = 0; off < ciphertext.size(); off += kBlock) {
    const Block c = toBlock(ciphertext.subspan(off, kBlock));
    Block p = cipher.decryptBlock(c);
    for (std::size_t i = 0; i < kBlock; ++i) out[off + i] = p[i] ^ chain[i];
    // The next block is unchained with this ciphertext, not with the decrypted text.
    chain = c;
  }
  if (padding == BlockPadding::Pkcs7) {
    // The length check above guarantees a last byte, and a pad of at most one block cannot reach
    // before the start of out.
    const std::size_t pad = out.back();
    bool ok = pad >= 1 && pad <= kBlock;
    for (std::size_t i = 0; ok && i < pad; ++i) ok = out[out.size() - 1 - i] == pad;
    if (!ok) throw CryptoError("Rijndael-256 ciphertext has bad padding");
    out.erase(out.end() - static_cast<std::ptrdiff_t>(pad), out.end());
  }
  return out;
}

}  // namespace eng::crypto
