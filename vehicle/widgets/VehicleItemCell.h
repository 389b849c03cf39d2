#pragma once

#include "core/model/ObjectList.h"
#include "platform/runtime/Component.h"

namespace varko {

class Button;

// A collapsible list of item names (the vehicle's security, comfort or technology items). A
// filled cell starts collapsed; its expand button shows the rows, its collapse button hides them.
class VehicleItemCell : public Component {
 public:
  static constexpr const char* ROW_TEMPLATE = "UI/VehicleItemText";
  static constexpr const char* ROW_NAME = "VehicleItemText";

  // Shows the cell with a row for every element with a name; a row is named after the
  // element's index in the list.
  void Initialize(const DatabaseModel::ObjectList& objects);
  // Removes every row at once (a following Initialize starts from an empty container) and
  // collapses the cell.
  void Clear();
  // Whether the rows are shown.
  bool expanded() const;

  DatabaseModel::ObjectList objectList;

 protected:
  void Awake() override;

 private:
  void FindParts();
  void Expand(bool expand);

  bool _found = false;
  Object* _container = nullptr;
  Object* _buttonUp = nullptr;
  Object* _buttonDown = nullptr;
};

}  // namespace varko
