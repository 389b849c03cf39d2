#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <stack>
#include <string>

#include "core/net/DatabaseCall.h"
#include "core/net/SqlParameters.h"
#include "platform/net/HttpClient.h"
#include "platform/runtime/Component.h"

namespace varko {

// The client of the operator's REST server, through which every server request goes. A caller
// fills sqlConsult, encodes it with EncodeSQL (which empties it) and hands the text, an endpoint
// and a callback to CallSQL, all in one step on the main thread. Each request is sent at once;
// several may be in flight, and callbacks run on the main thread (in the HTTP client's poll) in
// the order the replies arrive.
class Database : public Component {
 public:
  using DatabaseCall = varko::DatabaseCall;
  using CallbackDatabaseCall = varko::CallbackDatabaseCall;

  static constexpr double DEFAULT_TIMEOUT_SECONDS = 15;
  // The reply limit when the configuration's "limits.restReplyBytes" names none.
  static constexpr int64_t DEFAULT_REPLY_BYTES = 16LL * 1024 * 1024;
  int64_t ReplyLimit();

  // The pending parameters of the next request, shared by the whole application.
  SqlParameters sqlConsult;

  ~Database() override;

  // Creates the call stack; later calls do nothing.
  void Init();
  // The encoded text of sqlConsult (empty when it holds nothing); empties sqlConsult.
  std::string EncodeSQL(bool json = false);
  // Sends one request to AppManager::wrapperURL + endpoint with the encoded parameters.
  void CallSQL(const std::string& endpoint, CallbackDatabaseCall cdc, const std::string& values = "",
               const std::string& httpMethod = "POST", bool json = false);

  // Set by every CallSQL; cleared when a request completes and no call waits.
  bool IsQuerying() const { return _isQuerying; }
  // The time-out of requests sent from now on.
  void SetTimeout(double seconds) { _timeout = seconds; }
  double Timeout() const { return _timeout; }
  // Requests sent whose callback has not run yet.
  size_t RequestsInFlight() const { return _inFlight.size(); }

 protected:
  void OnDestroy() override;

 private:
  // The sending task: takes the top call off the stack and sends it.
  void SendNext();
  void Complete(platform::net::RequestId id, const CallbackDatabaseCall& cdc,
                const platform::net::HttpResponse& response);
  void CancelInFlight();

  bool _isQuerying = false;
  std::optional<std::stack<DatabaseCall>> _databaseCallStack;
  double _timeout = DEFAULT_TIMEOUT_SECONDS;
  bool _wasInitialized = false;
  platform::net::HttpClient* _http = nullptr;
  std::set<platform::net::RequestId> _inFlight;
};

}  // namespace varko
