#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/model/JsonMapping.h"
#include "core/model/SuccessFeedback.h"

// Sorts a reply text handed to a request callback, the same way for every caller, so a record
// or a chat message holding "false", "timeOut" or "success" is read as what it is.
class ServerReply {
 public:
  enum class Kind {
    TimeOut,          // the marker "timeOut": a connection error
    RequestError,     // "request-error: " followed by the client's error text: a server error
    Empty,            // no text (or only blanks): a server error
    NothingFound,     // "false", once trimmed and with its quotes removed
    SuccessFeedback,  // a JSON object with a "success" key
    Record,           // anything else: the record the caller expects, or text it cannot read
  };

  static constexpr std::string_view TIME_OUT = "timeOut";
  static constexpr std::string_view REQUEST_ERROR = "request-error: ";

  static Kind Classify(std::string_view reply);

  static bool IsFailure(Kind kind) { return IsConnectionError(kind) || IsServerError(kind); }
  static bool IsConnectionError(Kind kind) { return kind == Kind::TimeOut; }
  static bool IsServerError(Kind kind) { return kind == Kind::RequestError || kind == Kind::Empty; }

  // The HTTP client's error text of a "request-error: " reply; empty for any other reply.
  static std::string_view ErrorText(std::string_view reply);

  // The reply as a success record (or one of its variants) when it is a JSON object with a
  // "success" key; empty otherwise.
  template <DatabaseModel::Record T = DatabaseModel::SuccessFeedback>
  static std::optional<T> ReadFeedback(std::string_view reply) {
    if (Classify(reply) != Kind::SuccessFeedback) return std::nullopt;
    return DatabaseModel::FromJson<T>(reply);
  }

  // What a log line may say of a reply: its kind and its size, never its content (which may be
  // megabytes, or personal data).
  static std::string ForLog(std::string_view reply);

  // True only for a success record whose "success" is true.
  static bool IsSuccess(std::string_view reply);

  // The expected record from a reply that is neither a failure marker nor "nothing found";
  // empty when the text is not a JSON object.
  template <DatabaseModel::Record T>
  static std::optional<T> ReadRecord(std::string_view reply) {
    const Kind kind = Classify(reply);
    if (kind != Kind::Record && kind != Kind::SuccessFeedback) return std::nullopt;
    return DatabaseModel::FromJson<T>(reply);
  }
};
