// fuzz-links: game
// Feeds arbitrary bytes to the settings record's reader and to the generic MS-NRBF reader under
// it. Neither may crash, read outside the input or allocate beyond it; what they accept must write
// back consistently: the record's reader accepts only the exact bytes its writer gives.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/serial/nrbf_reader.hpp"
#include "engine/serial/nrbf_writer.hpp"
#include "game/services/extra/extra_entity.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> in(data, size);

  auto record = game::ExtraEntityCodec::deserialize(in);
  if (record) {
    const auto out = game::ExtraEntityCodec::serialize(record.value());
    if (out.size() != size || !std::equal(out.begin(), out.end(), in.begin())) std::abort();
  } else if (record.error().message.empty()) {
    std::abort();
  }

  auto graph = eng::nrbf::readClassObject(in);
  if (graph) {
    // String object ids are renumbered by the writer, so compare a second write with the first.
    const auto once = eng::nrbf::writeClassObject(graph.value());
    auto again = eng::nrbf::readClassObject(once);
    if (!again) std::abort();
    if (eng::nrbf::writeClassObject(again.value()) != once) std::abort();
    if (again.value().members.size() != graph.value().members.size()) std::abort();
  }
  return 0;
}
