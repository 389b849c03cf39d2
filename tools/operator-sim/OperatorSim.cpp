/*
 * Runs local HTTPS servers, plus a plain HTTP one for the camera, that answer an app's requests in
 * place of outside services. Each httplib request is turned into a SimRequest, and Serve then
 * picks the answer: the control API, a planned fault, a scripted reply, or the service the router
 * finds for the host. Deliver carries that reply out, with its delay, cut connection, stream or
 * drip. Handlers run on httplib's threads, so delays wait on one condition variable guarded by
 * _delayMutex, which Reset and Stop use to release them. Start registers the services once, binds,
 * then launches one listening thread per server; Stop wakes all waiters before it joins those
 * threads.
 */
#include "tools/operator-sim/OperatorSim.h"

#include "tools/operator-sim/ApiService.h"
#include "tools/operator-sim/ImageHostService.h"
#include "tools/operator-sim/TranslationTable.h"
#include "tools/operator-sim/MediaService.h"
#include "tools/operator-sim/PushService.h"
#include "tools/operator-sim/RegisterMedia.h"
#include "tools/operator-sim/TermsDocument.h"
#include "tools/operator-sim/StatusService.h"
#include "tools/operator-sim/endpoints/AccountControls.h"
#include "tools/operator-sim/endpoints/BuyerControls.h"
#include "tools/operator-sim/endpoints/Endpoints.h"

#include <httplib.h>
#include <openssl/ssl.h>
#include <sys/socket.h>

#include <csignal>
#include <cstdio>

