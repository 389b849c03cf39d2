#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace varko {

class Runtime;
struct Reply;

// For a caller that takes failures through an error callback: a connection failure
// calls `onError` with the standard connection-error text, a server failure (a request error or
// an empty reply) with the standard server-error text, and true is given; any other reply gives
// false and is the caller's to read.
bool ReportReplyFailure(Runtime& runtime, const Reply& reply, const std::function<void(const std::string&)>& onError);

}  // namespace varko
