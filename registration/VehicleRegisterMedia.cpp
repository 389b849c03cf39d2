/*
 * Fetches the reference pictures and voice clips of the vehicle registration, keeps them in slots
 * on the manager and releases them. A load sizes the slots, then asks for what is still empty,
 * using a kept file first and the media host otherwise. Results come through callbacks that find
 * the manager again by its handle and store by index, so a late answer has to fit the slots as
 * they are by then. Pictures and clips share _mediaLoading, the cache paths on their way, which
 * stops a second fetch of the same file. WaitForArOnBoardAudios polls the slots and repeats the
 * loads.
 */
#include <algorithm>

#include "core/app/Contracts.h"
#include <any>

#include "core/app/AppManager.h"
#include "core/app/ContentManager.h"
#include "core/net/DownloadAndSaveTasks.h"
#include "core/net/DownloadManager.h"
#include "core/storage/FileManager.h"
#include "core/ui/InterfaceManager.h"
#include "platform/runtime/Log.h"
#include "registration/VehicleRegisterManager.h"

namespace varko {

namespace {

using platform::media::AudioClipHandle;
using platform::media::TextureHandle;
using Reference = VehicleRegisterManager::VehicleRegisterImageReference;
using Audio = VehicleRegisterManager::VehicleRegisterAudio;

// The position here is the index in stepAudios. The country suffix and ".ogg" are added later, so
// entries stay bare. The length is fixed: a missing entry would be a null pointer, and adding the
// suffix to it in InitAudioSteps is undefined.
constexpr const char* STEP_NAMES[VehicleRegisterManager::NUMBER_OF_STEP_AUDIOS] = {
    "1_direita", "1_esquerda", "1_frente", "1_tras", "2_direita", "2_esquerda", "2_frente",
    "2_tras", "3_direita", "3_esquerda", "3_frente", "3_tras", "0_direita", "0_esquerda",
    "0_frente", "0_tras", "align_and_aim_new", "scan_floor_new", "front_tire_new", "back_tire_new",
    "scan_ok_start_new", "very_good", "ending", "attention_alert_new", "inicial_quadrados_automatico_clean",
    "reforco_user_perdido"};

// Makes count empty slots on reset or when there are none yet. Otherwise what is loaded stays, so
// a repeated load asks just for the gaps.
template <class T>
void FreshSlots(std::optional<std::vector<T>>& slots, size_t count, bool reset) {
  if (reset || !slots || slots->empty()) slots = std::vector<T>(count);
}

}  // namespace

// Goes into clip names before the extension: Audio::Fotos360 gives fotos_360_pe.ogg for Peru and
// fotos_360.ogg elsewhere. Picture names do not take it.
std::string VehicleRegisterManager::GetCountrySuffix() const {
  return Country() == DatabaseModel::CountryCode::PE ? "_pe" : "";
}

// Exterior pictures are numbered from 1 and interior ones from 0, so callers add one to an
// exterior slot index. An interior number outside 0 to 4 gives image.png, not an error.
std::string VehicleRegisterManager::GetImageToDownload(VehicleRegisterImageReference image, int iterator) {
  const std::string nn = RegisterPictureNames::TwoDigits(iterator);
  switch (image) {
    case Reference::CNH: return "cnh-ex.png";
    case Reference::CRLV: return "crlv-ex.png";
    case Reference::EXTERIOR: return "exterior-reference-" + nn + ".png";
    case Reference::EXTERIOR_POSITION: return "exterior-position-" + nn + ".png";
    case Reference::INTERIOR:
      switch (iterator) {
        case 0: return "painel.png";
        case 1: return "odometro.png";
        case 2: return "bancos-dianteiros.png";
        case 3: return "bancos-traseiros.png";
        case 4: return "manual.png";
        default: return "image.png";
      }
  }
  return "image.png";
}

// The result depends on the current country and can change while a clip is loading, which is why
// LoadSingleAudio compares it again before storing.
std::string VehicleRegisterManager::GetAudioToDownload(VehicleRegisterAudio audioType) const {
  std::string base;
  switch (audioType) {
    case Audio::Fotos360: base = "fotos_360"; break;
    case Audio::CadastroFinalizado: base = "cadastro_finalizado_clean"; break;
    case Audio::ArOnboard1: base = "360_onboarding"; break;
    case Audio::ArOnboard2: base = "360_onboarding_2_new"; break;
    default: base = "filename"; break;
  }
  return base + GetCountrySuffix() + ".ogg";
}

// --- reference pictures

bool VehicleRegisterManager::ReferenceWanted(VehicleRegisterImageReference image, int iterator) const {
  // True when a slot exists and is still empty; a list that was not made yet wants nothing. The
  // ranges follow the numbering of GetImageToDownload: exterior 1 is slot 0 and exterior 0 is
  // refused, while interior 0 is slot 0.
  switch (image) {
    case Reference::CNH: return !cnhReference;
    case Reference::CRLV: return !crlvReference;
    case Reference::EXTERIOR:
      return exteriorReferences && iterator >= 1 && iterator <= static_cast<int>(exteriorReferences->size()) &&
             !(*exteriorReferences)[static_cast<size_t>(iterator - 1)];
    case Reference::EXTERIOR_POSITION:
      return exteriorPositions && iterator >= 1 && iterator <= static_cast<int>(exteriorPositions->size()) &&
             !(*exteriorPositions)[static_cast<size_t>(iterator - 1)];
    case Reference::INTERIOR:
      return interiorReferences && iterator >= 0 && iterator < static_cast<int>(interiorReferences->size()) &&
             !(*interiorReferences)[static_cast<size_t>(iterator)];
  }
  return false;
}

// With reset the three lists start empty again, but loaded CNH and CRLV pictures stay, as
// ClearImages is what empties those. Without reset, a call fills the gaps that failed downloads
// left.
void VehicleRegisterManager::LoadReferenceImages(bool reset) {
  FreshSlots(exteriorReferences, NUMBER_OF_EXTERIOR_PICTURES, reset);
  FreshSlots(interiorReferences, NUMBER_OF_INTERIOR_PICTURES, reset);
  FreshSlots(exteriorPositions, NUMBER_OF_EXTERIOR_PICTURES, reset);
  // The callbacks carry a handle instead of this, because a download may finish after the manager
  // is gone. Get then gives null and nothing is stored.
  auto self = handleAs<VehicleRegisterManager>();
  if (!cnhReference)
    LoadSingleReference(Reference::CNH, [self](TextureHandle t) {
      if (auto* m = self.Get()) m->cnhReference = t;
    }, 0);
  if (!crlvReference)
    LoadSingleReference(Reference::CRLV, [self](TextureHandle t) {
      if (auto* m = self.Get()) m->crlvReference = t;
    }, 0);
  // Names the list by member pointer and the slot by index. The vector may be rebuilt while the
  // download runs, and a reference into it would dangle, so both are checked when the picture
  // arrives.
  auto fill = [self](std::optional<std::vector<TextureHandle>> VehicleRegisterManager::*slots, size_t i) {
    return [self, slots, i](TextureHandle t) {
      auto* m = self.Get();
      if (m && (m->*slots) && i < (m->*slots)->size()) (*(m->*slots))[i] = t;
    };
  };
  // A kept picture fills its slot before LoadSingleReference returns, so slots change during the
  // loop while their number does not. Slot 0 asks for picture 1.
  for (size_t i = 0; i < exteriorReferences->size(); ++i)
    if (!(*exteriorReferences)[i])
      LoadSingleReference(Reference::EXTERIOR, fill(&VehicleRegisterManager::exteriorReferences, i), static_cast<int>(i) + 1);
  for (size_t i = 0; i < interiorReferences->size(); ++i)
    if (!(*interiorReferences)[i])
      LoadSingleReference(Reference::INTERIOR, fill(&VehicleRegisterManager::interiorReferences, i), static_cast<int>(i));
  for (size_t i = 0; i < exteriorPositions->size(); ++i)
    if (!(*exteriorPositions)[i])
      LoadSingleReference(Reference::EXTERIOR_POSITION, fill(&VehicleRegisterManager::exteriorPositions, i),
                          static_cast<int>(i) + 1);
}

// A kept file reaches onSuccess before this method returns, a downloaded one later. If the picture
// fails, or the same file is already on its way, this call's onSuccess is not run and the slot is
// left to the earlier request or a later load.
void VehicleRegisterManager::LoadSingleReference(VehicleRegisterImageReference image,
                                                 std::function<void(TextureHandle)> onSuccess, int iterator) {
  if (!_fileManager || !_downloadManager) Init();
  if (!_fileManager || !_downloadManager) return;
  const std::string name = GetImageToDownload(image, iterator);
  const std::string cache = std::string(IMAGE_DOWNLOAD_DIRECTORY) + name;
  Log::Info("Loading image: " + name);
  if (_fileManager->HasFile(cache, true)) {
    auto texture = _fileManager->ReadTexture(cache, true);
    if (texture.ok()) {
      if (onSuccess) onSuccess(texture.texture);
      return;
    }
    // A kept copy that does not decode is dropped and fetched again.
    Log::Warning("VehicleRegisterManager: a kept reference picture does not decode: " + name);
    _fileManager->RemoveFile(cache, true);
  }
  // The same picture asked again while it travels is not fetched twice.
  if (std::find(_mediaLoading.begin(), _mediaLoading.end(), cache) != _mediaLoading.end()) return;
  _mediaLoading.push_back(cache);
  _fileManager->CheckDirectory(IMAGE_DOWNLOAD_DIRECTORY, true);
  DownloadAndSave job(ContentManager::MEDIAS_LINK(runtime()) + IMAGE_DOWNLOAD_DIRECTORY + name, IMAGE_DOWNLOAD_DIRECTORY,
                      name);
  job.isTemporary = true;
  auto self = handleAs<VehicleRegisterManager>();
  // Both the task and the success callback below use this. Running it twice does no harm, since
  // erasing a path that is no longer listed changes nothing.
  auto finished = [self, cache] {
    if (auto* m = self.Get()) std::erase(m->_mediaLoading, cache);
  };
  _downloadManager->Add(
      _downloadManager->Tasks().DownloadTextureWithoutFeedback(
          job, finished,
          [self, onSuccess, cache, name, finished](const platform::media::Bytes& bytes) {
            // Comes before the decoding, so that a picture that does not decode leaves no path in
            // the list, where it would block later loads.
            finished();
            auto* m = self.Get();
            if (!m || !m->_fileManager) return;
            auto texture = m->_fileManager->ReadTexture(bytes);
            if (!texture.ok()) {
              // Not kept, so the next load asks the host again.
              Log::Warning("VehicleRegisterManager: a reference picture does not decode: " + name);
              m->_fileManager->RemoveFile(cache, true);
              return;
            }
            if (onSuccess) onSuccess(texture.texture);
          },
          1, handle()),
      "", {}, handle());
}

// An unset or empty list counts as not loaded. Without that test all_of would answer true for a
// list with no slots.
bool VehicleRegisterManager::ImagesLoaded() const {
  auto filled = [](const std::optional<std::vector<TextureHandle>>& slots) {
    return slots && !slots->empty() && std::all_of(slots->begin(), slots->end(), [](const TextureHandle& t) { return bool(t); });
  };
  return filled(exteriorReferences) && filled(interiorReferences) && filled(exteriorPositions) && cnhReference &&
         crlvReference;
}

// --- audio

void VehicleRegisterManager::LoadClip(const std::string& folder, const std::string& filename,
                                      std::function<void(AudioClipHandle)> store) {
  // Unlike a picture, a kept clip is also loaded through a task, with an empty link in place of
  // the host's. A clip already on its way is not asked for again, and the store of the second
  // request is dropped.
  if (!_fileManager || !_downloadManager) Init();
  if (!_fileManager || !_downloadManager) return;
  const std::string cache = folder + filename;
  if (std::find(_mediaLoading.begin(), _mediaLoading.end(), cache) != _mediaLoading.end()) return;
  const bool fromCache = _fileManager->HasFile(cache, true);
  _fileManager->CheckDirectory(folder, true);
  _mediaLoading.push_back(cache);
  auto self = handleAs<VehicleRegisterManager>();
  _downloadManager->Add(
      _downloadManager->Tasks().LoadAudio(folder, filename, !fromCache, store, true,
                                          fromCache ? "" : ContentManager::MEDIAS_LINK(runtime())),
      "",
      [self, folder, filename, store, fromCache, cache](DownloadOutcome outcome) {
        auto* m = self.Get();
        if (!m) return;
        // Has to go before the retry, or LoadClip would find the path still listed and return.
        std::erase(m->_mediaLoading, cache);
        // A kept copy that does not decode is fetched again once.
        if (outcome == DownloadOutcome::Failed && fromCache && m->_fileManager) {
          // With the file removed the second LoadClip finds no kept copy, so another failure ends
          // there instead of looping.
          m->_fileManager->RemoveFile(cache, true);
          m->LoadClip(folder, filename, store);
        }
      },
      handle());
}

void VehicleRegisterManager::LoadAudios(bool reset) {
  FreshSlots(audioClips, NUMBER_OF_AUDIO_MEDIAS, reset);
  for (int i = 0; i < NUMBER_OF_AUDIO_MEDIAS; ++i)
    if (!(*audioClips)[static_cast<size_t>(i)]) LoadSingleAudio(static_cast<VehicleRegisterAudio>(i));
}

// May be called alone, so it makes the slots itself if LoadAudios has not run. The enum value
// doubles as the slot index.
void VehicleRegisterManager::LoadSingleAudio(VehicleRegisterAudio audioType) {
  FreshSlots(audioClips, NUMBER_OF_AUDIO_MEDIAS, false);
  const auto index = static_cast<size_t>(audioType);
  if (index >= audioClips->size() || (*audioClips)[index]) return;
  const std::string name = GetAudioToDownload(audioType);
  Log::Info("Loading audio: " + name);
  auto self = handleAs<VehicleRegisterManager>();
  LoadClip(AUDIO_DOWNLOAD_DIRECTORY, name, [self, index, name](AudioClipHandle clip) {
    auto* m = self.Get();
    // A clip of another country's name (the country changed meanwhile) is not kept.
    if (m && m->audioClips && index < m->audioClips->size() &&
        m->GetAudioToDownload(static_cast<VehicleRegisterAudio>(index)) == name)
      (*m->audioClips)[index] = std::move(clip);
  });
}

// Replaces the whole list, loaded clips included, with names that have no clip yet. The suffix is
// fixed here: after a change of country the old names stay until LoadStepAudios runs with reset.
void VehicleRegisterManager::InitAudioSteps() {
  std::vector<StepAudio> steps;
  const std::string suffix = GetCountrySuffix();
  for (const char* base : STEP_NAMES) steps.push_back({base + suffix, {}});
  stepAudios = std::move(steps);
}

void VehicleRegisterManager::LoadStepAudios(bool reset) {
  if (reset || !stepAudios) InitAudioSteps();
  auto self = handleAs<VehicleRegisterManager>();
  for (size_t i = 0; i < stepAudios->size(); ++i) {
    if ((*stepAudios)[i].audioClip) continue;
    const std::string name = (*stepAudios)[i].name;
    Log::Info("Loading step audio: " + name + ".ogg");
    LoadClip(AUDIO_STEPS_DOWNLOAD_DIRECTORY, name + ".ogg", [self, i, name](AudioClipHandle clip) {
      // The list may have been rebuilt for another country meanwhile. Slot 21, asked for as
      // very_good, then holds very_good_pe; the names differ and the clip is not stored.
      auto* m = self.Get();
      if (m && m->stepAudios && i < m->stepAudios->size() && (*m->stepAudios)[i].name == name)
        (*m->stepAudios)[i].audioClip = std::move(clip);
    });
  }
}

bool VehicleRegisterManager::StepAudiosLoaded() const {
  return stepAudios && !stepAudios->empty() &&
         std::all_of(stepAudios->begin(), stepAudios->end(), [](const StepAudio& s) { return bool(s.audioClip); });
}

bool VehicleRegisterManager::AudiosLoaded() const {
  return audioClips && !audioClips->empty() &&
         std::all_of(audioClips->begin(), audioClips->end(), [](const AudioClipHandle& c) { return bool(c); }) &&
         StepAudiosLoaded();
}

// Listed names already carry the suffix, so for Peru both ending and ending_pe find the same
// entry. An empty handle comes back for an unknown name and for a clip not loaded yet.
AudioClipHandle VehicleRegisterManager::GetStepAudio(const std::string& name) const {
  if (!stepAudios) return {};
  const std::string suffixed = name + GetCountrySuffix();
  for (const StepAudio& s : *stepAudios)
    if (s.name == name || s.name == suffixed) return s.audioClip;
  return {};
}

// Does nothing when the screen or the clip list is missing. The clips themselves are not tested,
// so a slot still empty is passed on as an empty handle.
void VehicleRegisterManager::SetOnBoardAudios(VehicleRegisterOnBoardType onBoardType) {
  if (onBoardType == VehicleRegisterOnBoardType::Documents) return;
  if (!_interfaceManager) Init();
  Object* onboard = _interfaceManager ? _interfaceManager->GetInterface(AccountsContract::AR_ONBOARD_SCREEN) : nullptr;
  if (!onboard || !audioClips || audioClips->size() < NUMBER_OF_AUDIO_MEDIAS) return;
  std::vector<AudioClipHandle> clips{(*audioClips)[static_cast<size_t>(Audio::ArOnboard1)],
                                     (*audioClips)[static_cast<size_t>(Audio::ArOnboard2)]};
  // The onboarding pager answers this message with the clips it plays, in page order.
  onboard->SendMessageValue("SetAudioClips", std::any(std::move(clips)));
}

Task VehicleRegisterManager::WaitForArOnBoardAudios() {
  if (!_interfaceManager) Init();
  if (_interfaceManager) _interfaceManager->SetLoading(true, "loading-files", true);
  if (!StepAudiosLoaded()) LoadStepAudios(true);
  // Covers the two onboarding clips and the step clips; other entries of audioClips do not hold up
  // the wait. The size test stands first because the indexing after it needs a list of full
  // length.
  auto ready = [this] {
    return audioClips && audioClips->size() >= NUMBER_OF_AUDIO_MEDIAS &&
           (*audioClips)[static_cast<size_t>(Audio::ArOnboard1)] &&
           (*audioClips)[static_cast<size_t>(Audio::ArOnboard2)] && StepAudiosLoaded();
  };
  // The wait is bounded; a clip still missing is asked for again every few seconds meanwhile.
  double waited = 0;
  // Time is counted in steps of 3 seconds, so the wait may pass the limit by less than one step: a
  // limit of 10 would end at 12.
  while (!ready() && waited < MEDIA_WAIT_SECONDS) {
    co_await WaitForSecondsRealtime(3);
    waited += 3;
    if (!ready()) {
      LoadAudios(false);
      LoadStepAudios(false);
    }
  }
  if (_interfaceManager) {
    _interfaceManager->SetLoading(false);
    if (ready())
      _interfaceManager->SetInterface(AccountsContract::AR_ONBOARD_SCREEN, false, false);
    else
      _interfaceManager->ShowWarning("download-error");
  }
}

// --- releasing

void VehicleRegisterManager::ClearAudios(bool cleanMemory) {
  // The clip list is dropped whole, while the step list keeps its names and loses its clips.
  // LoadStepAudios(false) can therefore fill it again without InitAudioSteps.
  if (audioClips)
    for (auto& clip : *audioClips) clip.Destroy();
  audioClips.reset();
  if (stepAudios)
    for (auto& step : *stepAudios) {
      step.audioClip.Destroy();
      step.audioClip = {};
    }
  if (cleanMemory) ContentManager::CleanMemory(runtime());
}

// The lists keep their length and get empty handles, which is what LoadReferenceImages(false)
// looks for when it loads them again.
void VehicleRegisterManager::ClearImages(bool cleanMemory) {
  cnhReference.Destroy();
  crlvReference.Destroy();
  cnhReference = {};
  crlvReference = {};
  for (auto* slots : {&exteriorReferences, &interiorReferences, &exteriorPositions})
    if (*slots)
      for (auto& t : **slots) {
        t.Destroy();
        t = {};
      }
  if (cleanMemory) ContentManager::CleanMemory(runtime());
}

// Both calls get false so that the memory is cleaned once, after everything has been released.
void VehicleRegisterManager::ClearMedias() {
  ClearAudios(false);
  ClearImages(false);
  ContentManager::CleanMemory(runtime());
}

}  // namespace varko
