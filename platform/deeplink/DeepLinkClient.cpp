/*
 * Turns an incoming address into a link id, asks the link service about that id and passes the
 * reply to a handler. Open checks the address with LinkIdOf; until Start has given a handler the
 * id is held, and Start then resolves it. Resolve sends the request, and Hand reports an error
 * text, a null content or a filled one. A shared flag ties pending replies to the client's
 * lifetime.
 */
#include "platform/deeplink/DeepLinkClient.h"

#include "platform/net/UrlEscape.h"
#include "platform/runtime/BoundedJson.h"
#include "platform/runtime/Log.h"

namespace platform::deeplink {

using varko::Log;

namespace {

bool IdChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// For "ab1/?x=2" the query goes first, then one trailing "/", leaving "ab1". The characters
// accepted here need no escaping when Resolve puts the id into a URL.
std::optional<std::string> ValidId(std::string_view id) {
  if (size_t end = id.find_first_of("?#"); end != std::string_view::npos) id = id.substr(0, end);
  if (!id.empty() && id.back() == '/') id.remove_suffix(1);
  if (id.empty() || id.size() > 64) return std::nullopt;
  for (char c : id)
    if (!IdChar(c)) return std::nullopt;
  return std::string(id);
}

// "https://host:port/" -> "host:port", lower case.
std::string Authority(std::string_view url) {
  if (size_t scheme = url.find("://"); scheme != std::string_view::npos) url = url.substr(scheme + 3);
  url = url.substr(0, url.find('/'));
  std::string out(url);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::optional<std::string> LinkIdOf(std::string_view address, const DeepLinkSettings& settings) {
  const std::string own = settings.scheme + "://link/";
  if (!settings.scheme.empty() && address.size() > own.size() && address.substr(0, own.size()) == own)
    return ValidId(address.substr(own.size()));
  constexpr std::string_view https = "https://";
  if (address.substr(0, https.size()) != https || settings.serviceUrl.empty()) return std::nullopt;
  const std::string authority = Authority(address);
  if (authority.empty() || authority != Authority(settings.serviceUrl)) return std::nullopt;
  // Lower-casing keeps the length, so the size of the authority also marks where the path starts
  // in the original address.
  std::string_view path = address.substr(https.size() + authority.size());
  constexpr std::string_view prefix = "/l/";
  if (path.substr(0, prefix.size()) != prefix) return std::nullopt;
  return ValidId(path.substr(prefix.size()));
}

DeepLinkClient::DeepLinkClient(DeepLinkSettings settings, platform::net::HttpClient& http)
    : _settings(std::move(settings)), _http(http) {
  // Resolve appends "v1/links/" directly, so a base that is set must end in "/".
  if (!_settings.serviceUrl.empty() && _settings.serviceUrl.back() != '/') _settings.serviceUrl.push_back('/');
}

DeepLinkClient::~DeepLinkClient() { *_alive = false; }

void DeepLinkClient::Start(LinkHandler handler) {
  _handler = std::move(handler);
  if (_waiting) {
    // The id is taken out before resolving, so a second Start does not resolve it again.
    std::string id = std::move(*_waiting);
    _waiting.reset();
    Resolve(id);
  }
}

void DeepLinkClient::Open(const std::string& address) {
  auto id = LinkIdOf(address, _settings);
  if (!id) {
    Log::Warning("deep link: an address that is no link of this application was ignored");
    return;
  }
  if (!_handler) {
    // Only the latest id is kept: a second link opened before Start replaces the first.
    _waiting = *id;
    return;
  }
  Resolve(*id);
}

void DeepLinkClient::Hand(const LinkContent* content, const LinkProperties& properties, const std::string& error) {
  if (_handler) _handler(content, properties, error);
}

void DeepLinkClient::Resolve(const std::string& id) {
  platform::net::HttpRequest request;
  request.method = platform::net::HttpMethod::Get;
  request.url = _settings.serviceUrl + "v1/links/" + id;
  request.timeoutSeconds = 15;
  request.maxBodyBytes = 64 * 1024;
  std::weak_ptr<bool> alive = _alive;
  _http.Send(std::move(request), [this, alive](platform::net::HttpResponse response) {
    // A reply may come after the client is gone, so this test must precede any use of its members.
    if (auto a = alive.lock(); !a || !*a) return;
    LinkProperties properties;
    if (!response.ok) return Hand(nullptr, properties, "link service: " + response.error);
    const auto parsed = varko::ParseBoundedJson(response.body);
    if (!parsed.is_object()) return Hand(nullptr, properties, "link service: unreadable reply");
    if (auto channel = parsed.find("channel"); channel != parsed.end() && channel->is_string())
      properties.channel = *channel;
    auto content = parsed.find("content");
    // An object reply without content is not an error: the handler gets null content, an empty
    // error text and the channel if one was found.
    if (content == parsed.end() || !content->is_object()) return Hand(nullptr, properties, "");
    LinkContent link;
    if (auto metadata = content->find("metadata"); metadata != content->end() && metadata->is_object()) {
      // Created even when no entry turns out to be a string, so empty metadata stays distinct from
      // absent metadata.
      link.metadata.emplace();
      for (const auto& [key, value] : metadata->items())
        if (value.is_string()) (*link.metadata)[key] = value.get<std::string>();
    }
    Hand(&link, properties, "");
  });
}

}  // namespace platform::deeplink
