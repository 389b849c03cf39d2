#pragma once

#include <string>
#include <vector>

#include "core/model/VehicleFlaw.h"
#include "vehicle/viewers/MediaSetControl.h"

namespace varko {

class Text;

// The flaw section of the vehicle page: one marker per flaw over the vehicle drawing, at the
// place it was marked; a tap opens the flaw's photo and description in the shared image view,
// and from there full screen, both paging through the flaws. A flaw without a photo keeps its
// marker but opens nothing; a position off the drawing is held at the drawing's edge.
class VehicleFlawsControl : public MediaSetControl {
 public:
  void Initialize(const std::vector<DatabaseModel::VehicleFlaw>& flawsList, int vehicle_id);
  void InitializeWithoutFlaws();
  void Clear();
  void DestroyFlawTextures(bool fullscreenIncluded);
  void ChangeInfoText(const std::string& txt);

  bool flawsLoaded = false;
  bool fullscreenFlawsLoaded = false;
  bool loadingFullscreenFlaws = false;

  int currentFlaw() const { return current; }
  int flawCount() const { return Count(); }
  const std::vector<DatabaseModel::VehicleFlaw>& flaws() const { return _flaws; }
  const std::vector<TextureHandle>& flawTextures() const { return _textures; }
  const std::vector<TextureHandle>& flawTexturesFull() const { return _texturesFull; }
  Object* flawsContainer() const { return _flawsContainer; }

 protected:
  void SetUp() override;
  int Count() const override { return static_cast<int>(_flaws.size()); }
  TextureHandle& Slot(bool full, int p) override { return full ? _texturesFull[p] : _textures[p]; }
  std::string Link(bool full, int p) const override {
    return full ? _flaws[p].image_link_full : _flaws[p].image_link;
  }
  Kind KindOf(bool full) const override { return full ? Kind::FLAWS_FULL : Kind::FLAWS; }
  std::string ErrorLine(int p) const override { return "ERROR ON FLAW DOWNLOAD: " + std::to_string(p); }
  std::string TextOf(int p) const override { return p < Count() ? _flaws[p].texto : std::string(); }
  bool PagesAlone() const override { return true; }
  bool KeepsZoomOnChange() const override { return true; }
  void DestroyTextures(bool fullscreenIncluded) override { DestroyFlawTextures(fullscreenIncluded); }

 private:
  void InitializeFlaws();
  std::vector<DatabaseModel::VehicleFlaw> _flaws;
  std::vector<TextureHandle> _textures, _texturesFull;
  Object* _flawsContainer = nullptr;
  Object* _loadingObject = nullptr;
  Object* _noFlawsObject = nullptr;
  Text* _flawsInfoText = nullptr;
};

}  // namespace varko
