#pragma once
#include <string>

#include "engine/native/native_messages.hpp"

namespace game::ZeltraSDKNS {

// The receiver of the native SDK's callbacks (it sits on "NativeInternalObject"): reads each JSON
// text and hands it to the adapter's listener of its kind, or to the attribution helper. A text
// that does not read is dropped with a log line.
class ZeltraSDKCallback final : public eng::native::NativeMessageReceiver {
 public:
  void onNativeMessage(const std::string& method, const std::string& text) override;
  // The same, callable without a scene (what the reader fuzz target drives).
  static void dispatch(const std::string& method, const std::string& text);
};

}  // namespace game::ZeltraSDKNS
