// Writes the lottery's prize table asset from its readable source table:
//   tblotto_writer tblotto.txt tblotto.bytes
// The source holds one row a line, four non-negative integers (Id, NormalBall, ColorBall,
// Reward); '#' starts a comment. The asset is the row count and then every row's four fields, each
// a compact unsigned integer in its shortest form:
//   below 2^7 1 byte; below 2^14 0x80|high, low; below 2^21 0xC0|...; below 2^28 0xE0|...;
//   otherwise 0xF0 and four big-endian bytes.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

void putCompact(std::string& out, std::uint32_t v) {
  auto byte = [&](std::uint32_t b) { out.push_back(static_cast<char>(b & 0xFF)); };
  if (v < (1u << 7)) {
    byte(v);
  } else if (v < (1u << 14)) {
    byte(0x80 | (v >> 8));
    byte(v);
  } else if (v < (1u << 21)) {
    byte(0xC0 | (v >> 16));
    byte(v >> 8);
    byte(v);
  } else if (v < (1u << 28)) {
    byte(0xE0 | (v >> 24));
    byte(v >> 16);
    byte(v >> 8);
    byte(v);
  } else {
    byte(0xF0);
    byte(v >> 24);
    byte(v >> 16);
    byte(v >> 8);
    byte(v);
  }
}

bool fail(const std::string& message) {
  std::fprintf(stderr, "tblotto_writer: %s\n", message.c_str());
  return false;
}

// Reads the rows; false with a message naming the line on any malformed one.
bool readSource(std::istream& in, const std::string& name, std::vector<std::uint32_t>& fields, std::uint32_t& rows) {
  std::set<long long> ids;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<long long> row;
    std::string word;
    while (words >> word) {
      std::size_t used = 0;
      long long value = -1;
      try {
        value = std::stoll(word, &used);
      } catch (const std::exception&) {
        used = 0;
      }
      if (used != word.size() || value < 0 || value > std::numeric_limits<std::int32_t>::max())
        return fail(name + ":" + std::to_string(number) + ": \"" + word + "\" is not an integer from 0 to 2147483647");
      row.push_back(value);
    }
    if (row.empty()) continue;
    if (row.size() != 4)
      return fail(name + ":" + std::to_string(number) + ": a row has four fields (Id NormalBall ColorBall Reward), found " +
                  std::to_string(row.size()));
    if (!ids.insert(row[0]).second) return fail(name + ":" + std::to_string(number) + ": the Id " + std::to_string(row[0]) + " is taken");
    for (long long v : row) fields.push_back(static_cast<std::uint32_t>(v));
    ++rows;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: tblotto_writer SOURCE.txt OUTPUT.bytes\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    fail(std::string("cannot read ") + argv[1]);
    return 1;
  }
  std::vector<std::uint32_t> fields;
  std::uint32_t rows = 0;
  if (!readSource(in, argv[1], fields, rows)) return 1;

  std::string bytes;
  putCompact(bytes, rows);
  for (std::uint32_t v : fields) putCompact(bytes, v);
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    fail(std::string("cannot write ") + argv[2]);
    return 1;
  }
  std::printf("tblotto_writer: %u rows, %zu bytes -> %s\n", rows, bytes.size(), argv[2]);
  return 0;
}
