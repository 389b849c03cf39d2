#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Component.h"

namespace varko {

class AppManager;
class Database;
class InterfaceManager;

namespace MVCUtils {
struct Controller {
  static inline const std::string SUCCESS = "success";
  static inline const std::string ERROR = "error";
};
}  // namespace MVCUtils

// Base of every screen's controller: the screen's work with the server, the managers and the
// other areas' contracts. It reaches them through the application object of its runtime.
class ControllerBase : public Component {
 public:
  virtual std::string ValidationFeedback(const std::vector<std::string>& /*values*/) {
    return MVCUtils::Controller::SUCCESS;
  }

  AppManager* app() const;
  Database* database();
  InterfaceManager* interfaceManager();

 private:
  Database* _database = nullptr;
  InterfaceManager* _interfaceManager = nullptr;
};

// A controller that answers one view type, the view on the same object. A result that arrives
// after the screen's object is gone finds no view (view() is null) and is dropped.
template <class ViewT>
class Controller : public ControllerBase {
 public:
  ViewT* view() const { return GetComponent<ViewT>(); }
};

}  // namespace varko
