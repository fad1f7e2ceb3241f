// fuzz-links: engine_serial
// A record stored as XML is read back from the device's storage, where anything may have happened
// to it: the reader must refuse bad input without crashing, and whatever it accepts must write
// back to a document that reads to the same tree.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/serial/json_text.hpp"
#include "engine/serial/xml_text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace eng::serial;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  JsonValue tree;
  std::string root, error;
  if (!readXml(bytes, tree, root, error)) return 0;
  if (!isPlainXmlName(root)) return 0;  // a name the writer would not give a record
  std::string again;
  if (!writeXml(tree, root, again, error)) std::abort();
  JsonValue back;
  std::string rootBack;
  if (!readXml(again, back, rootBack, error) || rootBack != root || writeJsonValue(back) != writeJsonValue(tree))
    std::abort();
  return 0;
}
