/*
 * Hands out push tokens to devices, streams queued messages to them as server-sent events, and
 * serves stored link documents by id. A device registers for a token and opens a stream with it;
 * httplib's thread then calls Next over and over, while Send and SendRaw fill that token's queue
 * from other threads. One mutex guards the push state and _wake rouses waiting streams when it
 * changes. A stream lives only as long as the generation it was opened in, so raising that number
 * ends all the open ones.
 */
#include "tools/operator-sim/PushService.h"

#include <openssl/rand.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace operator_sim {

namespace {

// Read from the steady clock, so a change of the system time shifts neither stalls nor heartbeats.
int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::string RandomToken() {
  unsigned char bytes[16];
  if (RAND_bytes(bytes, sizeof bytes) != 1) return "token";
  std::string out;
  // Two digits and the terminator; the padding keeps the length even, as a byte of 10 becomes
  // "0a".
  char two[3];
  for (unsigned char b : bytes) {
    std::snprintf(two, sizeof two, "%02x", b);
    out += two;
  }
  return out;
}

// Empty when the header is missing or uses another scheme: "Bearer ab12" gives "ab12".
std::string Bearer(const SimRequest& request) {
  const std::string header = request.Header("Authorization").value_or("");
  constexpr std::string_view prefix = "Bearer ";
  return header.rfind(prefix, 0) == 0 ? header.substr(prefix.size()) : std::string();
}

}  // namespace

SimReply PushService::Handle(const SimRequest& request) {
  if (request.method == "POST" && request.path == "/v1/register") {
    const auto body = nlohmann::json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.contains("device") || !body["device"].is_string() ||
        body["device"].get<std::string>().empty())
      return SimReply::Status(400, "device missing");
    std::lock_guard lock(_mutex);
    // A device that registers again gets the token it had, so messages queued for it stay within
    // reach.
    std::string& token = _tokens[body["device"].get<std::string>()];
    if (token.empty()) token = RandomToken();
    return SimReply::Json(nlohmann::json{{"token", token}}.dump());
  }
  if (request.method == "GET" && request.path == "/v1/stream") {
    const std::string token = Bearer(request);
    int lastSent = 0;
    uint64_t generation = 0;
    {
      std::lock_guard lock(_mutex);
      bool known = false;
      // An empty token matches no device, so a request without credentials is refused.
      for (const auto& [device, t] : _tokens) known = known || (t == token && !token.empty());
      if (!known) return SimReply::Status(401, "unknown token");
      generation = _generation;
      ++_open;
      ++_opened;
    }
    // A reconnecting client names the last event it saw and gets only later ids. Without a
    // readable number the position is 0, and what is still queued with a higher id is sent again.
    if (auto last = request.Header("Last-Event-ID")) {
      try {
        lastSent = std::stoi(*last);
      } catch (...) {
        lastSent = 0;
      }
    }
    SimReply reply;
    reply.contentType = "text/event-stream";
    reply.headers.emplace_back("Cache-Control", "no-cache");
    // Closes the count of open streams when httplib lets go of the stream.
    std::shared_ptr<void> closer(nullptr, [this](void*) {
      // Runs when the last copy of the stream function is destroyed. It locks _mutex, so that copy
      // must not be released while the mutex is held.
      std::lock_guard lock(_mutex);
      --_open;
    });
    // Shared, because the stream function gets copied and all copies must advance the same
    // position and time of last write.
    auto state = std::make_shared<std::pair<int, int64_t>>(lastSent, NowMs());
    reply.stream = [this, token, generation, state, closer](std::string& out) {
      return Next(token, state->first, generation, out, state->second);
    };
    return reply;
  }
  return SimReply::Status(404, "no such push route");
}

