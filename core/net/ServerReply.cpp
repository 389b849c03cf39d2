/*
 * Sorts a reply by trying the narrow markers first and parsing JSON last, so that a time-out, an
 * error or a "false" never costs a parse. IsSuccess and ForLog build on that sorting.
 */
#include "core/net/ServerReply.h"

#include <string>

#include <nlohmann/json.hpp>
#include "platform/runtime/BoundedJson.h"

namespace {

constexpr std::string_view kBlanks = " \t\r\n\f\v";

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

// The limit keeps a record of megabytes from being copied: the scan gives up at the 65th character
// that is not a quote. The second Trim is needed for blanks that stood inside the quotes, as in
// "\" false \"".
bool IsNothingFound(std::string_view trimmed) {
  constexpr std::size_t kLongestCandidate = 64;
  std::string unquoted;
  for (const char c : trimmed) {
    if (c == '"') continue;
    unquoted.push_back(c);
    if (unquoted.size() > kLongestCandidate) return false;
  }
  return Trim(unquoted) == "false";
}

// Text that does not start with "{" is turned down without parsing. Any exception from the parser
// counts as "not a success object", so Classify files malformed JSON under Record.
bool IsSuccessObject(std::string_view trimmed) {
  if (trimmed.empty() || trimmed.front() != '{') return false;
  try {
    const auto parsed = varko::ParseBoundedJson(trimmed);
    return parsed.is_object() && parsed.contains("success");
  } catch (...) {
    return false;
  }
}

}  // namespace

ServerReply::Kind ServerReply::Classify(std::string_view reply) {
  // The two markers are compared before trimming and must match exactly from the first character:
  // " timeOut" with a leading blank ends up as Record.
  if (reply == TIME_OUT) return Kind::TimeOut;
  if (reply.starts_with(REQUEST_ERROR)) return Kind::RequestError;
  const auto trimmed = Trim(reply);
  if (trimmed.empty()) return Kind::Empty;
  if (IsNothingFound(trimmed)) return Kind::NothingFound;
  if (IsSuccessObject(trimmed)) return Kind::SuccessFeedback;
  return Kind::Record;
}

std::string_view ServerReply::ErrorText(std::string_view reply) {
  if (!reply.starts_with(REQUEST_ERROR)) return {};
  return reply.substr(REQUEST_ERROR.size());
}

bool ServerReply::IsSuccess(std::string_view reply) {
  const auto feedback = ReadFeedback(reply);
  return feedback && feedback->success;
}

std::string ServerReply::ForLog(std::string_view reply) {
  const char* kind = "record";
  switch (Classify(reply)) {
    case Kind::TimeOut: kind = "time-out"; break;
    case Kind::RequestError: kind = "request error"; break;
    case Kind::Empty: kind = "empty"; break;
    case Kind::NothingFound: kind = "nothing found"; break;
    case Kind::SuccessFeedback: kind = "success record"; break;
    case Kind::Record: break;
  }
  return std::string(kind) + ", " + std::to_string(reply.size()) + " bytes";
}
