/*
 * Turns a server's date text into a point in time, or into nothing when it fits no known form.
 * ParseServerDate tries the formats in order, and ReadTail decides whether what strptime left over
 * is an acceptable ending. A text with a zone is computed in UTC; one without is read in the
 * device's local time, so its result depends on the device's zone setting.
 */
#include "core/model/ServerDate.h"

#include <time.h>

#include <cctype>
#include <string>

namespace DatabaseModel {
namespace {

// Reads an optional ".digits" and an optional zone; true when nothing else remains.
bool ReadTail(const char* rest, bool& hasZone, int& offsetSeconds) {
  // Fraction digits are checked and skipped, so "10:20:30.999" gives 10:20:30.
  if (*rest == '.' || *rest == ',') {
    ++rest;
    if (!std::isdigit(static_cast<unsigned char>(*rest))) return false;
    while (std::isdigit(static_cast<unsigned char>(*rest))) ++rest;
  }
  hasZone = false;
  offsetSeconds = 0;
  if (*rest == '\0') return true;
  if ((*rest == 'Z' || *rest == 'z') && rest[1] == '\0') {
    hasZone = true;
    return true;
  }
  if (*rest != '+' && *rest != '-') return false;
  const int sign = *rest == '-' ? -1 : 1;
  ++rest;
  int digits[4];
  int count = 0;
  for (; *rest != '\0' && count < 4; ++rest) {
    // The colon is accepted only after the hours, so "+0300" and "+03:00" read alike.
    if (*rest == ':' && count == 2) continue;
    if (!std::isdigit(static_cast<unsigned char>(*rest))) return false;
    digits[count++] = *rest - '0';
  }
  if (*rest != '\0' || (count != 2 && count != 4)) return false;
  const int hours = digits[0] * 10 + digits[1];
  const int minutes = count == 4 ? digits[2] * 10 + digits[3] : 0;
  // Real zones reach +14:00, so larger hours are refused.
  if (hours > 14 || minutes > 59) return false;
  hasZone = true;
  // The sign covers the minutes too: "-03:30" gives -(10800 + 1800) = -12600.
  offsetSeconds = sign * (hours * 3600 + minutes * 60);
  return true;
}

}  // namespace

std::optional<std::chrono::system_clock::time_point> ParseServerDate(std::string_view text) {
  static constexpr const char* kFormats[] = {
      "%Y-%m-%dT%H:%M:%S", "%Y-%m-%d %H:%M:%S", "%Y-%m-%dT%H:%M", "%Y-%m-%d %H:%M", "%Y-%m-%d",
      "%d/%m/%Y %H:%M:%S", "%d/%m/%Y %H:%M",    "%d/%m/%Y",
  };
  const std::string input(text);
  // strptime stops at a zero byte, so text after one would be silently ignored.
  if (input.empty() || input.size() > 64 || input.find('\0') != std::string::npos) return std::nullopt;
  for (const char* format : kFormats) {
    // Fresh for each format, since a failed strptime may leave some fields filled.
    tm fields{};
    const char* rest = strptime(input.c_str(), format, &fields);
    bool hasZone = false;
    int offsetSeconds = 0;
    if (rest == nullptr || !ReadTail(rest, hasZone, offsetSeconds)) continue;
    using namespace std::chrono;
    const year_month_day date{year{fields.tm_year + 1900}, month{static_cast<unsigned>(fields.tm_mon + 1)},
                              day{static_cast<unsigned>(fields.tm_mday)}};
    // strptime takes any day up to 31, and mktime would roll 30 February into March; ok() refuses
    // it.
    if (!date.ok() || fields.tm_hour > 23 || fields.tm_min > 59 || fields.tm_sec > 59) return std::nullopt;
    // The clock holds about 292 years either side of 1970; a year outside these is no server date.
    if (date.year() < year{1900} || date.year() > year{2199}) return std::nullopt;
    const auto timeOfDay = hours{fields.tm_hour} + minutes{fields.tm_min} + seconds{fields.tm_sec};
    // Local time minus offset is UTC: 10:00 at -03:00 becomes 13:00.
    if (hasZone) return time_point_cast<system_clock::duration>(sys_days{date} + timeOfDay - seconds{offsetSeconds});
    // -1 lets mktime work out daylight saving; the initial 0 would mean standard time, an hour off
    // in summer.
    fields.tm_isdst = -1;
    const time_t local = mktime(&fields);
    if (local == static_cast<time_t>(-1)) return std::nullopt;
    return system_clock::from_time_t(local);
  }
  return std::nullopt;
}

}  // namespace DatabaseModel
