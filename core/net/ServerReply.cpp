#include "core/net/ServerReply.h"

#include <string>

#include <nlohmann/json.hpp>

namespace {

constexpr std::string_view kBlanks = " \t\r\n\f\v";

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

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

bool IsSuccessObject(std::string_view trimmed) {
  if (trimmed.empty() || trimmed.front() != '{') return false;
  try {
    const auto parsed = nlohmann::json::parse(trimmed.begin(), trimmed.end(), nullptr, false);
    return parsed.is_object() && parsed.contains("success");
  } catch (...) {
    return false;
  }
}

}  // namespace

ServerReply::Kind ServerReply::Classify(std::string_view reply) {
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
