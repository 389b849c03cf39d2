#pragma once

#include "tools/operator-sim/ControlApi.h"
#include "tools/operator-sim/EndpointRegistry.h"
#include "tools/operator-sim/FaultPlan.h"
#include "tools/operator-sim/HostRouter.h"
#include "tools/operator-sim/ObjectStoreService.h"
#include "tools/operator-sim/PushService.h"
#include "tools/operator-sim/RequestLog.h"
#include "tools/operator-sim/SampleData.h"
#include "tools/operator-sim/ScriptQueue.h"
#include "tools/operator-sim/SimCertificates.h"
#include "tools/operator-sim/SimState.h"
#include "tools/operator-sim/SphericalCameraService.h"

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class SSLServer;
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace operator_sim {

std::filesystem::path DefaultDataDir();
std::filesystem::path DefaultMediaDir();
// The media made at build time (the narration clips): the build's sim/media/.
std::filesystem::path DefaultGeneratedMediaDir();
// The app's development configuration, which names the object store's account and buckets.
std::filesystem::path DefaultAppConfig();
std::filesystem::path DefaultBuiltInTableFile();

struct SimConfig {
  int port = 0;  // 0 picks a free port
  std::filesystem::path caPath = "build/sim/ca.pem";
  std::filesystem::path dataDir = DefaultDataDir();
  std::filesystem::path mediaDir = DefaultMediaDir();
  // Served where mediaDir has no such file.
  std::filesystem::path generatedMediaDir = DefaultGeneratedMediaDir();
  std::filesystem::path appConfig = DefaultAppConfig();
  // The app's built-in translation table, from which the served one is built.
  std::filesystem::path builtInTable = DefaultBuiltInTableFile();
  SimState::AppVersion appVersion;
  // The code of every SMS; empty: 4 random digits each time.
  std::string smsCode;
  // Serves a certificate of its CA that has expired (a peer a client must refuse).
  bool expiredCertificate = false;
};

// The stand-in for every outside service: one HTTPS port on loopback (IPv4 and, when available,
// IPv6) whose virtual hosts are chosen by the Host header, plus the control API under "/__sim/".
class OperatorSim {
 public:
  explicit OperatorSim(SimConfig config = {});
  ~OperatorSim();
  OperatorSim(const OperatorSim&) = delete;
  OperatorSim& operator=(const OperatorSim&) = delete;

  // Loads the sample data, makes the certificates, binds and starts serving. Hosts and endpoints
  // added through Router() and Endpoints() after Start() are served too.
  bool Start(std::string* error);
  void Stop();

  int Port() const { return _port; }
  const std::filesystem::path& CaPath() const { return _config.caPath; }
  // "https://<host>:<port><path>".
  std::string Url(const std::string& host, const std::string& path = "/") const;

  // The next requests of key (an API endpoint, or host + path elsewhere) get these replies.
  void Script(const std::string& key, std::vector<ScriptedReply> replies);
  std::vector<SimRequest> Log() const { return _log.Entries(); }
  // The Nth request whose key starts with the fault's key meets it (POST /__sim/fault).
  void Fault(FaultPlan::Fault fault) { _faults.Add(std::move(fault)); }
  // Measures the delays of replies (scripted or by a fault) on this clock, in seconds, instead of
  // the wall clock: a test's virtual clock. It is read from the server's threads.
  void SetDelayClock(std::function<double()> seconds);
  // Forgets the log, the scripts and the saved state; releases delayed replies.
  void Reset();

  HostRouter& Router() { return _router; }
  EndpointRegistry& Endpoints() { return _endpoints; }
  SimState& State() { return _state; }
  const SampleData& Data() const { return *_data; }
  // The objects PUT to the store since the last reset.
  ObjectStoreService& Objects() { return *_objects; }
  // The spherical camera, served over plain HTTP at its own loopback address on the same port.
  SphericalCameraService& Camera() { return *_camera; }
  // "http://127.0.0.2:<port>": the camera's address; empty when it could not be bound.
  std::string CameraAddress() const;
  // The push-messaging service and the link service.
  PushService& Push() { return *_push; }
  LinkService& Links() { return *_links; }
  // Sends a push message to every device of the user whose push token the server knows; answers
  // how many devices it went to.
  int PushToUser(int userId, const nlohmann::json& message);
  // A link of that channel with that metadata: its address in the application's scheme.
  std::string MakeLink(const std::string& channel, const nlohmann::json& metadata);

 private:
  void Install(httplib::Server& server);
  // The camera's plain server answers its own host only.
  void InstallCamera(httplib::Server& server);
  void AddPushControls();
  void Serve(const httplib::Request& req, httplib::Response& res, SimRequest request, bool counted = false,
             std::optional<FaultPlan::Fault> fault = std::nullopt);
  // Waits up to ms, or until a reset or a stop; false when cut short.
  bool Hold(int ms);
  void Deliver(const SimReply& reply, const httplib::Request& req, httplib::Response& res);
  bool Bind(std::string* error);

  SimConfig _config;
  int _port = 0;
  std::optional<SampleData> _data;
  std::optional<SimCertificates> _certs;
  RequestLog _log;
  ScriptQueue _scripts;
  FaultPlan _faults;
  SimState _state;
  EndpointRegistry _endpoints;
  HostRouter _router;
  ControlApi _control;
  std::shared_ptr<PushService> _push;
  std::shared_ptr<LinkService> _links;
  std::shared_ptr<ObjectStoreService> _objects;
  std::vector<std::unique_ptr<httplib::SSLServer>> _servers;
  std::shared_ptr<SphericalCameraService> _camera = std::make_shared<SphericalCameraService>();
  std::unique_ptr<httplib::Server> _cameraServer;
  std::vector<std::thread> _threads;

  std::mutex _delayMutex;
  std::condition_variable _delayWake;
  uint64_t _resetCount = 0;
  bool _stopping = false;
  std::function<double()> _delayClock;
  bool _servicesAdded = false;
};

}  // namespace operator_sim
