#pragma once

#include <string>

namespace varko {

class AppManager;

// The outward contact addresses of the user's country. Every value is a translation looked up by
// the account manager's country, so each office has its own whatever language the app shows.
class ContactLinks {
 public:
  // The messaging app's click-to-chat address: the configured base, the country's number, and
  // the prepared question (the signed-in text with the user's name, else the visitor text),
  // escaped for a URL.
  static std::string ChatAddress(AppManager& app);
  // The question a chat starts with.
  static std::string DoubtMessage(AppManager& app);
  static std::string PhoneAddress(AppManager& app);
  static std::string MailAddress(AppManager& app);
  // The country's map link, unchanged (the outward-link gate opens it only when it is allowed).
  static std::string MapsAddress(AppManager& app);
};

}  // namespace varko
