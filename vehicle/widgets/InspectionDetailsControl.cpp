/*
 * Shows an inspection section by section, with the list of sections read from the scene by Load.
 * Setup looks up the labels and buttons once and adapts the list to the country. Initialize then
 * copies the record, fills and hides the blocks of all sections and shows the first. Next and
 * Previous hide the current block, move _current and call SetInspection, so one listed block is
 * visible at a time. Load has to come before Setup, which edits the loaded list.
 */
#include "vehicle/widgets/InspectionDetailsControl.h"

#include <utility>

#include "core/app/Country.h"
#include "core/app/AppManager.h"
#include "core/app/Contracts.h"
#include "core/text/LocalizationManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/SceneRead.h"
#include "platform/ui/Text.h"

namespace varko {

namespace {

using Type = InspectionDetailsControl::InspectionResultType;

// One point of a section: the child of its details block and the record's result.
struct Point {
  // Passed to Find on the details block, so it may be a plain child name or a path with slashes.
  const char* child;
  // For marks, 1 shows the mark and any other value hides it; for tyres and pads it is the
  // percentage to print.
  int value;
};

// Pairs each mark in a section's block with its field in the record. The names must match the
// scene, as Fill skips a child it cannot find.
std::vector<Point> Marks(Type type, const DatabaseModel::VehicleInspection& r) {
  switch (type) {
    case Type::OriginSearch: {
      const auto& o = r.pesquisa_procedencia;
      return {{"CrlvDetail", o.crlv},         {"DutDetail", o.dut},          {"DebitsDetail", o.debitos},
              {"RestrictionsDetail", o.restricoes_adm}, {"AuctionDetail", o.leilao}, {"TheftDetail", o.furto},
              {"OriginDetail", o.pesquisa_procedencia}, {"SinisterDetail", o.sinistros}};
    }
    case Type::Identification: {
      const auto& i = r.identificacao;
      return {{"PlateDetail", i.registro_placas},     {"FrameDetail", i.numeracao_chassi},
              {"PartsDetail", i.originalidade_pecas}, {"AirbagsDetail", i.originalidade_air_bags},
              {"BeltDetail", i.originalidade_cinto_seguranca}, {"GlassDetail", i.gravacao_vidros},
              {"MotorDetail", i.numeracao_motor},     {"IdentificationDetail", i.etiquetas_identificacao}};
    }
    case Type::Structure: {
      const auto& s = r.estrutura;
      return {{"FrontPanelDetail", s.painel_dianteiro}, {"FrontStringerDetail", s.longarinas_dianteiras},
              {"ColumnADetail", s.coluna_a},            {"ColumnBDetail", s.coluna_b},
              {"ColumnCDetail", s.coluna_c},            {"WheelsBoxDetail", s.caixas_rodas},
              {"BackPanelDetail", s.painel_traseiro},   {"TrunkDetail", s.assoalho_mala}};
    }
    case Type::ObrigatoryEquipment: {
      const auto& e = r.equipamentos_obrigatorios;
      return {{"SpareTireDetail", e.pneu_estepe}, {"TireIronDetail", e.chave_roda},
              {"JackDetail", e.macaco},           {"TriangleDetail", e.triangulo}};
    }
    default:
      // Mechanics, Bodywork and Interior have no points, and Tires and BrakePads are handled by
      // Percents. Their blocks are still shown, just without marks to set.
      return {};
  }
}

// The counterpart of Marks for measured sections. A type yields entries from at most one of the
// two, so Fill can run both without checking the type.
std::vector<Point> Percents(Type type, const DatabaseModel::VehicleInspection& r) {
  if (type == Type::Tires) {
    const auto& t = r.pneus;
    return {{"LeftFrontTirePercent/Percent/Text", t.pneu_dianteiro_esquerdo},
            {"RightFrontTirePercent/Percent/Text", t.pneu_dianteiro_direito},
            {"LeftRearTirePercent/Percent/Text", t.pneu_traseiro_esquerdo},
            {"RightRearTirePercent/Percent/Text", t.pneu_traseiro_direito},
            {"StepTirePercent/Percent/Text", t.pneu_step}};
  }
  if (type == Type::BrakePads) {
    const auto& p = r.pastilhas_freio;
    return {{"FrontPadsPercent/Percent/Text", p.pastilhas_dianteiras},
            {"RearPadsPercent/Percent/Text", p.pastilhas_traseiras}};
  }
  return {};
}

}  // namespace

void InspectionDetailsControl::Load(const SceneValues& v) {
  auto it = v.find("inspectionList");
  // A missing or malformed list leaves the present sections as they are; a valid one replaces
  // them.
  if (it == v.end() || !it->is_array()) return;
  _inspectionList.clear();
  for (const auto& n : *it) {
    if (!n.is_object()) continue;
    InspectionNode node;
    // OriginSearch is the fallback handed to ReadEnum, and the names in the table must match the
    // scene's spelling.
    node.type = ReadEnum(n, "type", Type::OriginSearch,
                         {{"OriginSearch", Type::OriginSearch}, {"Identification", Type::Identification},
                          {"Structure", Type::Structure}, {"Mechanics", Type::Mechanics},
                          {"ObrigatoryEquipment", Type::ObrigatoryEquipment}, {"Bodywork", Type::Bodywork},
                          {"Interior", Type::Interior}, {"Tires", Type::Tires}, {"BrakePads", Type::BrakePads}});
    node.inspectionNameKey = ReadString(n, "inspectionNameKey");
    node.inspectionTextKey = ReadString(n, "inspectionTextKey");
    node.detailsPath = ReadString(n, "detailsContainer");
    _inspectionList.push_back(std::move(node));
  }
}

void InspectionDetailsControl::Awake() { Setup(); }

// Runs from both Awake and Initialize, so whichever comes first prepares the control.
void InspectionDetailsControl::Setup() {
  if (_setUp) return;
  // A second pass would add the button listeners again, making one press move two sections, and in
  // Peru would erase another section.
  _setUp = true;
  if (Object* o = object().Find("ControlCell/InspectionName")) _title = o->GetComponent<Text>();
  if (Object* o = object().Find("InfoText")) _text = o->GetComponent<Text>();
  if (Object* o = object().Find("ControlCell/NextButton"))
    if (auto* b = o->GetComponent<Button>()) b->onClick.AddListener([this] { Next(); });
  if (Object* o = object().Find("ControlCell/PreviousButton"))
    if (auto* b = o->GetComponent<Button>()) b->onClick.AddListener([this] { Previous(); });
  _current = 0;
  const bool peru = CurrentCountry(runtime()) == DatabaseModel::CountryCode::PE;
  // Peru's inspection has no sixth section; its block stays hidden.
  if (peru && _inspectionList.size() >= 6) {
    // The block is hidden before its node is erased, because Initialize only hides blocks still in
    // the list. With 9 sections, index 5 goes, the seventh takes its place and 8 remain.
    if (Object* details = Details(_inspectionList[5])) details->SetActive(false);
    _inspectionList.erase(_inspectionList.begin() + 5);
  }
}

// Null for a section without a path or whose path is not found; callers then skip the block but
// still show the title and text.
Object* InspectionDetailsControl::Details(const InspectionNode& node) const {
  return node.detailsPath.empty() ? nullptr : object().Find(node.detailsPath);
}

void InspectionDetailsControl::Fill(const InspectionNode& node) {
  Object* details = Details(node);
  if (!details) return;
  // Each mark is set both ways, so marks from an earlier inspection do not linger.
  for (const Point& p : Marks(node.type, vehicleInspection))
    if (Object* mark = details->Find(p.child)) mark->SetActive(p.value == 1);
  // A value of 80 is printed as "80%", with no rounding or range check.
  for (const Point& p : Percents(node.type, vehicleInspection))
    if (Object* label = details->Find(p.child))
      if (Text* text = label->GetComponent<Text>()) text->SetPlainText(std::to_string(p.value) + "%");
}

void InspectionDetailsControl::Initialize(const DatabaseModel::VehicleInspection& inspection) {
  Setup();
  // Copied before the loop, since Fill reads the member and not the argument.
  vehicleInspection = inspection;
  _current = 0;
  // Hiding all blocks also covers the one left open by a previous inspection, whatever section it
  // was on.
  for (const InspectionNode& node : _inspectionList) {
    if (Object* details = Details(node)) details->SetActive(false);
    Fill(node);
  }
  SetInspection();
}

void InspectionDetailsControl::SetInspection() {
  if (_inspectionList.empty()) return;
  const InspectionNode& node = _inspectionList[static_cast<size_t>(_current)];
  AppManager* app = AppManager::GetInstance(runtime());
  LocalizationManager* l = app ? app->GetLocalizationManager() : nullptr;
  // Without a localization manager the raw keys are shown instead of translated text.
  if (_title) _title->SetPlainText(l ? l->GetValue(node.inspectionNameKey) : node.inspectionNameKey);
  if (_text) _text->SetPlainText(l ? l->GetValue(node.inspectionTextKey) : node.inspectionTextKey);
  if (Object* details = Details(node)) details->SetActive(true);
}

void InspectionDetailsControl::Next() {
  if (_inspectionList.empty()) return;
  // The old block must be hidden before _current changes, as SetInspection only shows a block and
  // hides none.
  if (Object* details = Details(_inspectionList[static_cast<size_t>(_current)])) details->SetActive(false);
  // Wraps at the end: with 9 sections, index 8 goes to 0 and index 3 to 4.
  _current = _current >= static_cast<int>(_inspectionList.size()) - 1 ? 0 : _current + 1;
  SetInspection();
}

void InspectionDetailsControl::Previous() {
  if (_inspectionList.empty()) return;
  if (Object* details = Details(_inspectionList[static_cast<size_t>(_current)])) details->SetActive(false);
  // Wraps at the start: with 9 sections, index 0 goes to 8. The empty list was ruled out above, so
  // the result is never -1.
  _current = _current == 0 ? static_cast<int>(_inspectionList.size()) - 1 : _current - 1;
  SetInspection();
}

}  // namespace varko
