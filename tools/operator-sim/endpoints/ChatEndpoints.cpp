/*
 * Serves direct chats between an interested user and a vehicle's unit, all held in one SimState
 * section. GetChat opens a conversation or finds the existing one, and messages then enter through
 * AddToStore, whether they come from the app, the control API or an in-process call. Readers get a
 * Summary, whose unread count depends on which side is asking. MarkRead flips the same was_read
 * flags that Summary counts, so the unread total falls once messages are marked.
 */
#include "tools/operator-sim/ControlApi.h"
#include "tools/operator-sim/SampleData.h"
#include "tools/operator-sim/endpoints/Endpoints.h"

#include <chrono>
#include <ctime>

namespace operator_sim {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* SECTION = "chat";
// The message_type values also name the two sides: 1 is written by the interested user, 2 by the
// unit. A reader's unread messages are those whose type differs from the reader's own.
constexpr int QUESTION = 1;
constexpr int ANSWER = 2;

std::string NowText() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  // The time is UTC, whatever the time zone of the machine.
  gmtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
  return text;
}

// The conversation store: {"next_chat", "next_message", "chats": [chat with "messages"]}.
Json& Store(Json& section) {
  // Only a null section is filled in, so existing chats are kept. The handlers go through here
  // before touching "chats" or the counters, which would otherwise be missing on first use.
  if (section.is_null()) section = Json{{"next_chat", 1}, {"next_message", 1}, {"chats", Json::array()}};
  return section;
}

// The pointer leads into the stored array, so changes through it are kept. It is valid only inside
// the callback and until a chat is added, as growing the array can move its elements.
Json* FindChat(Json& store, int id) {
  for (Json& chat : store["chats"]) {
    if (chat.value("id", 0) == id) return &chat;
  }
  return nullptr;
}

// A chat as the app reads it: without its messages, with the last one and the count of messages
// of the other side that the reader has not read.
Json Summary(const Json& chat, int readerType) {
  // Works on a copy, so dropping "messages" here leaves the stored conversation whole.
  Json out = chat;
  out.erase("messages");
  int unread = 0;
  // Stands in for the last message of an empty chat, giving the reader the same fields either way;
  // id 0 is never a real message, since ids start at 1.
  Json last = Json{{"id", 0}, {"chat_id", chat["id"]}, {"message_type", 0}, {"message", ""},
                   {"was_read", false}, {"send_date", ""}, {"read_date", ""}};
  for (const Json& m : chat["messages"]) {
    // With an unread message of type 1 and two unread of type 2, reader 1 gets a count of 2 and
    // reader 2 a count of 1.
    if (m["message_type"] != readerType && !m["was_read"].get<bool>()) ++unread;
    last = m;
  }
  out["unread_messages"] = unread;
  out["last_message"] = last;
  return out;
}

const Json* FindUser(const SampleData& data, int id) {
  for (const Json& user : data.Users()) {
    if (user.value("id", 0) == id) return &user;
  }
  return nullptr;
}

// A positive "unidade_id" means the request comes from the unit's side; a missing, malformed or
// zero one means the user's.
int ReaderType(const SimRequest& request) { return IntField(request, "unidade_id").value_or(0) > 0 ? ANSWER : QUESTION; }

// Finds or creates: one user and one vehicle share a single chat, so asking again returns the same
// id. Nothing is stored when the user or the vehicle is not valid.
SimReply GetChat(const ApiCall& call) {
  auto user = RequestUser(call.request);
  auto vehicleId = IntField(call.request, "vehicle_id");
  const SampleVehicle* vehicle = vehicleId ? call.data.FindVehicle(*vehicleId) : nullptr;
  if (!user || !vehicle) return SimReply::Json(SuccessFeedback(false, "invalid-chat").dump());
  return call.state.WithSection(SECTION, [&](Json& section) {
    Json& store = Store(section);
    for (const Json& chat : store["chats"]) {
      if (chat["user_id"] == *user && chat["vehicle_id"] == *vehicleId) return SimReply::Json(Summary(chat, QUESTION).dump());
    }
    const Json* owner = FindUser(call.data, *user);
    const Json& d = vehicle->details;
    // The thumbnail is the vehicle's first gallery picture, which the app turns into an address.
    std::string thumb = d.value("thumb_chat", std::string());
    // The gallery is used only when "thumb_chat" is absent or empty, and each check guards the
    // next: indexing the first element needs a non-empty array, and reading it as text needs a
    // string. Otherwise the thumbnail stays empty.
    if (thumb.empty() && d.contains("galeria") && d["galeria"].is_array() && !d["galeria"].empty() &&
        d["galeria"][0].is_string())
      thumb = d["galeria"][0].get<std::string>();
    // Price, names, phone and thumbnail are copied in when the chat is created; later calls return
    // these stored values and don't look them up again.
    Json chat{{"id", store["next_chat"].get<int>()},
              {"vehicle_id", *vehicleId},
              {"user_id", *user},
              {"unidade_id", d.value("unidade_id", 0)},
              {"vehicle_user_id", d.value("app_user_id", 0)},
              {"vehicle_price", vehicle->Price()},
              {"vehicle_name", d.value("nome", std::string())},
              {"user_name", owner ? owner->value("name", std::string()) : std::string()},
              {"user_phone", owner ? owner->value("phone", std::string()) : std::string()},
              {"thumb", thumb},
              {"messages", Json::array()}};
    store["next_chat"] = store["next_chat"].get<int>() + 1;
    store["chats"].push_back(chat);
    return SimReply::Json(Summary(chat, QUESTION).dump());
  });
}

