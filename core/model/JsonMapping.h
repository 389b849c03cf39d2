#pragma once

#include <climits>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/model/ServerEnums.h"

namespace DatabaseModel {

// One serialised field of a record: its JSON key and the member that holds it.
template <class Owner, class Member>
struct Field {
  std::string_view key;
  Member Owner::*member;
};

template <class Owner, class Member>
constexpr Field<Owner, Member> MakeField(std::string_view key, Member Owner::*member) {
  return {key, member};
}

// A record declares its serialised fields once, in JSON order, in `static constexpr auto Fields()`
// (with `using Self = RecordType;` in front). The key is the member's own name: the server's key.
#define VARKO_FIELD(name) ::DatabaseModel::MakeField(#name, &Self::name)

template <class T>
concept Record = requires { T::Fields(); };

namespace JsonDetail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class>
inline constexpr bool kUnsupported = false;

// A 32-bit float as the double whose shortest form is the float's shortest round-trip form,
// so 0.1f is written 0.1. Non-finite values cannot be JSON numbers and are written as 0.
double FloatForJson(float value);

// A JSON number into a 32-bit int. An integer outside the int range (also one past the 64-bit
// range, which the parser keeps as a floating-point number) degrades to 0; a fractional number
// or a non-number is a wrong type: `out` keeps its value and false is returned.
template <class J>
bool ReadInt(const J& v, int& out) {
  if (v.is_number_unsigned()) {
    const auto n = v.template get<std::uint64_t>();
    out = n <= static_cast<std::uint64_t>(INT_MAX) ? static_cast<int>(n) : 0;
    return true;
  }
  if (v.is_number_integer()) {
    const auto n = v.template get<std::int64_t>();
    out = (n >= INT_MIN && n <= INT_MAX) ? static_cast<int>(n) : 0;
    return true;
  }
  if (v.is_number_float()) {
    const double d = v.template get<double>();
    if (!std::isfinite(d)) {
      out = 0;
      return true;
    }
    if (std::trunc(d) != d) return false;
    out = (d >= static_cast<double>(INT_MIN) && d <= static_cast<double>(INT_MAX)) ? static_cast<int>(d) : 0;
    return true;
  }
  return false;
}

// Doubles below this magnitude round to a finite float (FLT_MAX plus half its last step).
inline constexpr double kFloatRoundingLimit = (2.0 - 0x1p-24) * 0x1p127;

// Any JSON number into a 32-bit float; a value beyond the float range degrades to 0.
template <class J>
bool ReadFloat(const J& v, float& out) {
  if (!v.is_number()) return false;
  const double d = v.template get<double>();
  out = (std::isfinite(d) && std::fabs(d) < kFloatRoundingLimit) ? static_cast<float>(d) : 0.0f;
  return true;
}

// A country by number (1 BR, 2 PE, any other number BR) or by name ("BR", "PE"); any other
// text leaves `out` unchanged.
template <class J>
bool ReadCountryCode(const J& v, CountryCode& out) {
  if (v.is_string()) {
    const auto parsed = ParseCountryCode(v.template get_ref<const typename J::string_t&>());
    if (!parsed) return false;
    out = *parsed;
    return true;
  }
  int n = 0;
  if (!ReadInt(v, n)) return false;
  out = CountryCodeFromNumber(n);
  return true;
}

template <Record T>
nlohmann::ordered_json WriteRecord(const T& record);

template <class M>
nlohmann::ordered_json WriteValue(const M& m) {
  if constexpr (std::is_same_v<M, bool> || std::is_same_v<M, int> || std::is_same_v<M, std::string>) {
    return m;
  } else if constexpr (std::is_same_v<M, float>) {
    return FloatForJson(m);
  } else if constexpr (std::is_enum_v<M>) {
    return static_cast<std::underlying_type_t<M>>(m);
  } else if constexpr (IsVector<M>::value) {
    auto array = nlohmann::ordered_json::array();
    for (const auto& element : m) array.push_back(WriteValue(element));
    return array;
  } else if constexpr (IsOptional<M>::value) {
    static_assert(IsVector<typename M::value_type>::value, "only lists are optional");
    return m ? WriteValue(*m) : nlohmann::ordered_json::array();
  } else if constexpr (Record<M>) {
    return WriteRecord(m);
  } else {
    static_assert(kUnsupported<M>, "field type has no JSON form");
  }
}

template <Record T>
nlohmann::ordered_json WriteRecord(const T& record) {
  auto object = nlohmann::ordered_json::object();
  std::apply([&](const auto&... field) { (object.emplace(std::string(field.key), WriteValue(record.*(field.member))), ...); },
             T::Fields());
  return object;
}

template <class J, Record T>
void ReadRecord(const J& object, T& record);

// Reads `v` into `m` when it has the field's JSON type; otherwise `m` keeps its value.
template <class J, class M>
bool ReadValue(const J& v, M& m) {
  if constexpr (std::is_same_v<M, bool>) {
    if (!v.is_boolean()) return false;
    m = v.template get<bool>();
    return true;
  } else if constexpr (std::is_same_v<M, int>) {
    return ReadInt(v, m);
  } else if constexpr (std::is_same_v<M, float>) {
    return ReadFloat(v, m);
  } else if constexpr (std::is_same_v<M, std::string>) {
    if (!v.is_string()) return false;
    m = v.template get_ref<const typename J::string_t&>();
    return true;
  } else if constexpr (std::is_same_v<M, CountryCode>) {
    return ReadCountryCode(v, m);
  } else if constexpr (std::is_enum_v<M>) {
    int n = 0;
    if (!ReadInt(v, n)) return false;
    m = static_cast<M>(n);
    return true;
  } else if constexpr (IsVector<M>::value) {
    // Elements of the wrong type are left out; the rest of the list is read.
    if (!v.is_array()) return false;
    M result;
    result.reserve(v.size());
    for (const auto& element : v) {
      typename M::value_type item{};
      if (ReadValue(element, item)) result.push_back(std::move(item));
    }
    m = std::move(result);
    return true;
  } else if constexpr (IsOptional<M>::value) {
    if (v.is_null()) {
      m.reset();
      return true;
    }
    typename M::value_type inner{};
    if (!ReadValue(v, inner)) return false;
    m = std::move(inner);
    return true;
  } else if constexpr (Record<M>) {
    if (!v.is_object()) return false;
    ReadRecord(v, m);
    return true;
  } else {
    static_assert(kUnsupported<M>, "field type has no JSON form");
  }
}

template <class J, Record T>
void ReadRecord(const J& object, T& record) {
  std::apply(
      [&](const auto&... field) {
        (
            [&] {
              const auto it = object.find(field.key);
              if (it != object.end()) ReadValue(*it, record.*(field.member));
            }(),
            ...);
      },
      T::Fields());
}

// Parses without exceptions; a text that does not parse gives a discarded value.
nlohmann::json ParseForRecord(std::string_view text);
std::string Dump(const nlohmann::ordered_json& value);

}  // namespace JsonDetail

