/*
 * Fills a collapsible cell with one text row per named item. FindParts locates the container and
 * buttons once and starts collapsed; Expand then switches the container and the two buttons
 * together. Initialize adds rows without removing earlier ones, so Clear must come before
 * refilling.
 */
#include "vehicle/widgets/VehicleItemCell.h"

#include <string>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace varko {

void VehicleItemCell::Awake() { FindParts(); }

void VehicleItemCell::FindParts() {
  // Both Awake and the public calls come here; the flag keeps the listeners from being added
  // twice.
  if (_found) return;
  _found = true;
  _container = object().Find("Container");
  // The buttons sit in the cell's header row, or right under the cell.
  auto part = [this](const char* name) {
    Object* o = object().Find(std::string("Header/") + name);
    return o ? o : object().Find(name);
  };
  _buttonUp = part("ButtonUp");
  _buttonDown = part("ButtonDown");
  if (Button* up = _buttonUp ? _buttonUp->GetComponent<Button>() : nullptr) up->onClick.AddListener([this] { Expand(false); });
  if (Button* down = _buttonDown ? _buttonDown->GetComponent<Button>() : nullptr)
    down->onClick.AddListener([this] { Expand(true); });
  Expand(false);
}

void VehicleItemCell::Expand(bool expand) {
  if (_container) _container->SetActive(expand);
  if (_buttonUp) _buttonUp->SetActive(expand);
  if (_buttonDown) _buttonDown->SetActive(!expand);
}

bool VehicleItemCell::expanded() const { return _container && _container->activeSelf(); }

void VehicleItemCell::Initialize(const DatabaseModel::ObjectList& objects) {
  FindParts();
  object().SetActive(true);
  objectList = objects;
  if (!_container) return;
  for (size_t i = 0; i < objectList.values.size(); ++i) {
    const std::string& name = objectList.values[i].nome;
    // Skipped names leave gaps in the numbering: if only the second of three is empty, the rows
    // end in 0 and 2.
    if (name.empty()) continue;
    Object* row = runtime().InstantiateTemplate(ROW_TEMPLATE, _container);
    if (!row) continue;
    row->SetName(std::string(ROW_NAME) + std::to_string(i));
    if (Object* label = row->Find("Text"))
      if (Text* text = label->GetComponent<Text>()) text->SetPlainText(name);
  }
}

void VehicleItemCell::Clear() {
  FindParts();
  if (_container) {
    // The pointers are collected first because detaching a row changes the child list being
    // walked.
    std::vector<Object*> rows;
    for (const auto& child : _container->children()) rows.push_back(child.get());
    for (Object* row : rows) {
      row->SetActive(false);
      // Detached before Destroy, so the container is already empty when Clear returns.
      row->SetParent(nullptr);
      runtime().Destroy(row);
    }
  }
  objectList = {};
  Expand(false);
}

}  // namespace varko