SimReply GetChatWithId(const ApiCall& call) {
  auto id = IntField(call.request, "chat_id");
  const int unit = IntField(call.request, "unidade_id").value_or(0);
  return call.state.WithSection(SECTION, [&](Json& section) {
    Json* chat = id ? FindChat(Store(section), *id) : nullptr;
    // A unit may only open its own chats, and a chat of another unit gets the same answer as an
    // unknown id. Without a positive unit, the id alone decides.
    if (!chat || (unit > 0 && (*chat)["unidade_id"] != unit)) return SimReply::Text("invalid-chat");
    return SimReply::Json(Summary(*chat, ReaderType(call.request)).dump());
  });
}

// The chats of a unit (staff) or of an interested user.
Json UserChats(const ApiCall& call, Json& store) {
  const int unit = IntField(call.request, "unidade_id").value_or(0);
  // Falls back to 0, which matches no chat because GetChat stores positive user ids only; a call
  // without user or unit thus gets an empty list.
  const int user = RequestUser(call.request).value_or(0);
  Json chats = Json::array();
  for (const Json& chat : store["chats"]) {
    // The unit takes precedence: when it is given, "user_id" plays no part in the choice.
    if (unit > 0 ? chat["unidade_id"] == unit : chat["user_id"] == user) chats.push_back(Summary(chat, ReaderType(call.request)));
  }
  return chats;
}

SimReply GetUserChats(const ApiCall& call) {
  return call.state.WithSection(SECTION, [&](Json& section) {
    return SimReply::Json(Json{{"chats", UserChats(call, Store(section))}}.dump());
  });
}

SimReply GetUserUnreadMessages(const ApiCall& call) {
  return call.state.WithSection(SECTION, [&](Json& section) {
    int total = 0;
    // Adds up the per-chat counts of Summary, so chats with 2, 0 and 3 unread messages answer "5"
    // as plain text.
    for (const Json& chat : UserChats(call, Store(section))) total += chat["unread_messages"].get<int>();
    return SimReply::Text(std::to_string(total));
  });
}

SimReply GetChatMessages(const ApiCall& call) {
  auto id = IntField(call.request, "chat_id");
  return call.state.WithSection(SECTION, [&](Json& section) {
    Json* chat = id ? FindChat(Store(section), *id) : nullptr;
    // An unknown or missing chat id gives an empty list, not an error. Reading the messages
    // doesn't mark them read; that takes a call to SetMessageRead.
    return SimReply::Json(Json{{"messages", chat ? (*chat)["messages"] : Json::array()}}.dump());
  });
}

// Marks read the messages of the other side than the reader's type; answers how many changed.
int MarkRead(Json& chat, int readerType) {
  int changed = 0;
  for (Json& m : chat["messages"]) {
    // Skipping messages already read keeps their first read_date, and makes a second call return
    // 0.
    if (m["message_type"] != readerType && !m["was_read"].get<bool>()) {
      m["was_read"] = true;
      m["read_date"] = NowText();
      ++changed;
    }
  }
  return changed;
}

SimReply SetMessageRead(const ApiCall& call) {
  auto id = IntField(call.request, "chat_id");
  // Here "message_type" is the type of the reader, not of the messages to mark: with 1, the unit's
  // answers become read.
  const int type = IntField(call.request, "message_type").value_or(QUESTION);
  return call.state.WithSection(SECTION, [&](Json& section) {
    Json* chat = id ? FindChat(Store(section), *id) : nullptr;
    return SimReply::Text(std::to_string(chat ? MarkRead(*chat, type) : 0));
  });
}

