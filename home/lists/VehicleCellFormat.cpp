#include "home/lists/VehicleCellFormat.h"

#include "core/text/LocalizationManager.h"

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
  // Past a billion kilometres the number is not a mileage: nothing is shown.
  if (quilometragem.empty() || quilometragem.size() > MAX_MILEAGE_DIGITS) return "";
  std::string text = quilometragem;
  if (text.size() > 3) text.insert(text.size() - 3, ".");
  return text + " KM";
}

std::string VehicleCellFormat::PriceText(const LocalizationManager* translations, int price) {
  // A price that is absent or was out of range reads as 0: nothing is shown rather than "R$ 0".
  if (price <= 0) return "";
  return translations ? translations->FixCountryCurrency(static_cast<std::int64_t>(price), false) : std::to_string(price);
}

bool VehicleCellFormat::BelowTablePrice(const DatabaseModel::VehicleCellDetails& d) {
  return d.valor_fipe > 0 && d.valor < d.valor_fipe;
}

}  // namespace varko
