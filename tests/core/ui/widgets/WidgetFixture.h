#pragma once

#include "core/ui/widgets/WidgetComponents.h"
#include "platform/ui/InputField.h"
#include "tests/platform/ui/UiTestFixture.h"

namespace varko::testing {

// The UI fixture with the application's widgets and style sheet installed.
class WidgetFixture : public UiFixture {
 protected:
  WidgetFixture() { InstallWidgets(rt); }

  // A focused text input carrying the given extra components.
  InputField* Field(const std::string& components = "") {
    std::string d = R"({"name":"Field","rect":{"sizeDelta":[300,48]},"components":[{"type":"Image"},{"type":"InputField"})" +
                    std::string(components.empty() ? "" : ",") + components + "]}";
    Object* o = Build(d);
    auto* f = o->GetComponent<InputField>();
    Tap(o);
    return f;
  }
  // Types one character per frame, as a person does.
  void TypeEach(const std::string& chars) {
    for (char c : chars) Type(std::string(1, c));
  }
};

}  // namespace varko::testing
