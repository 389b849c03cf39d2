#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/model/JsonMapping.h"
#include "core/model/SuccessFeedback.h"
#include "core/net/ServerReply.h"

namespace varko {

// A reply of the REST server as a request's callback receives it: the text and its kind, sorted
// once by ServerReply when the reply arrived, so no caller classifies it again.
struct Reply {
  using Kind = ServerReply::Kind;

  Kind kind = Kind::Empty;
  std::string text;

  static Reply Of(std::string text) {
    Reply reply;
    reply.kind = ServerReply::Classify(text);
    reply.text = std::move(text);
    return reply;
  }

  bool IsFailure() const { return ServerReply::IsFailure(kind); }
  bool IsConnectionError() const { return ServerReply::IsConnectionError(kind); }
  bool IsServerError() const { return ServerReply::IsServerError(kind); }
  bool IsNothingFound() const { return kind == Kind::NothingFound; }
  // The HTTP client's error text of a request error; empty for any other reply.
  std::string_view ErrorText() const { return kind == Kind::RequestError ? ServerReply::ErrorText(text) : ""; }

  // The success record (or one of its variants) of a reply of that kind; empty otherwise.
  template <DatabaseModel::Record T = DatabaseModel::SuccessFeedback>
  std::optional<T> ReadFeedback() const {
    if (kind != Kind::SuccessFeedback) return std::nullopt;
    return DatabaseModel::FromJson<T>(text);
  }
  // True only for a success record whose "success" is true.
  bool IsSuccess() const {
    const auto feedback = ReadFeedback();
    return feedback && feedback->success;
  }
  // The expected record from a reply that is neither a failure nor "nothing found"; empty when
  // the text is not such a JSON object.
  template <DatabaseModel::Record T>
  std::optional<T> ReadRecord() const {
    if (kind != Kind::Record && kind != Kind::SuccessFeedback) return std::nullopt;
    return DatabaseModel::FromJson<T>(text);
  }
};

using OnReply = std::function<void(const Reply&)>;

}  // namespace varko
