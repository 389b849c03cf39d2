#pragma once

#include <string>

#include "core/ui/ViewBase.h"
#include "home/info/AboutController.h"
#include "home/info/SectionPage.h"

namespace varko {

// The About page: three sections (About, Founders, Photos) under a segmented control kept in
// step with the scroll position, and 16 pictures that each opening loads (from the cache, else
// the media host) behind the loading overlay. When they are not all there within WAIT_SECONDS the
// page gives up: "Home" and the "download-error" toast. In Peruvian Spanish the Founders section,
// its bar and its button are hidden. The page keeps its scroll position between openings.
class AboutView : public View<AboutController> {
 public:
  static constexpr double WAIT_SECONDS = 12;

  void OnInit() override;
  void OnOpened() override;
  void OnClosed() override;

  SectionPage& sections() { return _sections; }
  bool foundersHidden() const { return _foundersHidden; }
  // Whether the pictures are on their parts (the wait ended with all of them).
  bool picturesShown() const { return _picturesShown; }

 private:
  Task WaitForImages();
  Task RebuildSections();
  // Puts the held pictures on their parts.
  void Initialize();
  // Empties the picture parts.
  void ClearParts();
  void ForEachPart(const std::function<void(const std::string& path, const platform::media::TextureHandle&)>& visit);

  SectionPage _sections;
  bool _foundersHidden = false;
  bool _picturesShown = false;
};

}  // namespace varko
