#pragma once

#include "tools/operator-sim/SimTypes.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace operator_sim {

// One scripted answer for the next request of an endpoint.
struct ScriptedReply {
  enum class Kind { Record, Raw, Marker, Empty, Garbage, Delay, Drop, Status, Drip };

  Kind kind = Kind::Empty;
  int status = 200;
  std::string text;
  int delayMs = 0;
  // What a delay answers with afterwards; none means the endpoint's usual answer.
  std::shared_ptr<ScriptedReply> then;

  static ScriptedReply Record(const nlohmann::ordered_json& record);
  static ScriptedReply Raw(std::string text);
  static ScriptedReply Marker(std::string word);
  static ScriptedReply Empty();
  static ScriptedReply Garbage();
  static ScriptedReply Delay(int milliseconds, std::optional<ScriptedReply> then = std::nullopt);
  static ScriptedReply Drop();
  static ScriptedReply Status(int status, std::string body);
  // The endpoint's usual answer (or `text` when given) sent without a length, in pieces: one byte
  // every intervalMs milliseconds, or as fast as it goes for 0.
  static ScriptedReply Drip(int intervalMs, std::string text = {});

  // Reads the control API's form: {"kind": "record"|"raw"|"marker"|"empty"|"garbage"|"delay"|
  // "drop"|"status"|"drip", "body": <json>, "text": "...", "ms": n, "status": n, "then": {...}}.
  static std::optional<ScriptedReply> FromJson(const nlohmann::json& json, std::string* error);

  // The reply to send; usual() gives the endpoint's own answer when one is needed.
  SimReply Resolve(const std::function<SimReply()>& usual) const;
};

// Bytes that are neither JSON nor text, as a broken proxy might answer.
extern const char* const GARBAGE_BODY;

}  // namespace operator_sim
