#pragma once

#include <string>
#include <vector>

#include "core/model/ServerEnums.h"
#include "core/model/VehicleInspection.h"
#include "platform/runtime/Component.h"

namespace varko {

class Text;

// The operator's inspection of a vehicle, one section at a time: the section's title and text,
// its details block (marks for passed points, percentages for tyres and pads), and previous and
// next buttons that cycle through the sections. The sections, their order, keys and blocks are
// set on the scene ("inspectionList"); in Peru the sixth section is left out.
class InspectionDetailsControl : public Component {
 public:
  enum class InspectionResultType {
    OriginSearch = 0,
    Identification = 1,
    Structure = 2,
    Mechanics = 3,
    ObrigatoryEquipment = 4,
    Bodywork = 5,
    Interior = 6,
    Tires = 7,
    BrakePads = 8,
  };
  struct InspectionNode {
    InspectionResultType type = InspectionResultType::OriginSearch;
    std::string inspectionNameKey;
    std::string inspectionTextKey;
    // Path of the section's details block under this component's object.
    std::string detailsPath;
  };

  void Load(const SceneValues& values) override;

  // Shows an inspection from its first section, every other section's block hidden.
  void Initialize(const DatabaseModel::VehicleInspection& inspection);
  // Shows the current section.
  void SetInspection();
  void Next();
  void Previous();

  int currentIndex() const { return _current; }
  const std::vector<InspectionNode>& inspectionList() const { return _inspectionList; }
  DatabaseModel::VehicleInspection vehicleInspection;

 protected:
  void Awake() override;

 private:
  void Setup();
  Object* Details(const InspectionNode& node) const;
  void Fill(const InspectionNode& node);

  std::vector<InspectionNode> _inspectionList;
  int _current = 0;
  bool _setUp = false;
  Text* _title = nullptr;
  Text* _text = nullptr;
};

}  // namespace varko