std::optional<Json> AddToStore(Json& store, int chatId, int type, const std::string& text,
                               const std::string& sendDate = {}) {
  // The chat is looked up before an id is taken, so a failed call uses up no number. Message ids
  // come from one counter shared by all chats, so they are unique across the whole store.
  Json* chat = FindChat(store, chatId);
  if (!chat) return std::nullopt;
  Json message{{"id", store["next_message"].get<int>()}, {"chat_id", chatId}, {"message_type", type},
               {"message", text}, {"was_read", false}, {"send_date", sendDate.empty() ? NowText() : sendDate},
               {"read_date", ""}};
  store["next_message"] = store["next_message"].get<int>() + 1;
  (*chat)["messages"].push_back(message);
  return message;
}

SimReply SendMessage(const ApiCall& call) {
  auto id = IntField(call.request, "chat_id");
  auto type = IntField(call.request, "message_type");
  auto text = call.request.Field("message");
  // Unlike the control action, this call has no default side: a missing type, or one other than 1
  // or 2, is refused before the store is touched.
  if (!id || !type || !text || (*type != QUESTION && *type != ANSWER)) return SimReply::Text("request-error");
  return call.state.WithSection(SECTION, [&](Json& section) {
    auto message = AddToStore(Store(section), *id, *type, *text);
    return message ? SimReply::Json(message->dump()) : SimReply::Text("request-error");
  });
}

}  // namespace

std::optional<nlohmann::ordered_json> AddChatMessage(SimState& state, int chatId, const std::string& text, int type) {
  return state.WithSection(SECTION, [&](Json& section) { return AddToStore(Store(section), chatId, type, text); });
}

nlohmann::ordered_json ChatMessages(SimState& state, int chatId) {
  return state.WithSection(SECTION, [&](Json& section) {
    Json* chat = FindChat(Store(section), chatId);
    return chat ? (*chat)["messages"] : Json::array();
  });
}

// The actions hold `state` by reference, so it must outlive `control`.
void AddChatControls(ControlApi& control, SimState& state) {
  control.AddAction("POST", "chat/answer", [&state](const SimRequest& r) {
    // With exceptions switched off, a body that isn't JSON parses to a discarded value, which
    // fails the object check below and is answered with 400.
    Json body = Json::parse(r.body, nullptr, false);
    if (!body.is_object() || !body.contains("chat_id") || !body["chat_id"].is_number_integer() ||
        !body.contains("message") || !body["message"].is_string()) {
      return SimReply::Status(400, "expected {\"chat_id\": n, \"message\": \"...\"}");
    }
    const int type = body.value("message_type", ANSWER);
    // A send_date that is absent or not a string becomes empty text, which makes AddToStore use
    // the current time.
    const std::string sendDate = body.contains("send_date") && body["send_date"].is_string() ? body["send_date"].get<std::string>() : "";
    return state.WithSection(SECTION, [&](Json& section) {
      auto message =
          AddToStore(Store(section), body["chat_id"].get<int>(), type, body["message"].get<std::string>(), sendDate);
      return message ? SimReply::Json(message->dump()) : SimReply::Status(404, "no such chat");
    });
  });
  control.AddAction("GET", "chat/messages", [&state](const SimRequest& r) {
    return state.WithSection(SECTION, [&](Json& section) {
      Json& store = Store(section);
      // A chat_id that isn't an integer counts as absent, so the reply is then the full list of
      // chats, with their messages included.
      if (auto id = IntField(r, "chat_id")) {
        Json* chat = FindChat(store, *id);
        return chat ? SimReply::Json((*chat)["messages"].dump()) : SimReply::Status(404, "no such chat");
      }
      return SimReply::Json(store["chats"].dump());
    });
  });
}

void RegisterChatEndpoints(EndpointRegistry& registry) {
  registry.Add("DirectChat/getChat", GetChat);
  registry.Add("DirectChat/getChatWithId", GetChatWithId);
  registry.Add("DirectChat/getUserChats", GetUserChats);
  registry.Add("DirectChat/getUserUnreadMessages", GetUserUnreadMessages);
  registry.Add("DirectChat/getChatMessages", GetChatMessages);
  registry.Add("DirectChat/setMessageRead", SetMessageRead);
  registry.Add("DirectChat/sendMessage", SendMessage);
}

}  // namespace operator_sim
