/*
 * Fills the derived picture addresses of a vehicle and builds its display and share texts. The
 * addresses start from the record's id and its picture names, so the record must be filled first.
 * The gallery is derived once, guarded by a flag, while the other addresses are rebuilt at each
 * call that finds pictures.
 */
#include "core/model/VehicleDetails.h"

#include "core/model/MediaUrl.h"

namespace DatabaseModel {

void VehicleDetails::GenerateGalleryLinks(std::string_view imageHost, int screenHeight) {
  // After one full run, a call with another host or height changes nothing. A missing list returns
  // before the flag is set, so a later call can still do the work; an empty list does set it.
  if (_generatedGalleryLinks || !galeria) return;
  const std::string folder = "veiculos/" + std::to_string(id);
  galeria_link.clear();
  galeria_link_full.clear();
  galeria_link_small.clear();
  for (const auto& entry : *galeria) {
    // A name sent as a whole address is reduced to its name: the folder is this vehicle's.
    const std::string file = PictureName(entry);
    galeria_link_full.push_back(ConvertUrl(imageHost, folder, file, screenHeight));
    galeria_link_small.push_back(ConvertUrl(imageHost, folder, file, 150, 100));
    galeria_link.push_back(ConvertUrl(imageHost, folder, file, 512));
  }
  _generatedGalleryLinks = true;
}

void VehicleDetails::Generate360Links(std::string_view imageHost, int screenHeight) {
  if (!interno_360_imagem.empty()) {
    const std::string folder = "360/" + std::to_string(id);
    interno_360_imagem_link = ConvertUrl(imageHost, folder, interno_360_imagem, screenHeight);
    interno_360_imagem_link_full = ConvertUrl(imageHost, folder, interno_360_imagem);
    has_interno_360 = true;
  } else {
    // Just the flag is reset: addresses from an earlier call stay, so the flag has to be checked
    // before they are used.
    has_interno_360 = false;
  }

  if (externo_360_imagens && !externo_360_imagens->empty() && !externo_360_pasta.empty()) {
    const auto& frames = *externo_360_imagens;
    const std::string folder = "veiculo_externo/" + std::to_string(id) + "/" + externo_360_pasta;
    // 18 frames give step 1 and 18 addresses; 19 give step 2 and the indexes 0, 2, ... 18, which
    // is 10 addresses.
    const std::size_t step = frames.size() <= MAX_FULL_360_FRAMES ? 1 : 2;
    externo_360_imagens_link.clear();
    externo_360_imagens_link_full.clear();
    for (std::size_t i = 0; i < frames.size(); i += step) {
      externo_360_imagens_link.push_back(ConvertUrl(imageHost, folder, frames[i], 512));
      externo_360_imagens_link_full.push_back(ConvertUrl(imageHost, folder, frames[i], screenHeight));
    }
    has_externo_360 = true;
  } else {
    has_externo_360 = false;
  }
  has_aberto_360 = false;
}

void VehicleDetails::GenerateThumbChat(std::string_view imageHost) {
  if (!galeria || galeria->empty()) return;
  thumb_chat = ConvertUrl(imageHost, "veiculos/" + std::to_string(id), PictureName(galeria->front()), 128, 64);
}

VehicleDetails::ShareContent VehicleDetails::Share() const {
  return {"Veja esta oferta no aplicativo da Varko: " + ExhibitionName(), "Olha só esse carro " + deeplink};
}

std::string VehicleDetails::TrueVersion() const {
  // An empty versao leaves nothing either, so it also yields nome_versao.
  return RemoveAll(versao, OTHER_VERSION).empty() ? nome_versao : versao;
}

std::string VehicleDetails::ExhibitionName() const {
  return marca + " " + RemoveAll(modelo, OTHER_MODEL) + " " + TrueVersion();
}

}  // namespace DatabaseModel
