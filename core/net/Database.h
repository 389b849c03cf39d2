#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <stack>
#include <string>

#include "core/net/DatabaseCall.h"
#include "core/net/Reply.h"
#include "core/net/SqlParameters.h"
#include "platform/net/HttpClient.h"
#include "platform/runtime/Component.h"

namespace varko {

class Runtime;

// The client of the operator's REST server, through which every server request goes, by one
// call: Post (a form) or PutJson (a JSON body), each bound to the component that owns the request.
//
//   Database::Post(*this, "User/get", fields, [this](const Reply& reply) { ... });
//
// The call fills the shared sqlConsult form with the fields, encodes it (which empties it) and
// sends it in one step on the main thread. The reply reaches onReply once, classified, and only
// while its owner is alive, active and enabled: the owner is held by a weak handle, so the reply
// of a destroyed owner is dropped by construction. A screen's controller is active exactly while
// its screen is open, so a late reply for a closed screen is dropped; a manager stays active for
// the application's lifetime and gets its replies while it lives. Several requests may be in
// flight; replies run on the main thread (in the HTTP client's poll) in the order they arrive.
class Database : public Component {
 public:
  using CallbackDatabaseCall = varko::CallbackDatabaseCall;

  static constexpr double DEFAULT_TIMEOUT_SECONDS = 15;
  // The reply limit when the configuration's "limits.restReplyBytes" names none.
  static constexpr int64_t DEFAULT_REPLY_BYTES = 16LL * 1024 * 1024;
  // The key under which a JSON body travels through the shared form.
  static constexpr const char* JSON_BODY_KEY = "json";
  // The name of the object that carries the client.
  static constexpr const char* OBJECT_NAME = "Database";
  int64_t ReplyLimit();

  ~Database() override;

  // POSTs the fields, in their order, as a multipart form to the server's address + endpoint.
  // A field with an empty value is not sent. Without a REST client in the owner's runtime the
  // reply is a request error ("no REST client"), delivered at once under the same rule.
  static void Post(Component& owner, const std::string& endpoint, const SqlParameters& fields, OnReply onReply);
  // PUTs the JSON text as the whole "application/json" body; the reply as for Post.
  static void PutJson(Component& owner, const std::string& endpoint, const std::string& json, OnReply onReply);

  // The REST client of a runtime: the application object's, else the object named "Database";
  // nullptr when there is none.
  static Database* Of(Runtime& runtime);

  // Creates the call stack; later calls do nothing.
  void Init();

  // Set by every request; cleared when a request completes and no call waits.
  bool IsQuerying() const { return _isQuerying; }
  // The time-out of requests sent from now on.
  void SetTimeout(double seconds) { _timeout = seconds; }
  double Timeout() const { return _timeout; }
  // Requests sent whose callback has not run yet.
  size_t RequestsInFlight() const { return _inFlight.size(); }
  // The shared form between two requests: always empty, since each call fills and sends it.
  const SqlParameters& PendingFields() const { return sqlConsult; }

 protected:
  void OnDestroy() override;

 private:
  static void Send(Component& owner, const std::string& endpoint, const SqlParameters& fields, bool json,
                   OnReply onReply);
  // The encoded text of sqlConsult (empty when it holds nothing); empties sqlConsult.
  std::string EncodeSQL(bool json = false);
  // Sends one request to AppManager::wrapperURL + endpoint with the encoded parameters.
  void CallSQL(const std::string& endpoint, CallbackDatabaseCall cdc, const std::string& values = "",
               const std::string& httpMethod = "POST", bool json = false);
  // The sending task: takes the top call off the stack and sends it.
  void SendNext();
  void Complete(platform::net::RequestId id, const CallbackDatabaseCall& cdc,
                const platform::net::HttpResponse& response);
  void CancelInFlight();

  // The pending parameters of the next request, shared by the whole application.
  SqlParameters sqlConsult;
  bool _isQuerying = false;
  std::optional<std::stack<DatabaseCall>> _databaseCallStack;
  double _timeout = DEFAULT_TIMEOUT_SECONDS;
  bool _wasInitialized = false;
  platform::net::HttpClient* _http = nullptr;
  std::set<platform::net::RequestId> _inFlight;
};

}  // namespace varko
