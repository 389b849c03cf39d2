#include "core/net/ReplyFailure.h"

#include "core/app/ContentManager.h"
#include "core/net/ServerReply.h"

namespace varko {

bool ReportReplyFailure(Runtime& runtime, std::string_view reply, const std::function<void(const std::string&)>& onError) {
  const ServerReply::Kind kind = ServerReply::Classify(reply);
  if (ServerReply::IsConnectionError(kind)) {
    if (onError) onError(ContentManager::GetStandardConnectionErrorMessage(runtime));
    return true;
  }
  if (ServerReply::IsServerError(kind)) {
    if (onError) onError(ContentManager::GetStandardServerErrorMessage(runtime));
    return true;
  }
  return false;
}

}  // namespace varko
