/*
 * Gives read-only access to a parsed JSON tree through small handles. Parse puts the tree under
 * shared ownership, and each lookup returns a handle with the same root and a pointer to its own
 * node, so a child stays valid after its parent handle is gone. Reading goes through Node(), which
 * turns a missing node into JSON null. The Get methods report a wrong type as empty, and the As
 * methods build on them to give the caller's fallback instead.
 */
#include "core/model/JsonValue.h"

#include <cmath>
#include <limits>

#include "platform/runtime/BoundedJson.h"

namespace {

// A single static null, so Node() can return a reference that outlives the call.
const nlohmann::ordered_json& NullNode() {
  static const nlohmann::ordered_json null;
  return null;
}

}  // namespace

JsonValue::JsonValue() = default;

JsonValue::JsonValue(std::shared_ptr<const nlohmann::ordered_json> root, const nlohmann::ordered_json* node)
    : _root(std::move(root)), _node(node) {}

const nlohmann::ordered_json& JsonValue::Node() const { return _node != nullptr ? *_node : NullNode(); }

std::optional<JsonValue> JsonValue::Parse(std::string_view text) {
  try {
    auto parsed = varko::ParseBoundedJson<nlohmann::ordered_json>(text);
    // Malformed text gives no value at all, whereas the valid text null gives a handle of
    // Kind::Null.
    if (parsed.is_discarded()) return std::nullopt;
    auto root = std::make_shared<const nlohmann::ordered_json>(std::move(parsed));
    // Taken before `root` is moved: within one call the move could happen first and leave get()
    // returning null. Moving the shared pointer does not move the tree.
    const auto* node = root.get();
    return JsonValue(std::move(root), node);
  } catch (...) {
    return std::nullopt;
  }
}

JsonValue::Kind JsonValue::GetKind() const {
  const auto& node = Node();
  if (node.is_boolean()) return Kind::Bool;
  if (node.is_number()) return Kind::Number;
  if (node.is_string()) return Kind::Text;
  if (node.is_array()) return Kind::List;
  if (node.is_object()) return Kind::Dictionary;
  return Kind::Null;
}

std::size_t JsonValue::Size() const {
  const auto& node = Node();
  // The type test is needed because nlohmann reports a size of 1 for a text or number; here those
  // give 0.
  return node.is_array() || node.is_object() ? node.size() : 0;
}

bool JsonValue::Has(std::string_view key) const {
  const auto& node = Node();
  return node.is_object() && node.find(key) != node.end();
}

JsonValue JsonValue::operator[](std::string_view key) const {
  const auto& node = Node();
  if (!node.is_object()) return {};
  const auto it = node.find(key);
  // An absent key gives an empty handle, so a chain such as v["a"]["b"] ends in null instead of
  // throwing.
  if (it == node.end()) return {};
  return JsonValue(_root, &*it);
}

JsonValue JsonValue::operator[](std::size_t index) const {
  const auto& node = Node();
  // The bound is checked first because indexing a const nlohmann array past its end is undefined.
  if (!node.is_array() || index >= node.size()) return {};
  return JsonValue(_root, &node[index]);
}

std::vector<std::string> JsonValue::Keys() const {
  std::vector<std::string> keys;
  const auto& node = Node();
  if (!node.is_object()) return keys;
  keys.reserve(node.size());
  for (const auto& item : node.items()) keys.push_back(item.key());
  return keys;
}

std::vector<std::pair<std::string, JsonValue>> JsonValue::Entries() const {
  std::vector<std::pair<std::string, JsonValue>> entries;
  const auto& node = Node();
  if (!node.is_object()) return entries;
  entries.reserve(node.size());
  // The pointer refers to the node in the shared tree, not to the temporary iteration item, so it
  // outlasts the loop.
  for (const auto& item : node.items()) entries.emplace_back(item.key(), JsonValue(_root, &item.value()));
  return entries;
}

std::vector<JsonValue> JsonValue::Elements() const {
  std::vector<JsonValue> elements;
  const auto& node = Node();
  if (!node.is_array()) return elements;
  elements.reserve(node.size());
  for (const auto& element : node) elements.push_back(JsonValue(_root, &element));
  return elements;
}

std::optional<std::string> JsonValue::GetText() const {
  const auto& node = Node();
  if (!node.is_string()) return std::nullopt;
  return node.get_ref<const std::string&>();
}

std::optional<bool> JsonValue::GetBool() const {
  const auto& node = Node();
  if (!node.is_boolean()) return std::nullopt;
  return node.get<bool>();
}

std::optional<double> JsonValue::GetNumber() const {
  const auto& node = Node();
  if (!node.is_number()) return std::nullopt;
  // Integers beyond 2^53 may be rounded: 9007199254740993 comes back as 9007199254740992.
  // GetInteger keeps them exact.
  return node.get<double>();
}

std::optional<std::int64_t> JsonValue::GetInteger() const {
  const auto& node = Node();
  if (node.is_number_unsigned()) {
    const auto n = node.get<std::uint64_t>();
    // 9223372036854775808 is one past the int64 maximum and gives no value rather than wrapping to
    // a negative.
    if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(n);
  }
  if (node.is_number_integer()) return node.get<std::int64_t>();
  if (node.is_number_float()) {
    const double d = node.get<double>();
    // An integer text past the int64 range reaches here rounded to a double, and one just below
    // -2^63 rounds to -2^63 itself; both bounds are exclusive so that neither passes as a value.
    if (!std::isfinite(d) || std::trunc(d) != d || d <= -0x1p63 || d >= 0x1p63) {
      return std::nullopt;
    }
    return static_cast<std::int64_t>(d);
  }
  return std::nullopt;
}

std::string JsonValue::AsText(std::string fallback) const {
  auto text = GetText();
  return text ? std::move(*text) : std::move(fallback);
}

bool JsonValue::AsBool(bool fallback) const { return GetBool().value_or(fallback); }

double JsonValue::AsNumber(double fallback) const { return GetNumber().value_or(fallback); }

std::int64_t JsonValue::AsInteger(std::int64_t fallback) const { return GetInteger().value_or(fallback); }

int JsonValue::AsInt(int fallback) const {
  const auto n = GetInteger();
  // Narrowing is checked, so 3000000000 gives the fallback and not a wrapped number.
  if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max()) return fallback;
  return static_cast<int>(*n);
}

std::string JsonValue::Dump() const {
  try {
    // The replace handler swaps invalid UTF-8 for U+FFFD; the default one would throw and lose the
    // whole text to the "null" below.
    return Node().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  } catch (...) {
    return "null";
  }
}
