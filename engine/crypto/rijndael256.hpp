#pragma once
#include <array>

#include "engine/crypto/bytes.hpp"

namespace eng::crypto {

// Rijndael with a 256-bit block and a 256-bit key (14 rounds). This is not AES: AES fixes the
// block at 128 bits, and no maintained library offers the wide block, so the cipher is our own.
class Rijndael256 {
 public:
  static constexpr std::size_t kBlockSize = 32;
  static constexpr std::size_t kKeySize = 32;
  using Block = std::array<std::uint8_t, kBlockSize>;

  // Fails unless the key is exactly 32 bytes.
  explicit Rijndael256(ByteView key);
  ~Rijndael256();
  Rijndael256(const Rijndael256&) = delete;
  Rijndael256& operator=(const Rijndael256&) = delete;

  Block encryptBlock(const Block& plaintext) const;
  Block decryptBlock(const Block& ciphertext) const;

 private:
  static constexpr int kRounds = 14;
  // One 32-byte round key per round and one before the first, laid out like a block.
  std::array<Block, kRounds + 1> roundKeys_{};
};

enum class BlockPadding { Pkcs7, None };

// CBC over Rijndael256. The initialisation vector is one block (32 bytes). With PKCS7 padding
// every plaintext is padded by 1 to 32 bytes; without padding the plaintext must already be a
// whole number of blocks.
Bytes rijndael256CbcEncrypt(ByteView key, ByteView iv, ByteView plaintext, BlockPadding padding = BlockPadding::Pkcs7);
// Fails on a bad key or IV length, a ciphertext that is empty or not a whole number of blocks,
// and (with PKCS7) on bad padding.
Bytes rijndael256CbcDecrypt(ByteView key, ByteView iv, ByteView ciphertext, BlockPadding padding = BlockPadding::Pkcs7);

}  // namespace eng::crypto
