#pragma once

#include <any>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"

namespace varko {

class Database;
class InterfaceManager;

namespace MVCUtils {
struct Controller {
  static inline const std::string SUCCESS = "success";
  static inline const std::string ERROR = "error";
};
}  // namespace MVCUtils

// Base of every controller: answers its view by the messages "ControllerSuccess" and
// "ControllerError" on the same object.
class ControllerBase : public Component {
 public:
  virtual std::string ValidationFeedback(const std::vector<std::string>& /*values*/) {
    return MVCUtils::Controller::SUCCESS;
  }

  Database* database();
  InterfaceManager* interfaceManager();

  template <class T>
  T* GetView() const { return GetComponent<T>(); }

  void Success() { object().SendMessage("ControllerSuccess"); }
  void Success(const std::any& value) { object().SendMessageValue("ControllerSuccess", value); }
  // A type of 0 or more travels with the message as the pair {message, type}.
  void Error(const std::string& message, int type = -1);

 private:
  Database* _database = nullptr;
  InterfaceManager* _interfacaManager = nullptr;
};

}  // namespace varko
