#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/model/JsonMapping.h"
#include "platform/runtime/BoundedJson.h"

// A read-only view of any JSON text: nested dictionaries, lists, texts, numbers and booleans.
// Nothing throws: a missing key, an index out of range or a value of another type reads as
// the null value, and the typed accessors then give the caller's fallback.
class JsonValue {
 public:
  enum class Kind { Null, Bool, Number, Text, List, Dictionary };

  // Nesting deeper than this is refused, so walking a parsed value never runs out of stack.
  static constexpr int MAX_DEPTH = varko::MAX_JSON_DEPTH;

  JsonValue();

  // Empty when the text is not JSON or nests deeper than MAX_DEPTH.
  static std::optional<JsonValue> Parse(std::string_view text);

  Kind GetKind() const;
  bool IsNull() const { return GetKind() == Kind::Null; }
  bool IsDictionary() const { return GetKind() == Kind::Dictionary; }
  bool IsList() const { return GetKind() == Kind::List; }
  bool IsText() const { return GetKind() == Kind::Text; }
  bool IsNumber() const { return GetKind() == Kind::Number; }
  bool IsBool() const { return GetKind() == Kind::Bool; }

  // Entries of a dictionary or a list; 0 for anything else.
  std::size_t Size() const;
  bool Has(std::string_view key) const;
  JsonValue operator[](std::string_view key) const;
  JsonValue operator[](std::size_t index) const;
  // Keys of a dictionary in text order.
  std::vector<std::string> Keys() const;
  std::vector<std::pair<std::string, JsonValue>> Entries() const;
  std::vector<JsonValue> Elements() const;

  std::optional<std::string> GetText() const;
  std::optional<bool> GetBool() const;
  std::optional<double> GetNumber() const;
  // An integral number within the int64 range; numbers past it and fractions give nothing.
  std::optional<std::int64_t> GetInteger() const;

  std::string AsText(std::string fallback = {}) const;
  bool AsBool(bool fallback = false) const;
  double AsNumber(double fallback = 0.0) const;
  std::int64_t AsInteger(std::int64_t fallback = 0) const;
  // Within the 32-bit range; anything else gives the fallback.
  int AsInt(int fallback = 0) const;

  // The value as compact JSON text ("null" for the null value).
  std::string Dump() const;

  // A record read from this dictionary by the record's JSON rules; empty for anything else.
  template <DatabaseModel::Record T>
  std::optional<T> As() const {
    return DatabaseModel::FromJsonValue<T>(Node());
  }

 private:
  JsonValue(std::shared_ptr<const nlohmann::ordered_json> root, const nlohmann::ordered_json* node);
  const nlohmann::ordered_json& Node() const;

  std::shared_ptr<const nlohmann::ordered_json> _root;
  const nlohmann::ordered_json* _node = nullptr;
};
