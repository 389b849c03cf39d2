#pragma once

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <iterator>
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

// The JSON text of single values, appended to `out` exactly as nlohmann's compact dump writes
// them: strings escaped (invalid UTF-8 replaced by U+FFFD), floats in their shortest form.
void AppendString(std::string& out, std::string_view text);
void AppendFloat(std::string& out, float value);
void AppendInteger(std::string& out, long long value);

// True when no two fields of the record share a key (a JSON object has each key once).
template <Record T>
constexpr bool HasUniqueKeys() {
  return std::apply(
      [](const auto&... field) {
        const std::string_view keys[] = {field.key...};
        for (std::size_t i = 0; i < sizeof...(field); ++i)
          for (std::size_t j = i + 1; j < sizeof...(field); ++j)
            if (keys[i] == keys[j]) return false;
        return true;
      },
      T::Fields());
}

template <Record T>
void WriteRecord(std::string& out, const T& record);

// Appends the JSON text of one field's value.
template <class M>
void WriteValue(std::string& out, const M& m) {
  if constexpr (std::is_same_v<M, bool>) {
    out += m ? "true" : "false";
  } else if constexpr (std::is_same_v<M, int>) {
    AppendInteger(out, m);
  } else if constexpr (std::is_same_v<M, std::string>) {
    AppendString(out, m);
  } else if constexpr (std::is_same_v<M, float>) {
    AppendFloat(out, m);
  } else if constexpr (std::is_enum_v<M>) {
    AppendInteger(out, static_cast<long long>(static_cast<std::underlying_type_t<M>>(m)));
  } else if constexpr (IsVector<M>::value) {
    out += '[';
    bool first = true;
    for (const auto& element : m) {
      if (!first) out += ',';
      first = false;
      WriteValue(out, element);
    }
    out += ']';
  } else if constexpr (IsOptional<M>::value) {
    static_assert(IsVector<typename M::value_type>::value, "only lists are optional");
    if (m) WriteValue(out, *m);
    else out += "[]";
  } else if constexpr (Record<M>) {
    WriteRecord(out, m);
  } else {
    static_assert(kUnsupported<M>, "field type has no JSON form");
  }
}

template <Record T>
void WriteRecord(std::string& out, const T& record) {
  static_assert(HasUniqueKeys<T>(), "two fields of a record share a JSON key");
  out += '{';
  bool first = true;
  std::apply(
      [&](const auto&... field) {
        (
            [&] {
              if (!first) out += ',';
              first = false;
              AppendString(out, field.key);
              out += ':';
              WriteValue(out, record.*(field.member));
            }(),
            ...);
      },
      T::Fields());
  out += '}';
}

template <class J, Record T>
void ReadRecord(J& object, T& record);

// Reads `v` into `m` when it has the field's JSON type; otherwise `m` keeps its value. `J` is a
// const tree, whose texts are copied, or a tree of the caller's own, whose texts are moved out.
template <class J, class M>
bool ReadValue(J& v, M& m) {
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
    using Text = typename std::remove_cvref_t<J>::string_t;
    auto& text = v.template get_ref<std::conditional_t<std::is_const_v<J>, const Text&, Text&>>();
    if constexpr (std::is_const_v<J>) m = text;
    else m = std::move(text);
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
    for (auto& element : v) {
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

// The member of an ordered tree's `object` under `key`, or null, searched from `cursor` (just
// past the previous find) round to it, so a text written in field order, as the server and
// this mapping write it, is read in one pass.
template <class J>
J* FindMember(J& object, std::string_view key, std::size_t& cursor) {
  using Object = typename std::remove_cvref_t<J>::object_t;
  auto& members = object.template get_ref<std::conditional_t<std::is_const_v<J>, const Object&, Object&>>();
  const std::size_t size = members.size();
  for (std::size_t n = 0; n < size; ++n) {
    const std::size_t i = (cursor + n) % size;
    auto& member = *(members.begin() + static_cast<std::ptrdiff_t>(i));
    if (member.first == key) {
      cursor = i + 1;
      return &member.second;
    }
  }
  return nullptr;
}

// The fields of a record sorted by key, each with its reader, for walking a sorted object.
template <class J, Record T>
struct SortedFields {
  struct Entry {
    std::string_view key;
    void (*read)(J&, T&);
  };
  template <std::size_t I>
  static void ReadField(J& value, T& record) {
    ReadValue(value, record.*(std::get<I>(T::Fields()).member));
  }
  static constexpr auto Make() {
    return []<std::size_t... I>(std::index_sequence<I...>) {
      std::array<Entry, sizeof...(I)> entries{Entry{std::get<I>(T::Fields()).key, &ReadField<I>}...};
      std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
      return entries;
    }(std::make_index_sequence<std::tuple_size_v<decltype(T::Fields())>>{});
  }
  static constexpr auto kEntries = Make();
};

template <class J, Record T>
void ReadRecord(J& object, T& record) {
  using Object = typename std::remove_cvref_t<J>::object_t;
  if constexpr (std::random_access_iterator<typename Object::iterator>) {
    std::size_t cursor = 0;
    std::apply(
        [&](const auto&... field) {
          (
              [&] {
                if (auto* value = FindMember(object, field.key, cursor)) ReadValue(*value, record.*(field.member));
              }(),
              ...);
        },
        T::Fields());
  } else {
    // A sorted object and the fields sorted by key meet in one pass, no key looked up.
    auto& members = object.template get_ref<std::conditional_t<std::is_const_v<J>, const Object&, Object&>>();
    const auto& fields = SortedFields<J, T>::kEntries;
    auto member = members.begin();
    std::size_t k = 0;
    while (member != members.end() && k < fields.size()) {
      const int order = std::string_view(member->first).compare(fields[k].key);
      if (order < 0) {
        ++member;
      } else if (order > 0) {
        ++k;
      } else {
        fields[k].read(member->second, record);
        ++member;
        ++k;
      }
    }
  }
}

// Parses without exceptions; a text that does not parse gives a discarded value.
nlohmann::json ParseForRecord(std::string_view text);
nlohmann::ordered_json ParseOrdered(const std::string& text);

}  // namespace JsonDetail

// The JSON object of a record: every serialised field, in declaration order, base fields first.
// Written straight to text, field by field, without building a JSON tree first.
template <Record T>
std::string ToJson(const T& record) {
  try {
    std::string out;
    out.reserve(256);
    JsonDetail::WriteRecord(out, record);
    return out;
  } catch (...) {
    return {};
  }
}

template <Record T>
nlohmann::ordered_json ToJsonValue(const T& record) {
  return JsonDetail::ParseOrdered(ToJson(record));
}

// Reads a JSON object into `record`: absent keys keep the record's values, unknown keys are
// ignored, a field of the wrong type keeps its value. False when the text is not a JSON object.
template <Record T>
bool FromJson(std::string_view text, T& record) {
  try {
    auto parsed = JsonDetail::ParseForRecord(text);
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
