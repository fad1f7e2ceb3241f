#include "engine/serial/json_value.hpp"

#include <nlohmann/json.hpp>

namespace eng::serial {
namespace {

// The kind of damage the parser met, in its own words but without the text it had read: it
// quotes the token it stopped in ("last read: '\"ann@exa'"), a control character by its code
// and a number too large by its digits, and saved texts (an e-mail cut short) must never reach a
// log line that way.
std::string damageOf(const nlohmann::detail::exception& e) {
  if (e.id == 406) return "a number too large to hold";
  const std::string what = e.what();
  const auto from = what.find("syntax error");
  if (from == std::string::npos) return "not JSON";
  std::string kind = what.substr(from);
  if (const auto cut = kind.find("; last read:"); cut != std::string::npos) kind.erase(cut);
  if (const auto at = kind.find("control character"); at != std::string::npos)
    kind = kind.substr(0, at) + "a control character that must be escaped";
  return kind;
}

// Builds a JsonValue tree from nlohmann's event parser, which keeps member order and repeated
// names (its own DOM would sort or merge them) and lets us bound the depth.
class TreeBuilder {
 public:
  using json = nlohmann::json;

  TreeBuilder(JsonValue& root, std::size_t textSize) : root_(root), textSize_(textSize) {}

  bool null() { return add(JsonValue{}) != nullptr; }
  bool boolean(bool v) {
    JsonValue x;
    x.kind = JsonValue::Kind::Boolean;
    x.boolean = v;
    return add(std::move(x)) != nullptr;
  }
  bool number_integer(json::number_integer_t v) {
    JsonValue x;
    x.kind = JsonValue::Kind::Integer;
    x.integer = v;
    return add(std::move(x)) != nullptr;
  }
  bool number_unsigned(json::number_unsigned_t v) {
    JsonValue x;
    x.kind = JsonValue::Kind::Unsigned;
    x.unsignedValue = v;
    return add(std::move(x)) != nullptr;
  }
  bool number_float(json::number_float_t v, const json::string_t&) {
    JsonValue x;
    x.kind = JsonValue::Kind::Float;
    x.number = v;
    return add(std::move(x)) != nullptr;
  }
  bool string(json::string_t& v) {
    JsonValue x;
    x.kind = JsonValue::Kind::String;
    x.text = std::move(v);
    return add(std::move(x)) != nullptr;
  }
  bool binary(json::binary_t&) {
    error_ = "binary values are not JSON";
    return false;
  }
  bool start_object(std::size_t) { return open(JsonValue::Kind::Object); }
  bool start_array(std::size_t) { return open(JsonValue::Kind::Array); }
  bool key(json::string_t& name) {
    pendingKey_ = std::move(name);
    return true;
  }
  bool end_object() {
    stack_.pop_back();
    return true;
  }
  bool end_array() {
    stack_.pop_back();
    return true;
  }
  // `position` counts the bytes read, the one the parser stopped at included.
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
    error_ = "at byte " + std::to_string(position > 0 ? position - 1 : 0) + " of " + std::to_string(textSize_) + ": " + damageOf(e);
    return false;
  }

  const std::string& error() const { return error_; }

 private:
  // Returns where the value now lives, so that open() can push that address and later values land
  // inside it.
  JsonValue* add(JsonValue&& v) {
    if (stack_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    JsonValue& parent = *stack_.back();
    if (parent.kind == JsonValue::Kind::Array) {
      parent.items.push_back(std::move(v));
      return &parent.items.back();
    }
    // An open container that is not an array is an object, since open() is called with just those
    // two kinds.
    parent.members.push_back(JsonMember{std::move(pendingKey_), std::move(v)});
    return &parent.members.back().value;
  }

  bool open(JsonValue::Kind kind) {
    // The stack counts open containers: the 64th still opens and the 65th is refused. Scalars do
    // not count.
    if (stack_.size() >= kMaxJsonDepth) {
      error_ = "nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels";
      return false;
    }
    JsonValue x;
    x.kind = kind;
    // Only the innermost open container grows, so pointers to the open ones stay valid.
    stack_.push_back(add(std::move(x)));
    return true;
  }

  JsonValue& root_;
  std::size_t textSize_;
  std::vector<JsonValue*> stack_;
  std::string pendingKey_;
  std::string error_;
};

}  // namespace

const JsonValue* JsonValue::find(std::string_view name) const {
  // A linear scan in text order, so with a repeated name the earliest one wins.
  for (const auto& m : members)
    if (m.name == name) return &m.value;
  return nullptr;
}

const char* kindName(JsonValue::Kind kind) {
  switch (kind) {
    case JsonValue::Kind::Null: return "null";
    case JsonValue::Kind::Boolean: return "a boolean";
    case JsonValue::Kind::Integer:
    // Both integer kinds share a name because the split is about storage range, not something a
    // reader of the message would care about.
    case JsonValue::Kind::Unsigned: return "an integer";
    case JsonValue::Kind::Float: return "a float";
    case JsonValue::Kind::String: return "a text";
    case JsonValue::Kind::Array: return "an array";
    case JsonValue::Kind::Object: return "an object";
  }
  return "?";
}

bool parseJson(std::string_view text, JsonValue& out, std::string& error) {
  out = JsonValue{};
  TreeBuilder builder(out, text.size());
  bool ok = false;
  try {
    ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
  } catch (const nlohmann::detail::exception& e) {
    // The event parser reports through parse_error; this only catches what it throws besides.
    error = damageOf(e);
    return false;
  } catch (const std::exception&) {
    error = "not JSON";
    return false;
  }
  if (!ok) error = builder.error().empty() ? "not JSON" : builder.error();
  return ok;
}

}  // namespace eng::serial
