#include "home/lists/VehicleCellFormat.h"

namespace varko {

std::string VehicleCellFormat::ModelText(const DatabaseModel::VehicleCellDetails& d) {
  return d.nome_modelo + " " + (d.versao_id == 1 ? d.nome_versao : d.versao);
}

std::string VehicleCellFormat::ExtraText(const DatabaseModel::VehicleCellDetails& d) {
  std::string text;
  if (!d.motor.empty()) text = d.motor + " - ";
  text += std::to_string(d.ano_fabricacao) + "/" + std::to_string(d.ano_modelo);
  if (!d.cambio.empty()) text += "  -  " + d.cambio;
  return text;
}

std::string VehicleCellFormat::MileageText(const std::string& quilometragem) {
  if (quilometragem.empty()) return "";
  std::string text = quilometragem;
  if (text.size() > 3) text.insert(text.size() - 3, ".");
  return text + " KM";
}

bool VehicleCellFormat::BelowTablePrice(const DatabaseModel::VehicleCellDetails& d) {
  return d.valor_fipe > 0 && d.valor < d.valor_fipe;
}

}  // namespace varko
