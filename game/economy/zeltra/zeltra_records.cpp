/*
 * Reads the SDK's JSON texts into plain records. Each reader goes through readObject, which
 * rejects whatever is not an object, and then takes its members one by one through text. The
 * records own their strings, so they outlive both the input and the parsed document.
 */
#include "game/economy/zeltra/zeltra_records.hpp"

#include "game/economy/json/lenient_json.hpp"

namespace game::ZeltraSDKNS {
namespace {

std::optional<JsonDoc> readObject(std::string_view json) {
  auto doc = readFirstJsonValue(json);
  if (!doc || !doc->is_object()) return std::nullopt;
  return doc;
}

std::string text(const JsonDoc& obj, const char* name) { return jsonText(obj, name).value_or(std::string()); }

}  // namespace

std::optional<AttributionInfo> readAttributionInfo(std::string_view json) {
  auto doc = readObject(json);
  if (!doc) return std::nullopt;
  return AttributionInfo{text(*doc, "attrid"), text(*doc, "network"), text(*doc, "campaign"), text(*doc, "adgroup"),
                         text(*doc, "creative")};
}

std::optional<StaticInfo> readStaticInfo(std::string_view json) {
  auto doc = readObject(json);
  if (!doc) return std::nullopt;
  const JsonDoc& d = *doc;
  // The values fill StaticInfo by position. All fields are strings, so a changed order on either
  // side would still compile and put texts in the wrong fields.
  return StaticInfo{text(d, "gameName"),   text(d, "pn"),        text(d, "appVersion"), text(d, "deviceid"),
                    text(d, "platform"),   text(d, "idfa"),      text(d, "uid"),        text(d, "sessionId"),
                    text(d, "idfv"),       text(d, "android_id"), text(d, "band"),       text(d, "model"),
                    text(d, "deviceName"), text(d, "systemVersion"), text(d, "network")};
}

std::optional<AdCallback> readAdCallback(std::string_view json) {
  auto doc = readObject(json);
  if (!doc) return std::nullopt;
  AdCallback cb;
  cb.unitId = text(*doc, "unitId");
  // Without a callbackInfo object the callback is still returned, with its unit id and three empty
  // texts.
  if (const JsonDoc* info = jsonMember(*doc, "callbackInfo"); info && info->is_object())
    cb.callbackInfo = {text(*info, "network"), text(*info, "placementId"), text(*info, "adsourceId")};
  return cb;
}

std::optional<AdFailure> readAdFailure(std::string_view json) {
  auto doc = readObject(json);
  if (!doc) return std::nullopt;
  return AdFailure{text(*doc, "unitId"), text(*doc, "code"), text(*doc, "message")};
}

}  // namespace game::ZeltraSDKNS
