/*
 * Describes scripted answers and turns them into the replies to send. A reply is built by a
 * factory function or by FromJson, and Resolve later converts it, calling back for the endpoint's
 * usual answer only where the script leaves the content open. The kind decides which of the other
 * fields count: delayMs, for example, is a wait for Delay but the interval between bytes for Drip.
 */
#include "tools/operator-sim/ScriptedReply.h"

namespace operator_sim {

// Garbage copies this as a C string, so a zero byte inside it would cut the body short there.
const char* const GARBAGE_BODY = "\x1f\x8b\x08\xff<ht{ml>\xfe\xfe\"unterminated: [\x01\x02";

ScriptedReply ScriptedReply::Record(const nlohmann::ordered_json& record) {
  ScriptedReply reply;
  reply.kind = Kind::Record;
  reply.text = record.dump();
  return reply;
}

ScriptedReply ScriptedReply::Raw(std::string text) {
  ScriptedReply reply;
  reply.kind = Kind::Raw;
  reply.text = std::move(text);
  return reply;
}

ScriptedReply ScriptedReply::Marker(std::string word) {
  ScriptedReply reply = Raw(std::move(word));
  reply.kind = Kind::Marker;
  return reply;
}

ScriptedReply ScriptedReply::Empty() { return ScriptedReply{}; }

ScriptedReply ScriptedReply::Garbage() {
  ScriptedReply reply;
  reply.kind = Kind::Garbage;
  reply.text = GARBAGE_BODY;
  return reply;
}

ScriptedReply ScriptedReply::Delay(int milliseconds, std::optional<ScriptedReply> then) {
  ScriptedReply reply;
  reply.kind = Kind::Delay;
  reply.delayMs = milliseconds;
  // A struct cannot contain itself by value, hence the pointer. Copies of a delay share the same
  // follow-up reply.
  if (then) reply.then = std::make_shared<ScriptedReply>(std::move(*then));
  return reply;
}

ScriptedReply ScriptedReply::Drop() {
  ScriptedReply reply;
  reply.kind = Kind::Drop;
  return reply;
}

ScriptedReply ScriptedReply::Status(int status, std::string body) {
  ScriptedReply reply;
  reply.kind = Kind::Status;
  reply.status = status;
  reply.text = std::move(body);
  return reply;
}

ScriptedReply ScriptedReply::Drip(int intervalMs, std::string text) {
  ScriptedReply reply;
  reply.kind = Kind::Drip;
  reply.delayMs = intervalMs;
  reply.text = std::move(text);
  return reply;
}

// Checks each field's presence and type before reading it, because json is const and indexing a
// missing key is undefined. On failure it returns nothing, with the reason in error if that is not
// null.
std::optional<ScriptedReply> ScriptedReply::FromJson(const nlohmann::json& json,
                                                     std::string* error) {
  auto fail = [error](std::string why) -> std::optional<ScriptedReply> {
    if (error != nullptr) *error = std::move(why);
    return std::nullopt;
  };
  if (!json.is_object() || !json.contains("kind") || !json["kind"].is_string()) {
    return fail("a reply needs a \"kind\"");
  }
  // Strings are taken without their quotes, other values as JSON text, and a missing key as empty:
  // "abc" gives abc, while {"a": 1} gives {"a":1}.
  auto textOf = [&json](const char* key) {
    if (!json.contains(key)) return std::string();
    const auto& value = json[key];
    return value.is_string() ? value.get<std::string>() : value.dump();
  };
  const std::string kind = json["kind"].get<std::string>();
  if (kind == "record") {
    if (!json.contains("body")) return fail("a record needs a \"body\"");
    ScriptedReply reply;
    reply.kind = Kind::Record;
    // A plain nlohmann::json sorts its object keys, so a body object goes out alphabetically,
    // unlike one passed to Record, which keeps its order.
    reply.text = textOf("body");
    return reply;
  }
  if (kind == "raw") return Raw(textOf(json.contains("text") ? "text" : "body"));
  if (kind == "marker") return Marker(textOf("text"));
  if (kind == "empty") return Empty();
  if (kind == "garbage") return Garbage();
  if (kind == "drop") return Drop();
  if (kind == "drip") {
    if (!json.contains("ms") || !json["ms"].is_number_integer() || json["ms"].get<int>() < 0) {
      return fail("a drip needs \"ms\"");
    }
    return Drip(json["ms"].get<int>(), json.contains("text") ? textOf("text") : std::string());
  }
  if (kind == "delay") {
    if (!json.contains("ms") || !json["ms"].is_number_integer() || json["ms"].get<int>() < 0) {
      return fail("a delay needs \"ms\"");
    }
    std::optional<ScriptedReply> then;
    if (json.contains("then")) {
      // Recursion lets delays nest. An error in the inner reply rejects the whole script, and the
      // inner call has already stored the reason.
      then = FromJson(json["then"], error);
      if (!then) return std::nullopt;
    }
    return Delay(json["ms"].get<int>(), std::move(then));
  }
  if (kind == "status") {
    if (!json.contains("status") || !json["status"].is_number_integer()) {
      return fail("a status needs \"status\"");
    }
    int status = json["status"].get<int>();
    if (status < 100 || status > 599) return fail("status out of range");
    return Status(status, textOf(json.contains("text") ? "text" : "body"));
  }
  return fail("unknown kind \"" + kind + "\"");
}

// Calls usual() at most once, and only for a Drip without text or a chain of delays that ends in
// no reply or in such a Drip. For the other kinds the endpoint's own handler does not run, so any
// effects it has do not happen.
SimReply ScriptedReply::Resolve(const std::function<SimReply()>& usual) const {
  switch (kind) {
    case Kind::Record: return SimReply::Json(text);
    case Kind::Raw:
    case Kind::Marker:
    case Kind::Garbage: return SimReply::Text(text);
    case Kind::Empty: return SimReply::Text("");
    case Kind::Status: return SimReply::Status(status, text);
    case Kind::Drop: {
      SimReply reply;
      reply.drop = true;
      return reply;
    }
    case Kind::Drip: {
      SimReply reply = text.empty() ? usual() : SimReply::Text(text);
      reply.chunked = true;
      reply.dripMs = delayMs;
      return reply;
    }
    case Kind::Delay: {
      SimReply reply = then ? then->Resolve(usual) : usual();
      // Adds instead of assigning, so nested delays sum up: 200 ms around 300 ms adds 500 ms to
      // the innermost reply's own delay.
      reply.delayMs += delayMs;
      return reply;
    }
  }
  return usual();
}

}  // namespace operator_sim
