/*
 * Turns the two failure groups of a reply into the standard texts for an error callback. The
 * result is true for a failure even when onError is empty, so the caller stops reading the reply
 * either way.
 */
#include "core/net/ReplyFailure.h"

#include "core/app/ContentManager.h"
#include "core/net/Reply.h"

namespace varko {

bool ReportReplyFailure(Runtime& runtime, const Reply& reply, const std::function<void(const std::string&)>& onError) {
  if (reply.IsConnectionError()) {
    if (onError) onError(ContentManager::GetStandardConnectionErrorMessage(runtime));
    return true;
  }
  if (reply.IsServerError()) {
    if (onError) onError(ContentManager::GetStandardServerErrorMessage(runtime));
    return true;
  }
  return false;
}

}  // namespace varko
