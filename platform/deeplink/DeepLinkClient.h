#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/HttpClient.h"

namespace platform::deeplink {

// What the link service tells of an opened link.
struct LinkContent {
  // The link's custom text pairs; absent when the link carries none.
  std::optional<std::map<std::string, std::string>> metadata;
};
struct LinkProperties {
  std::string channel;
};
// content is null when the service gave no content object; error is empty on success.
using LinkHandler = std::function<void(const LinkContent* content, const LinkProperties& properties,
                                       const std::string& error)>;

struct DeepLinkSettings {
  // The link service ("https://links.localhost:PORT/"); links are resolved by their id there.
  std::string serviceUrl;
  // The application's own scheme: "varko://link/<id>" opens link <id>.
  std::string scheme = "varko";
};

// The link's id in an address of the application ("<scheme>://link/<id>", or the service's own
// "https://<service host>/l/<id>"); nothing for any other address or an id that is not 1 to 64
// letters, digits, '-' or '_'.
std::optional<std::string> LinkIdOf(std::string_view address, const DeepLinkSettings& settings);

// The deep-link client: resolves an opened link's id to its channel and metadata through the link
// service and hands them to the handler, on the main thread. Links opened before Start wait; of
// several, the last one is handed over.
class DeepLinkClient {
 public:
  DeepLinkClient(DeepLinkSettings settings, platform::net::HttpClient& http);
  ~DeepLinkClient();

  void Start(LinkHandler handler);
  bool started() const { return static_cast<bool>(_handler); }
  // An address handed to the application (the command line, the link socket).
  void Open(const std::string& address);

 private:
  void Resolve(const std::string& id);
  void Hand(const LinkContent* content, const LinkProperties& properties, const std::string& error);

  DeepLinkSettings _settings;
  platform::net::HttpClient& _http;
  LinkHandler _handler;
  std::optional<std::string> _waiting;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace platform::deeplink
