#pragma once

#include "tools/operator-sim/HostService.h"

#include <nlohmann/json.hpp>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace operator_sim {

// The push-messaging service (push.localhost): "POST /v1/register" {"device"} gives the device its
// token (the same one each time); "GET /v1/stream" with "Authorization: Bearer <token>" is a
// server-sent-events stream of that token's messages, with a keep-alive comment every few
// seconds. Messages wait for their device while no stream is open; a stream opened with
// "Last-Event-ID" gets those it has not had yet.
class PushService : public HostService {
 public:
  static constexpr int HEARTBEAT_MS = 5000;
  SimReply Handle(const SimRequest& request) override;

  // Queues a message for the token: {"message_id", "data", "notification", "opened"}. Answers its id.
  int Send(const std::string& token, const nlohmann::json& message);
  // Writes text as it is into the token's open streams (a broken server).
  void SendRaw(const std::string& token, const std::string& text);
  // Cuts every open stream.
  void DropStreams();
  // Open streams send nothing at all (no keep-alive either) for this long.
  void Stall(int ms);
  // The token a device was given, or "".
  std::string TokenOf(const std::string& device) const;
  int OpenStreams() const;
  int StreamsOpened() const;
  void Stop();
  void Reset();

 private:
  struct Queued {
    int id;
    std::string text;  // the event as written on the stream
  };
  // One open stream's next piece: waits for a message, a keep-alive time, a drop or a stop.
  bool Next(const std::string& token, int& lastSent, uint64_t generation, std::string& out, int64_t& lastWrite);

  mutable std::mutex _mutex;
  std::condition_variable _wake;
  std::map<std::string, std::string> _tokens;  // device -> token
  std::map<std::string, std::vector<Queued>> _queues;  // token -> every message so far
  int _nextId = 1;
  uint64_t _generation = 0;  // a drop or reset ends streams of older generations
  int64_t _stalledUntil = 0;
  int _open = 0;
  int _opened = 0;
  bool _stopping = false;
};

// The link service (links.localhost): "GET /v1/links/<id>" answers {"id", "channel", "content":
// {"metadata": {...}}}; links are made through the control API.
class LinkService : public HostService {
 public:
  SimReply Handle(const SimRequest& request) override;
  // Stores a link and answers its id. `reply`, when given, is served as it is instead.
  std::string Add(const std::string& channel, const nlohmann::json& metadata, std::optional<std::string> reply = {});
  void Reset();

 private:
  mutable std::mutex _mutex;
  std::map<std::string, std::string> _links;  // id -> body
  int _next = 1;
};

}  // namespace operator_sim
