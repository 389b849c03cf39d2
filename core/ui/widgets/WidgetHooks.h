#pragma once

#include <functional>
#include <string>

namespace varko {

class Runtime;

// What the widgets need from the application, set once at start-up; a runtime service.
struct WidgetHooks {
  // Replaces "R$" in a formatted price with the label of the country in use.
  std::function<std::string(const std::string&)> fixCountryCurrency;
  // The culture of numbers shown to the user.
  std::string locale = "pt-BR";

  // The runtime's hooks, made with the defaults on first use.
  static WidgetHooks& Of(Runtime& runtime);
};

}  // namespace varko