// The JSON object of a record: every serialised field, in declaration order, base fields first.
template <Record T>
nlohmann::ordered_json ToJsonValue(const T& record) {
  return JsonDetail::WriteRecord(record);
}

template <Record T>
std::string ToJson(const T& record) {
  try {
    return JsonDetail::Dump(JsonDetail::WriteRecord(record));
  } catch (...) {
    return {};
  }
}

// Reads a JSON object into `record`: absent keys keep the record's values, unknown keys are
// ignored, a field of the wrong type keeps its value. False when the text is not a JSON object.
template <Record T>
bool FromJson(std::string_view text, T& record) {
  try {
    const auto parsed = JsonDetail::ParseForRecord(text);
    if (!parsed.is_object()) return false;
    JsonDetail::ReadRecord(parsed, record);
    return true;
  } catch (...) {
    return false;
  }
}

// A record made by its constructor and filled from a JSON object; empty when the text is not one.
template <Record T>
  requires std::default_initializable<T>
std::optional<T> FromJson(std::string_view text) {
  T record{};
  if (!FromJson(text, record)) return std::nullopt;
  return record;
}

// The same from an already parsed JSON value (of either object kind).
template <Record T, class J>
  requires std::default_initializable<T>
std::optional<T> FromJsonValue(const J& value) {
  if (!value.is_object()) return std::nullopt;
  try {
    T record{};
    JsonDetail::ReadRecord(value, record);
    return record;
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace DatabaseModel
