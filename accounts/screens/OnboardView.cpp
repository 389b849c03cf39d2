#include "accounts/screens/OnboardView.h"

#include <any>
#include <charconv>

#include "core/app/Country.h"
#include "core/app/AppContext.h"
#include "core/app/AppManager.h"
#include "core/app/ContentManager.h"
#include "core/app/Contracts.h"
#include "core/net/DownloadAndSaveTasks.h"
#include "core/net/DownloadManager.h"
#include "core/storage/FileManager.h"
#include "core/storage/StoragePath.h"
#include "core/text/Localize.h"
#include "core/ui/InterfaceManager.h"
#include "platform/media/AudioSource.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/SnapPager.h"

namespace varko {

namespace {

constexpr const char* LAST_PANEL = "LastPanel";
constexpr const char* DOCUMENTS_ONBOARD = "DocumentsOnboard";

void OnClick(Object* o, std::function<void()> action) {
  if (auto* button = o ? o->GetComponent<Button>() : nullptr) button->onClick.AddListener(std::move(action));
}

}  // namespace

OnboardView::OnboardView() {
  OnMessageValue(SET_AUDIO_CLIPS, [this](const std::any& value) {
    if (auto* clips = std::any_cast<std::vector<platform::media::AudioClipHandle>>(&value)) SetAudioClips(*clips);
    else Log::Warning("OnboardView: SetAudioClips without a list of clips");
  });
}

void OnboardView::Load(const SceneValues& v) {
  nextInterface = ReadString(v, "nextInterface", nextInterface);
  resetInterface = ReadString(v, "resetInterface", resetInterface);
  setOnHistoric = ReadBool(v, "setOnHistoric", setOnHistoric);
  scene = ReadBool(v, "scene", scene);
  audioDirectory = ReadString(v, "audioDirectory", audioDirectory);
  audioClipNames = ReadStringList(v, "audioClips");
  audioClips.assign(audioClipNames.size(), {});
  if (auto it = v.find("infos"); it != v.end() && it->is_array())
    for (const auto& entry : *it)
      infos.push_back({ReadString(entry, "titleKey"), ReadString(entry, "messageKey")});
  if (auto it = v.find("panelsToHide"); it != v.end() && it->is_array()) {
    for (const auto& entry : *it) {
      OnboardHidePanel hide;
      hide.panel = ReadInt(entry, "panel", 0);
      auto country = entry.find("country");
      if (country != entry.end() && country->is_string()) {
        auto parsed = DatabaseModel::ParseCountryCode(country->get<std::string>());
        if (!parsed) {
          Log::Warning("OnboardView: unknown country in panelsToHide");
          continue;
        }
        hide.country = *parsed;
      } else if (country != entry.end() && country->is_number_integer()) {
        hide.country = DatabaseModel::CountryCodeFromNumber(country->get<long long>());
      }
      panelsToHide.push_back(hide);
    }
  }
}

std::optional<size_t> OnboardView::ClipIndex(const std::string& panelName, size_t clipCount) {
  if (panelName == LAST_PANEL) return clipCount >= 2 ? std::optional<size_t>(clipCount - 1) : std::nullopt;
  auto dash = panelName.find('-');
  if (dash == std::string::npos) return std::nullopt;
  const char* begin = panelName.data() + dash + 1;
  const char* end = panelName.data() + panelName.size();
  size_t index = 0;
  auto [stop, ec] = std::from_chars(begin, end, index);
  if (ec != std::errc() || stop != end || begin == end) return std::nullopt;
  return index;
}

void OnboardView::OnInit() {
  if (!infos.empty())
    if (Object* window = FindChildObject("InfoWindow")) _infoWindow = window->handle();
  _audioSource = GetComponent<AudioSource>();
  if (!_audioSource) _audioSource = AddComponent<AudioSource>();
  _pager = GetComponentInChildren<SnapPager>(true);
  if (Object* window = _infoWindow.Get())
    OnClick(window->Find("Window/OkButton"), [self = handleAs<OnboardView>()] {
      if (OnboardView* v = self.Get()) v->HideInfo();
    });
  WirePanels();
  if (interfaceManager() && interfaceManager()->GetActiveInterface() == DOCUMENTS_ONBOARD)
    if (auto* back = FindChild<Button>("TopBar/BackButton")) {
      back->onClick.RemoveAllListeners();
      back->onClick.AddListener([self = handleAs<OnboardView>()] {
        if (OnboardView* v = self.Get()) v->BackToNext();
      });
    }
}

void OnboardView::WirePanels() {
  if (!_pager) {
    Log::Warning("OnboardView: " + object().name() + " has no pager");
    return;
  }
  _pager->CollectPages();
  const std::vector<Object*> panels = _pager->pages();
  auto self = handleAs<OnboardView>();
  for (size_t i = 0; i < panels.size(); ++i) {
    _authoredPanels.push_back(panels[i]->handle());
    if (i + 1 < panels.size())
      OnClick(panels[i]->Find("Button"), [self] {
        if (OnboardView* v = self.Get(); v && v->_pager) v->_pager->NextPage();
      });
    if (!infos.empty() && _infoWindow && i < infos.size())
      OnClick(panels[i]->Find("InfoButton"), [self, i] {
        if (OnboardView* v = self.Get()) v->ShowInfo(i);
      });
  }
  _removed.assign(_authoredPanels.size(), false);
  for (Object* panel : panels)
    if (panel->name() == LAST_PANEL) OnClick(panel->Find("Button"), [self] {
        if (OnboardView* v = self.Get()) v->End();
      });
  _pager->onPageChanged.AddListener([self](int) {
    OnboardView* v = self.Get();
    if (!v || !v->_pager) return;
    if (Object* panel = v->_pager->currentPageObject()) v->PlayAudio(panel->name());
  });
}

void OnboardView::OnOpened() {
  HideInfo();
  currentObjectName.clear();
  RemoveHiddenPanels();
  LoadClips();
  if (!_pager) return;
  _pager->CollectPages();
  if (Object* panel = _pager->currentPageObject()) PlayAudio(panel->name());
}

void OnboardView::OnClosed() {
  if (_pager) _pager->SetPageWithoutNotify(0, true);
  currentObjectName.clear();
  HideInfo();
}

void OnboardView::RemoveHiddenPanels() {
  const auto country = CurrentCountry(runtime());
  for (const OnboardHidePanel& hide : panelsToHide) {
    if (hide.country != country || hide.panel < 1 || static_cast<size_t>(hide.panel) > _authoredPanels.size()) continue;
    const size_t at = static_cast<size_t>(hide.panel - 1);
    if (_removed[at]) continue;
    _removed[at] = true;
    if (Object* panel = _authoredPanels[at].Get()) panel->SetActive(false);
  }
}

void OnboardView::PlayAudio(const std::string& panelName) {
  if (!_audioSource || audioClips.empty() || panelName == currentObjectName) return;
  currentObjectName = panelName;
  const auto index = ClipIndex(panelName, audioClips.size());
  _audioSource->Stop();
  if (index && *index < audioClips.size() && audioClips[*index]) _audioSource->Play(audioClips[*index]);
}

void OnboardView::SetAudioClips(std::vector<platform::media::AudioClipHandle> clips) {
  audioClips = std::move(clips);
  // Clips handed over replace the scene's own, which are then not loaded any more.
  audioClipNames.clear();
  _loading.clear();
}

void OnboardView::ShowInfo(size_t index) {
  Object* window = _infoWindow.Get();
  if (!window || index >= infos.size()) return;
  if (auto* title = window->Find("Window/Title") ? window->Find("Window/Title")->GetComponent<Localize>() : nullptr)
    title->SetText(infos[index].titleKey);
  if (auto* text = window->Find("Window/Text") ? window->Find("Window/Text")->GetComponent<Localize>() : nullptr)
    text->SetText(infos[index].messageKey);
  window->SetActive(true);
}

void OnboardView::HideInfo() {
  if (Object* window = _infoWindow.Get()) window->SetActive(false);
}

void OnboardView::End() {
  controller()->Finish(nextInterface, resetInterface, setOnHistoric, scene);
}

void OnboardView::BackToNext() { controller()->Back(nextInterface, setOnHistoric); }

void OnboardView::LoadClips() {
  _loading.resize(audioClipNames.size(), false);
  if (audioClips.size() < audioClipNames.size()) audioClips.resize(audioClipNames.size());
  for (size_t i = 0; i < audioClipNames.size(); ++i)
    if (!audioClips[i] && !_loading[i]) {
      AppManager* a = app();
      FileManager* files = a ? a->GetFileManager() : nullptr;
      LoadClip(i, files && files->HasFile(audioDirectory + audioClipNames[i], true));
    }
}

void OnboardView::LoadClip(size_t index, bool fromCache) {
  const std::string name = audioClipNames[index];
  auto self = handleAs<OnboardView>();
  const bool started = controller()->LoadClip(
      audioDirectory, name, fromCache,
      [self, index, name](platform::media::AudioClipHandle clip) {
        if (OnboardView* v = self.Get(); v && index < v->audioClipNames.size() && v->audioClipNames[index] == name)
          v->ClipArrived(index, std::move(clip));
      },
      [self, index, name, fromCache](bool failed) {
        OnboardView* v = self.Get();
        if (!v || index >= v->audioClipNames.size() || v->audioClipNames[index] != name) return;
        v->_loading[index] = false;
        // A kept copy that does not decode is fetched again; a failed fetch waits for the next opening.
        if (failed && fromCache) v->LoadClip(index, false);
      });
  if (!started) {
    Log::Warning("OnboardView: clip " + std::to_string(index) + " cannot be loaded");
    return;
  }
  _loading[index] = true;
}

void OnboardView::ClipArrived(size_t index, platform::media::AudioClipHandle clip) {
  if (index >= audioClips.size()) return;
  audioClips[index] = std::move(clip);
  // The panel shown waited for this clip: it starts now.
  if (isActiveAndEnabled() && _audioSource && !_audioSource->isPlaying() &&
      ClipIndex(currentObjectName, audioClips.size()) == index)
    _audioSource->Play(audioClips[index]);
}

}  // namespace varko
