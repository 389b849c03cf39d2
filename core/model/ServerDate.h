#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace DatabaseModel {

// Parses a date and time text of the server: "YYYY-MM-DD", "YYYY-MM-DD hh:mm[:ss]" (or with "T"),
// and "DD/MM/YYYY[ hh:mm[:ss]]", with optional fractional seconds and an optional zone ("Z",
// "+hh:mm", "-hhmm"). A text without a zone is a local time. Empty when the text is not a valid date.
std::optional<std::chrono::system_clock::time_point> ParseServerDate(std::string_view text);

}  // namespace DatabaseModel