// One step of a stream: false ends it, and true with an empty out means there is nothing to send
// yet.
bool PushService::Next(const std::string& token, int& lastSent, uint64_t generation, std::string& out,
                       int64_t& lastWrite) {
  std::unique_lock lock(_mutex);
  const auto due = [&] {
    if (_stopping || _generation != generation) return true;
    if (NowMs() < _stalledUntil) return false;
    const auto& queue = _queues[token];
    // Ids only grow within a queue, so looking at its last entry is enough.
    return (!queue.empty() && queue.back().id > lastSent) || NowMs() - lastWrite >= HEARTBEAT_MS;
  };
  // The end of a stall and a heartbeat falling due notify nobody; the 200 ms limit gets them
  // noticed and lets the caller check that the client is still there.
  _wake.wait_for(lock, std::chrono::milliseconds(200), due);
  if (_stopping || _generation != generation) return false;
  if (NowMs() < _stalledUntil) return true;
  // With lastSent 3 and ids 2, 4 and 5 queued, 4 and 5 go out together and lastSent becomes 5.
  // Sent messages stay queued, so a client that resumes from an earlier id gets them again.
  for (const Queued& q : _queues[token]) {
    if (q.id <= lastSent) continue;
    out += q.text;
    lastSent = q.id;
  }
  // A line starting with a colon is a comment in an event stream, which keeps the connection busy
  // without reaching the client as a message.
  if (out.empty() && NowMs() - lastWrite >= HEARTBEAT_MS) out = ": keep-alive\n\n";
  if (!out.empty()) lastWrite = NowMs();
  return true;
}

// Ids are shared by all tokens, so one queue may have gaps. Id 7 gives a message without its own
// message_id the name "m7". dump() writes no line breaks, which the single data line depends on.
int PushService::Send(const std::string& token, const nlohmann::json& message) {
  std::lock_guard lock(_mutex);
  const int id = _nextId++;
  nlohmann::json event = message;
  if (!event.contains("message_id")) event["message_id"] = "m" + std::to_string(id);
  _queues[token].push_back({id, "id: " + std::to_string(id) + "\nevent: message\ndata: " + event.dump() + "\n\n"});
  _wake.notify_all();
  return id;
}

void PushService::SendRaw(const std::string& token, const std::string& text) {
  std::lock_guard lock(_mutex);
  // The id only orders the queue; the client learns of it only if the text itself contains it.
  const int id = _nextId++;
  _queues[token].push_back({id, text});
  _wake.notify_all();
}

void PushService::DropStreams() {
  std::lock_guard lock(_mutex);
  // Queues and tokens stay, so a client that reconnects can resume where it was.
  ++_generation;
  _wake.notify_all();
}

void PushService::Stall(int ms) {
  std::lock_guard lock(_mutex);
  // Streams stay open but silent, without heartbeats, while messages go on queuing. A new call
  // replaces the earlier end time, so Stall(0) lifts a stall.
  _stalledUntil = NowMs() + ms;
  _wake.notify_all();
}

std::string PushService::TokenOf(const std::string& device) const {
  std::lock_guard lock(_mutex);
  auto it = _tokens.find(device);
  return it == _tokens.end() ? std::string() : it->second;
}

int PushService::OpenStreams() const {
  std::lock_guard lock(_mutex);
  return _open;
}

int PushService::StreamsOpened() const {
  std::lock_guard lock(_mutex);
  return _opened;
}

void PushService::Stop() {
  std::lock_guard lock(_mutex);
  _stopping = true;
  _wake.notify_all();
}

// Tokens and the id counter are kept: devices stay registered, and a client that returns with an
// old Last-Event-ID does not skip newer messages, as their ids are still higher.
void PushService::Reset() {
  std::lock_guard lock(_mutex);
  _queues.clear();
  _stalledUntil = 0;
  ++_generation;
  _wake.notify_all();
}

SimReply LinkService::Handle(const SimRequest& request) {
  constexpr std::string_view prefix = "/v1/links/";
  if (request.method != "GET" || request.path.rfind(prefix, 0) != 0) return SimReply::Status(404, "no such route");
  std::lock_guard lock(_mutex);
  auto it = _links.find(request.path.substr(prefix.size()));
  if (it == _links.end()) return SimReply::Status(404, "no such link");
  return SimReply::Json(it->second);
}

std::string LinkService::Add(const std::string& channel, const nlohmann::json& metadata,
                             std::optional<std::string> reply) {
  std::lock_guard lock(_mutex);
  // The running number keeps ids distinct whatever the random part turns out to be.
  const std::string id = "L" + std::to_string(_next++) + RandomToken().substr(0, 8);
  if (reply) {
    _links[id] = *reply;
  } else {
    nlohmann::json body{{"id", id}, {"channel", channel}, {"content", nlohmann::json::object()}};
    if (!metadata.is_null()) body["content"]["metadata"] = metadata;
    _links[id] = body.dump();
  }
  return id;
}

void LinkService::Reset() {
  // The counter goes on, so an id from before the reset never leads to a newer link.
  std::lock_guard lock(_mutex);
  _links.clear();
}

}  // namespace operator_sim
