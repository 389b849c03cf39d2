#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/model/ServerEnums.h"
#include "accounts/screens/OnboardController.h"
#include "core/ui/ViewBase.h"
#include "platform/media/AudioClip.h"

namespace varko {

class AudioSource;
class SnapPager;

// An onboarding pager ("BuyerOnBoard", "SellerOnBoard", "DocumentsOnboard", "AROnboard"): full-screen
// panels on a snapping pager, a narration clip per panel and an information window per panel; its
// last panel's button opens the configured screen or scene. Panels are the pager's pages: the last
// is "LastPanel", the others are named "-" followed by the number of their clip; each but the last
// has a "Button" to the next panel and may have an "InfoButton".
//
// Scene values: "nextInterface", "resetInterface" (the screen after a sign-in that the end started),
// "setOnHistoric" (true), "scene" (false), "infos" ([{"titleKey", "messageKey"}], one per panel),
// "panelsToHide" ([{"panel": position from 1, "country": "PE"}]) and the narration: "audioClips"
// (file names) under "audioDirectory" of the media host, cached in the temporary folder.
class OnboardView : public View<OnboardController> {
 public:
  static constexpr const char* kTypeName = "OnboardView";
  // The message by which the registration hands a pager its clips (a std::vector<AudioClipHandle>).
  static constexpr const char* SET_AUDIO_CLIPS = "SetAudioClips";

  struct OnboardInfo {
    std::string titleKey;
    std::string messageKey;
  };
  struct OnboardHidePanel {
    int panel = 0;
    DatabaseModel::CountryCode country = DatabaseModel::CountryCode::BR;
  };

  OnboardView();
  void Load(const SceneValues& values) override;
  void OnInit() override;
  void OnOpened() override;
  void OnClosed() override;

  // Starts the clip of the panel named so, unless its clip was the last one started.
  void PlayAudio(const std::string& panelName);
  // Replaces the narration clips (the number in a panel's name indexes them).
  void SetAudioClips(std::vector<platform::media::AudioClipHandle> clips);
  // The clip a panel plays among `clipCount`: "LastPanel" the last of at least two, any other name
  // the decimal number after its first "-"; nothing for a name without one.
  static std::optional<size_t> ClipIndex(const std::string& panelName, size_t clipCount);

  std::string nextInterface;
  std::string resetInterface;
  bool setOnHistoric = true;
  bool scene = false;
  std::vector<OnboardInfo> infos;
  std::vector<OnboardHidePanel> panelsToHide;
  std::string audioDirectory = "onboarding/audio/";
  std::vector<std::string> audioClipNames;
  // The clips by number; a slot stays empty until its clip has loaded.
  std::vector<platform::media::AudioClipHandle> audioClips;
  // The panel whose clip was started last; empty at every opening and closing.
  std::string currentObjectName;

 private:
  void WirePanels();
  void ShowInfo(size_t index);
  void HideInfo();
  void End();
  void BackToNext();
  void RemoveHiddenPanels();
  void LoadClips();
  void LoadClip(size_t index, bool fromCache);
  void ClipArrived(size_t index, platform::media::AudioClipHandle clip);

  SnapPager* _pager = nullptr;
  AudioSource* _audioSource = nullptr;
  Handle<Object> _infoWindow;
  // The panels as authored, so a hidden panel is found by its authored position.
  std::vector<Handle<Object>> _authoredPanels;
  std::vector<bool> _removed;
  std::vector<bool> _loading;
};

}  // namespace varko
