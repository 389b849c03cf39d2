#include "core/net/Database.h"

#include "core/app/AppContext.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace varko {

Database::~Database() { CancelInFlight(); }

void Database::OnDestroy() { CancelInFlight(); }

void Database::CancelInFlight() {
  // The client the requests went to; the runtime may already be going away.
  platform::net::HttpClient* http = _http;
  if (http != nullptr) {
    for (platform::net::RequestId id : _inFlight) http->Cancel(id);
  }
  _inFlight.clear();
}

int64_t Database::ReplyLimit() {
  double configured = AppContext::Of(runtime()).config.GetNumber("limits.restReplyBytes", 0);
  return configured >= 1 ? static_cast<int64_t>(configured) : DEFAULT_REPLY_BYTES;
}

void Database::Init() {
  if (_wasInitialized) return;
  _wasInitialized = true;
  _databaseCallStack.emplace();
}

Database* Database::Of(Runtime& runtime) {
  // The application object's manager child "Database"; without one, any object of that name.
  if (Component* app = AppContext::Of(runtime).instance.Get()) {
    Object* child = app->object().Find(OBJECT_NAME);
    if (child && child->parent() == app->gameObject())
      if (auto* database = child->GetComponent<Database>()) return database;
  }
  Object* named = runtime.FindObject(OBJECT_NAME);
  return named ? named->GetComponent<Database>() : nullptr;
}

void Database::Post(Component& owner, const std::string& endpoint, const SqlParameters& fields, OnReply onReply) {
  Send(owner, endpoint, fields, false, std::move(onReply));
}

void Database::PutJson(Component& owner, const std::string& endpoint, const std::string& json, OnReply onReply) {
  SqlParameters body;
  body.Add(JSON_BODY_KEY, json);
  Send(owner, endpoint, body, true, std::move(onReply));
}

void Database::Send(Component& owner, const std::string& endpoint, const SqlParameters& fields, bool json,
                    OnReply onReply) {
  // The reply is classified once and reaches only an owner that still exists and is shown.
  CallbackDatabaseCall deliver;
  if (onReply) {
    deliver = [owner = owner.handle(), onReply = std::move(onReply)](const std::string& text) {
      Component* alive = owner.Get();
      if (!alive || !alive->isActiveAndEnabled()) return;
      onReply(Reply::Of(text));
    };
  }
  Database* db = Of(owner.runtime());
  if (!db) {
    Log::Error("Database: no REST client for " + endpoint);
    if (deliver) deliver(std::string(REQUEST_ERROR_PREFIX) + "no REST client");
    return;
  }
  // The shared form is filled, encoded and sent in one step.
  for (const auto& [key, value] : fields) db->sqlConsult.Set(key, value);
  const std::string values = db->EncodeSQL(json);
  db->CallSQL(endpoint, std::move(deliver), values, json ? "PUT" : "POST", json);
}

std::string Database::EncodeSQL(bool json) {
  std::string text = EncodeParameters(sqlConsult, json);
  sqlConsult.Clear();
  return text;
}

void Database::CallSQL(const std::string& endpoint, CallbackDatabaseCall cdc, const std::string& values,
                       const std::string& httpMethod, bool json) {
  Init();
  _isQuerying = true;
  DatabaseCall call = DatabaseCall::Init();
  call.httpMethod = httpMethod;
  call.urlEndpoint = AppContext::Of(runtime()).wrapperURL + endpoint;
  call.cdc = std::move(cdc);
  call.json = json;
  if (!values.empty()) call.parameters = DecodeParameters(values, json);
  _databaseCallStack->push(std::move(call));
  if (_databaseCallStack->size() == 1) SendNext();
}

void Database::SendNext() {
  DatabaseCall call = std::move(_databaseCallStack->top());
  _databaseCallStack->pop();
  platform::net::HttpRequest request = BuildRequest(call, _timeout);
  request.maxBodyBytes = ReplyLimit();
  call.parameters.Clear();

  platform::net::HttpClient* http = AppContext::Of(runtime()).services.http;
  _http = http;
  if (http == nullptr) {
    Log::Error("Database: no HTTP client for " + call.urlEndpoint);
    platform::net::HttpResponse failed;
    failed.error = "no HTTP client";
    Complete(0, call.cdc, failed);
    return;
  }
  // The reply is delivered only while this client exists; a destroyed one has cancelled it.
  auto id = std::make_shared<platform::net::RequestId>(0);
  Handle<Database> self(this, LifeTokenPtr());
  *id = http->Send(std::move(request), [self, id, cdc = std::move(call.cdc)](platform::net::HttpResponse response) {
    if (Database* database = self.Get()) database->Complete(*id, cdc, response);
  });
  _inFlight.insert(*id);
}

void Database::Complete(platform::net::RequestId id, const CallbackDatabaseCall& cdc,
                        const platform::net::HttpResponse& response) {
  _inFlight.erase(id);
  Handle<Database> self(this, LifeTokenPtr());
  if (cdc) {
    cdc(ReplyText(response));
  } else if (response.error.empty()) {
    Log::Info("Calback null");
  }
  if (!self) return;
  if (!_databaseCallStack->empty()) {
    SendNext();
  } else {
    _isQuerying = false;
  }
}

}  // namespace varko
