#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/ServerEnums.h"
#include "core/net/Reply.h"
#include "core/ui/ControllerBase.h"
#include "core/ui/ViewBase.h"
#include "platform/runtime/Task.h"

namespace varko {

class Button;
class PdfViewer;
class Text;
class TermsConditionsView;

// Asks the server where the current terms document is, in the language of the country in use.
class TermsConditionsController : public Controller<TermsConditionsView> {
 public:
  static constexpr const char* kTypeName = "TermsConditionsController";
  static constexpr const char* ENDPOINT = "App/getCurrentTerms";

  // Posts the request; `done` receives the reply while this controller's screen is open.
  void GetCurrentTerms(OnReply done);

  // The form field "language": "es_pe" for Peru, "pt_br" for every other country.
  static std::string_view TermsLanguage(DatabaseModel::CountryCode country);
  // The document's address in a reply: a JSON string (escaped slashes read as slashes); a reply
  // that is not one has its double quotes and backslashes removed. Nothing for a failure, an
  // empty reply or "false".
  static std::optional<std::string> TermsAddress(const Reply& reply);
};

}  // namespace varko
