#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng::native {

// Stands for the platform's current activity where a Java method expects it; the phone build
// passes the real object, the desktop has none.
struct CurrentActivity {
  bool operator==(const CurrentActivity&) const = default;
};

// One argument of a static Java call.
using JavaArg = std::variant<std::string, std::int32_t, bool, CurrentActivity>;
using JavaArgs = std::vector<JavaArg>;

// Static methods of named Java classes: the phone's way into native SDKs. Calls are made on the
// main thread and return at once; what the native side has to say later comes back as messages
// to named scene objects (see NativeMessages).
class JavaBridge {
 public:
  virtual ~JavaBridge() = default;
  virtual void callStatic(std::string_view className, std::string_view method, const JavaArgs& args) = 0;
  virtual bool callStaticBool(std::string_view className, std::string_view method, const JavaArgs& args) = 0;
  virtual std::string callStaticString(std::string_view className, std::string_view method, const JavaArgs& args) = 0;
};

// The bridge of this platform: on the desktop, the simulated advertising SDK. Tests may replace it
// (a null pointer puts the desktop one back).
JavaBridge& platformJavaBridge();
std::shared_ptr<JavaBridge> platformJavaBridgePtr();
void setPlatformJavaBridge(std::shared_ptr<JavaBridge> bridge);

}  // namespace eng::native