namespace operator_sim {

namespace {

constexpr const char* API_PREFIX = "/app_api/";
// How many free ports Bind tries in search of one that is open on both loopback addresses.
constexpr int BIND_ATTEMPTS = 20;
// httplib reports connection details as headers; they are not part of the request.
constexpr const char* PSEUDO_HEADERS[] = {"REMOTE_ADDR", "REMOTE_PORT", "LOCAL_ADDR", "LOCAL_PORT"};

bool IsPseudoHeader(const std::string& name) {
  for (const char* pseudo : PSEUDO_HEADERS) {
    if (name == pseudo) return true;
  }
  return false;
}

// Leaves body and form empty, because the handlers fill them from the content reader afterwards.
// The endpoint is set only under API_PREFIX: "/app_api/user/login" gives "user/login", while
// "/logo.png" leaves it empty.
SimRequest Describe(const httplib::Request& req) {
  SimRequest request;
  request.host = HostName(req.get_header_value("Host"));
  request.method = req.method;
  request.path = req.path;
  request.target = req.target;
  if (request.path.starts_with(API_PREFIX)) {
    request.endpoint = request.path.substr(std::string_view(API_PREFIX).size());
  }
  for (const auto& [name, value] : req.params) request.query.emplace_back(name, value);
  for (const auto& [name, value] : req.headers) {
    if (!IsPseudoHeader(name)) request.headers.emplace_back(name, value);
  }
  request.contentType = req.get_header_value("Content-Type");
  request.remotePort = req.remote_port;
  return request;
}

// The name under which both scripts and faults find a request. An API call is known by its
// endpoint alone, whatever its host; anything else by host and path, such as
// "media.localhost/a.png".
std::string ScriptKey(const SimRequest& request) {
  return request.endpoint.empty() ? request.host + request.path : request.endpoint;
}

}  // namespace

std::filesystem::path DefaultDataDir() { return std::filesystem::path(OPERATOR_SIM_DIR) / "data"; }
std::filesystem::path DefaultMediaDir() { return std::filesystem::path(OPERATOR_SIM_DIR) / "media"; }
std::filesystem::path DefaultGeneratedMediaDir() { return OPERATOR_SIM_GENERATED_MEDIA_DIR; }
std::filesystem::path DefaultAppConfig() {
  return std::filesystem::path(OPERATOR_SIM_DIR) / ".." / ".." / "config" / "dev.json";
}

// Members are built in the order the header declares them, so _config is ready when _objects reads
// its appConfig, and _log and _scripts exist before _control refers to them. The reset callback
// reaches members built after _control, so it must not run during construction.
OperatorSim::OperatorSim(SimConfig config)
    : _config(std::move(config)),
      _control(_log, _scripts, [this] { Reset(); }),
      _push(std::make_shared<PushService>()),
      _links(std::make_shared<LinkService>()),
      _objects(std::make_shared<ObjectStoreService>(ObjectStoreSettings::FromAppConfig(_config.appConfig))) {
  _state.SetAppVersionDefaults(_config.appVersion);
  _state.SetFixedSmsCode(_config.smsCode);
}

// The server threads use this object's members, so they have to be joined before any member is
// destroyed.
OperatorSim::~OperatorSim() { Stop(); }

// The port is known only after Start has bound it; before that the address carries port 0.
std::string OperatorSim::Url(const std::string& host, const std::string& path) const {
  return "https://" + host + ":" + std::to_string(_port) + path;
}

void OperatorSim::Script(const std::string& key, std::vector<ScriptedReply> replies) {
  _scripts.Add(key, std::move(replies));
}

// Everything is emptied before the waiters are released. _resetCount is a counter and not a flag,
// so each waiter compares it with the value it saw when it began, and nobody has to set it back
// for later waits.
void OperatorSim::Reset() {
  _log.Clear();
  _scripts.Clear();
  _faults.Clear();
  _state.Reset();
  _objects->Clear();
  _camera->Reset();
  _push->Reset();
  _links->Reset();
  {
    // Changing the count under the mutex keeps a waiter from testing its condition just before the
    // change and then sleeping through the notification.
    std::lock_guard lock(_delayMutex);
    ++_resetCount;
  }
  _delayWake.notify_all();
}

// Does nothing when servers are already up. A null error is pointed at a local string, so the code
// below can write to it without checking.
bool OperatorSim::Start(std::string* error) {
  std::string ignored;
  if (error == nullptr) error = &ignored;
  if (!_servers.empty()) return true;
  // Loaded once and kept over a Stop, since the services registered below hold on to it:
  // ImageHostService, for one, is given its address. The certificates are fetched again at each
  // start.
  if (!_data) _data = SampleData::Load(_config.dataDir, error);
  if (!_data) return false;
  _certs = LoadOrCreateCertificates(_config.caPath, error, _config.expiredCertificate);
  if (!_certs) return false;
  // A dropped connection makes the server write to a closed socket.
  std::signal(SIGPIPE, SIG_IGN);

  // Registration survives Stop, so a second Start must not add the same hosts and control actions
  // again.
  if (!_servicesAdded) {
    _servicesAdded = true;
    RegisterAllEndpoints(_endpoints);
    AddBuyerControls(_control, *_data, _state);
    AddAccountControls(_control, *_data, _state);
    AddRegisterControls(_control, _state);
    AddChatControls(_control, _state);
    _control.AddAction("POST", "fault", [this](const SimRequest& request) {
      std::string error;
      // With exceptions turned off, malformed JSON becomes a discarded value that is passed on to
      // FromJson instead of throwing out of the handler.
      auto fault = FaultPlan::FromJson(nlohmann::json::parse(request.body, nullptr, false), &error);
      if (!fault) return SimReply::Status(400, error);
      _faults.Add(std::move(*fault));
      return SimReply::Json(R"({"success":true})");
    });
    _control.AddAction("GET", "faults", [this](const SimRequest&) { return SimReply::Json(_faults.Listing().dump()); });
    auto api = std::make_shared<ApiService>(*_data, _state, _endpoints);
    // Both patterns share one service, so a call is handled alike with or without a subdomain.
    _router.Add("api.localhost", api);
    _router.Add("*.api.localhost", api);
    auto media = std::make_shared<MediaService>(_config.mediaDir, _config.generatedMediaDir);
    // The served table: the app's built-in one with the simulator's own texts for a few keys.
    media->Generate(SimState::DEFAULT_TRANSLATION_PATH,
                    [builtIn = _config.builtInTable, own = _config.mediaDir / "translation/overrides.csv"] {
                      return BuildTranslationTable(builtIn, own);
                    });
    // The terms documents, drawn once and served for the life of the simulator.
    for (const char* language : {"pt_br", "es_pe"})
      media->Generate(TermsPath(language), [pdf = MakeTermsPdf(language)] { return pdf; });
    // The registration's reference pictures, drawn on first request.
    for (const std::string& path : RegisterReferencePaths())
      media->Generate(path, [path] { return MakeReferencePng(path); });
    _router.Add("media.localhost", media);
    // The pattern becomes "*.s3.localhost", which brings every bucket's host to the one store that
    // Objects() and the control listing read.
    _router.Add(std::string("*") + ObjectStoreService::HOST_SUFFIX, _objects);
    _router.Add("images.localhost", std::make_shared<ImageHostService>(&_state, &*_data));
    _router.Add("status.localhost", std::make_shared<StatusService>());
    _router.Add(SphericalCameraService::CAMERA_HOST, _camera);
    _camera->AddControls(_control);
    _router.Add("push.localhost", _push);
    _router.Add("links.localhost", _links);
    AddPushControls();
  }

  if (!Bind(error)) return false;
  {
    // A previous Stop leaves the flag set, and with it set each delay and stall would end at once.
    // It has to be cleared before the threads begin to accept requests.
    std::lock_guard lock(_delayMutex);
    _stopping = false;
  }
  for (auto& server : _servers) {
    // The thread borrows the server; _servers goes on owning it until Stop has joined the thread.
    httplib::SSLServer* raw = server.get();
    _threads.emplace_back([raw] { raw->listen_after_bind(); });
  }
  // The camera on its own loopback address and the same port number; without it the app's
  // captures find no camera, which is all a busy address costs.
  _cameraServer = std::make_unique<httplib::Server>();
  InstallCamera(*_cameraServer);
  if (_cameraServer->bind_to_port(SphericalCameraService::CAMERA_HOST, _port)) {
    httplib::Server* raw = _cameraServer.get();
    _threads.emplace_back([raw] { raw->listen_after_bind(); });
    while (!_cameraServer->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  } else {
    std::fprintf(stderr, "operator-sim: the spherical camera's address %s:%d is taken\n", SphericalCameraService::CAMERA_HOST, _port);
    // An empty pointer is what tells CameraAddress and Stop that there is no camera server. Start
    // still succeeds.
    _cameraServer.reset();
  }
  // httplib ignores a stop() that comes before its accept loop runs.
  for (auto& server : _servers) {
    while (!server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Counts the tokens the message was queued for, not deliveries: a device without an open stream is
// counted too and can fetch the message when it connects.
int OperatorSim::PushToUser(int userId, const nlohmann::json& message) {
  int sent = 0;
  for (const std::string& token : DeviceTokens(_state, *_data, userId)) {
    _push->Send(token, message);
    ++sent;
  }
  return sent;
}

std::string OperatorSim::MakeLink(const std::string& channel, const nlohmann::json& metadata) {
  return "varko://link/" + _links->Add(channel, metadata);
}

void OperatorSim::AddPushControls() {
  // POST push {"user_id" | "token" | "device", "data", "notification", "opened"}: a push message.
  _control.AddAction("POST", "push", [this](const SimRequest& request) {
    const auto body = nlohmann::json::parse(request.body, nullptr, false);
    // Malformed JSON parses to a discarded value, which is not an object either, so it also ends
    // here.
    if (!body.is_object()) return SimReply::Status(400, "not a JSON object");
    nlohmann::json message = nlohmann::json::object();
    for (const char* key : {"message_id", "data", "notification", "opened"})
      if (body.contains(key)) message[key] = body[key];
    // The ways of naming a recipient add up and duplicates stay: a device given by its token and
    // again through its user_id gets the message twice, and "sent" says 2. A "token" is taken as
    // it stands, without a check that it was ever registered.
    std::vector<std::string> tokens;
    if (body.contains("token") && body["token"].is_string()) tokens.push_back(body["token"]);
    if (body.contains("device") && body["device"].is_string()) {
      std::string token = _push->TokenOf(body["device"]);
      // A device that never registered has no token and is passed over, which can leave "sent" at
      // 0 with status 200.
      if (!token.empty()) tokens.push_back(token);
    }
    if (body.contains("user_id") && body["user_id"].is_number_integer()) {
      for (auto& token : DeviceTokens(_state, *_data, body["user_id"].get<int>())) tokens.push_back(token);
    }
    // Raw text goes into the stream unchanged, without the id and event lines that Send writes,
    // and the message fields gathered above are ignored.
    if (body.contains("raw") && body["raw"].is_string()) {
      for (const auto& token : tokens) _push->SendRaw(token, body["raw"]);
    } else {
      for (const auto& token : tokens) _push->Send(token, message);
    }
    return SimReply::Json(nlohmann::json{{"sent", tokens.size()}}.dump());
  });
  _control.AddAction("POST", "push/drop", [this](const SimRequest&) {
    _push->DropStreams();
    return SimReply::Json(R"({"success":true})");
  });
  _control.AddAction("POST", "push/stall", [this](const SimRequest& request) {
    const auto body = nlohmann::json::parse(request.body, nullptr, false);
    // Without an integer "ms" the stall lasts 60000 ms.
    _push->Stall(body.is_object() && body.contains("ms") && body["ms"].is_number_integer() ? body["ms"].get<int>() : 60000);
    return SimReply::Json(R"({"success":true})");
  });
  _control.AddAction("GET", "push/streams", [this](const SimRequest&) {
    return SimReply::Json(nlohmann::json{{"open", _push->OpenStreams()}, {"opened", _push->StreamsOpened()}}.dump());
  });
  // POST links {"channel", "metadata"} (or "raw": the reply served as it is): a new link.
  _control.AddAction("POST", "links", [this](const SimRequest& request) {
    const auto body = nlohmann::json::parse(request.body, nullptr, false);
    if (!body.is_object()) return SimReply::Status(400, "not a JSON object");
    std::optional<std::string> raw;
    if (body.contains("raw") && body["raw"].is_string()) raw = body["raw"].get<std::string>();
    // Absent metadata arrives as null, for which Add leaves the field out of the link's content.
    const std::string id = _links->Add(body.value("channel", ""), body.value("metadata", nlohmann::json()), raw);
    return SimReply::Json(nlohmann::json{{"id", id}, {"url", "varko://link/" + id}}.dump());
  });
  // GET reset-link?email=...: the link of the address's last password e-mail.
  _control.AddAction("GET", "reset-link", [this](const SimRequest& request) {
    std::string email;
    // When the parameter is repeated, the last value wins.
    for (const auto& [key, value] : request.query)
      if (key == "email") email = value;
    auto token = ResetToken(_state, *_data, email);
    if (!token) return SimReply::Status(404, "no reset token for that address");
    // Each call stores a new link, so asking twice gives two addresses that carry the current
    // token.
    const std::string url = MakeLink("email", {{"email", email}, {"pass_token", *token}});
    return SimReply::Json(nlohmann::json{{"url", url}}.dump());
  });
}

bool OperatorSim::Bind(std::string* error) {
  auto make = [this] {
    // Needs _certs, which Start fills before it calls Bind.
    auto server = std::make_unique<httplib::SSLServer>(_certs->serverCert.get(), _certs->serverKey.get());
    Install(*server);
    return server;
  };
  for (int attempt = 0; attempt < BIND_ATTEMPTS; ++attempt) {
    auto v4 = make();
    int port = _config.port;
    if (port == 0) {
      port = v4->bind_to_any_port("127.0.0.1");
      if (port <= 0) break;
    } else if (!v4->bind_to_port("127.0.0.1", port)) {
      // A fixed port is not retried, as the next attempt would ask for the same number.
      break;
    }
    auto v6 = make();
    bool bothBound = v6->bind_to_port("::1", port);
    // A fixed port, or a machine without IPv6 loopback, makes do with IPv4.
    if (bothBound || _config.port != 0 || attempt == BIND_ATTEMPTS - 1) {
      // The port is recorded only once a server is bound to it, because Url, CameraAddress and the
      // camera's own bind all build on it.
      _port = port;
      _servers.push_back(std::move(v4));
      if (bothBound) _servers.push_back(std::move(v6));
      return true;
    }
  }
  *error = "cannot listen on port " + std::to_string(_config.port);
  return false;
}

void OperatorSim::Install(httplib::Server& server) {
  server.set_tcp_nodelay(true);
  // An idle kept-alive connection occupies one of httplib's workers, here for 2 seconds at most.
  // The high request limit below keeps httplib from closing a busy connection in the middle of a
  // long run.
  server.set_keep_alive_timeout(2);
  server.set_keep_alive_max_count(100000);
  server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
    Serve(req, res, Describe(req));
  });
  // Taking a ContentReader makes httplib call the handler before the body is read, which lets an
  // upload be cut partway.
  auto withBody = [this](const httplib::Request& req, httplib::Response& res,
                         const httplib::ContentReader& reader) {
    SimRequest request = Describe(req);
    if (req.is_multipart_form_data()) {
      // httplib announces each part first and then hands over its data in one or more pieces, so
      // data belongs to the last field added. A part's name and content are kept, its file name is
      // not, and the request's body stays empty.
      SimFields& form = request.form;
      reader(
          [&form](const httplib::MultipartFormData& part) {
            form.emplace_back(part.name, std::string());
            return true;
          },
          [&form](const char* data, size_t length) {
            if (!form.empty()) form.back().second.append(data, length);
            return true;
          });
    } else if (req.method == "PUT") {
      std::optional<FaultPlan::Fault> fault;
      // The fault of a PUT has to be known before its body is read, so it is counted here and
      // handed to Serve with counted set; otherwise one upload would count twice. Control requests
      // are left out, so steering the simulator uses up no fault.
      if (!request.path.starts_with(CONTROL_PREFIX)) fault = _faults.Count(ScriptKey(request));
      const bool cut = fault && fault->kind != FaultPlan::Kind::Delay;
      // When the fault already cuts the upload, TakeIf is not called and the scripted replies stay
      // queued for a later request. A Delay does not cut: the body is read in full and Serve holds
      // back the answer.
      if (cut || _scripts.TakeIf(ScriptKey(request), ScriptedReply::Kind::Drop)) {
        // A drop or reset of an upload cuts the connection once the body has begun to arrive; a
        // stall first reads nothing for its time.
        _log.Add(request);
        const int stallMs = fault && fault->kind == FaultPlan::Kind::Stall ? fault->ms : 0;
        reader([this, &req, stallMs](const char*, size_t) {
          if (stallMs > 0) Hold(stallMs);
          // Shuts down the TCP socket beneath TLS, so the client sees the connection end instead
          // of an HTTP answer. The descriptor is left open for httplib to close.
          if (req.ssl != nullptr) ::shutdown(SSL_get_fd(req.ssl), SHUT_RDWR);
          return false;
        });
        return;
      }
      reader([&request](const char* data, size_t length) {
        request.body.append(data, length);
        return true;
      });
      Serve(req, res, std::move(request), true, fault);
      return;
    } else {
      reader([&request](const char* data, size_t length) {
        request.body.append(data, length);
        return true;
      });
    }
    Serve(req, res, std::move(request));
  };
  server.Post(".*", withBody);
  server.Put(".*", withBody);
  server.Patch(".*", withBody);
  server.Delete(".*", withBody);
}

std::string OperatorSim::CameraAddress() const {
  if (!_cameraServer) return {};
  return std::string("http://") + SphericalCameraService::CAMERA_HOST + ":" + std::to_string(_port);
}

void OperatorSim::InstallCamera(httplib::Server& server) {
  server.set_tcp_nodelay(true);
  server.set_keep_alive_timeout(2);
  auto serve = [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader* reader) {
    SimRequest request = Describe(req);
    // The control API is not offered on the camera's address, and a request naming another host is
    // refused before its body is read.
    if (request.host != SphericalCameraService::CAMERA_HOST || request.path.starts_with(CONTROL_PREFIX)) {
      res.status = 404;
      return;
    }
    if (reader)
      (*reader)([&request](const char* data, size_t length) {
        request.body.append(data, length);
        return true;
      });
    // From here the camera is handled like any other host, with the same log, faults and scripts,
    // keyed by its host and path.
    Serve(req, res, std::move(request));
  };
  server.Get(".*", [serve](const httplib::Request& req, httplib::Response& res) { serve(req, res, nullptr); });
  server.Post(".*", [serve](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
    serve(req, res, &reader);
  });
}

// Deliver calls the clock while it holds _delayMutex, so the function must not call Reset, Stop or
// SetDelayClock, which lock the same mutex.
void OperatorSim::SetDelayClock(std::function<double()> seconds) {
  std::lock_guard lock(_delayMutex);
  _delayClock = std::move(seconds);
}

// Waits in real time even when a delay clock is set. wait_for returns the condition's value, true
// when a reset or stop came first, hence the negation.
bool OperatorSim::Hold(int ms) {
  std::unique_lock lock(_delayMutex);
  uint64_t resets = _resetCount;
  return !_delayWake.wait_for(lock, std::chrono::milliseconds(ms), [&] { return _stopping || _resetCount != resets; });
}

// The order matters: control requests leave before anything is counted, logged or scripted, then
// the fault is counted, the request logged, and only then an answer chosen. counted says that the
// caller has already asked _faults and passes the result in fault.
void OperatorSim::Serve(const httplib::Request& req, httplib::Response& res, SimRequest request, bool counted,
                        std::optional<FaultPlan::Fault> fault) {
  if (request.path == std::string(CONTROL_PREFIX) + "objects" && request.method == "GET") {
    Deliver(SimReply::Json(_objects->Listing().dump()), req, res);
    return;
  }
  if (request.path.starts_with(CONTROL_PREFIX)) {
    Deliver(_control.Handle(request), req, res);
    return;
  }
  if (!counted) fault = _faults.Count(ScriptKey(request));
  // The push service's registrations and long-lived streams are the device's own traffic, not
  // calls of the app: the log of what the app asked stays as it was.
  if (request.host != "push.localhost") _log.Add(request);
  std::shared_ptr<HostService> service = _router.Find(request.host);
  // Nothing runs until this is called, so a request that is cut or stalled never reaches its
  // service and changes none of its state.
  auto usual = [&] {
    return service ? service->Handle(request) : SimReply::Status(404, "unknown host " + request.host);
  };
  if (fault) {
    SimReply reply;
    if (fault->kind == FaultPlan::Kind::Delay) {
      // The service acts first and only the answer waits, so its effects can be seen before the
      // client hears of them. The delays add up: 200 ms of its own and a fault of 500 ms make 700
      // ms.
      reply = usual();
      reply.delayMs += fault->ms;
    } else {
      // A stalled answer never comes: the connection is cut after the stall.
      if (fault->kind == FaultPlan::Kind::Stall) Hold(fault->ms);
      reply.drop = true;
    }
    Deliver(reply, req, res);
    return;
  }
  // Reached only when no fault struck, so a fault leaves the scripted replies in place for the
  // next request.
  std::optional<ScriptedReply> scripted = _scripts.Take(ScriptKey(request));
  Deliver(scripted ? scripted->Resolve(usual) : usual(), req, res);
}

// Applies the delay first and then exactly one outcome: a cut connection, an open-ended stream, a
// whole body or a chunked one. A delay released early by a reset or stop still goes on to send its
// reply.
void OperatorSim::Deliver(const SimReply& reply, const httplib::Request& req,
                          httplib::Response& res) {
  if (reply.delayMs > 0) {
    std::unique_lock lock(_delayMutex);
    uint64_t resets = _resetCount;
    auto released = [&] { return _stopping || _resetCount != resets; };
    if (_delayClock) {
      // A supplied clock can advance without notifying anyone, so it is polled about every
      // millisecond. At clock time 10.0 a delay of 1500 ms ends once the clock reads 11.5.
      const double until = _delayClock() + reply.delayMs / 1000.0;
      while (!released() && _delayClock() < until) _delayWake.wait_for(lock, std::chrono::milliseconds(1));
    } else {
      _delayWake.wait_for(lock, std::chrono::milliseconds(reply.delayMs), released);
    }
  }
  if (reply.drop) {
    // The camera's plain connections have no ssl, so there a drop shows as a 500 answer and not as
    // a cut.
    if (req.ssl != nullptr) ::shutdown(SSL_get_fd(req.ssl), SHUT_RDWR);
    res.status = 500;
    return;
  }
  res.status = reply.status;
  for (const auto& [name, value] : reply.headers) res.set_header(name, value);
  if (reply.stream) {
    // The provider keeps its own copy of the stream function, because reply is gone by the time
    // httplib calls it. False from the function ends the stream; an empty piece means nothing to
    // send yet, and then only the client's presence is checked.
    res.set_chunked_content_provider(reply.contentType, [stream = reply.stream](size_t, httplib::DataSink& sink) {
      std::string piece;
      if (!stream(piece)) return false;
      if (piece.empty()) return sink.is_writable();
      return sink.write(piece.data(), piece.size());
    });
    return;
  }
  if (!reply.chunked) {
    res.set_content(reply.body, reply.contentType);
    return;
  }
  uint64_t resets = 0;
  {
    std::lock_guard lock(_delayMutex);
    resets = _resetCount;
  }
  res.set_chunked_content_provider(
      reply.contentType, [this, body = reply.body, dripMs = reply.dripMs, resets](size_t offset, httplib::DataSink& sink) {
        // offset is the number of body bytes already sent. An empty body finishes on the first
        // call, and done() closes the chunked reply properly.
        if (offset >= body.size()) {
          sink.done();
          return true;
        }
        if (dripMs > 0) {
          std::unique_lock lock(_delayMutex);
          // A reset or a stop ends the drip with the connection cut.
          if (_delayWake.wait_for(lock, std::chrono::milliseconds(dripMs),
                                  [&] { return _stopping || _resetCount != resets; })) {
            return false;
          }
        }
        // A drip sends one byte per wait, so 10 bytes at 50 ms take about half a second. Without
        // it, 150000 bytes go out as 65536, 65536 and 18928.
        size_t piece = dripMs > 0 ? 1 : std::min<size_t>(body.size() - offset, 64 * 1024);
        return sink.write(body.data() + offset, piece);
      });
}

// The flag, the push service and the waiters come first, since a handler still sleeping or
// streaming would hold up the joins. The servers are destroyed only after the joins because the
// threads use raw pointers to them. Calling it again, or without a Start, finds nothing to join.
void OperatorSim::Stop() {
  {
    std::lock_guard lock(_delayMutex);
    _stopping = true;
  }
  _push->Stop();
  _delayWake.notify_all();
  for (auto& server : _servers) server->stop();
  if (_cameraServer) _cameraServer->stop();
  for (std::thread& thread : _threads) thread.join();
  _threads.clear();
  _servers.clear();
  _cameraServer.reset();
}

}  // namespace operator_sim
