#pragma once

#include <functional>
#include <string>

#include "platform/media/MediaBudget.h"
#include "platform/media/Texture.h"
#include "platform/runtime/Task.h"
#include <vector>

namespace varko {

class Runtime;

// Shared operations of one runtime (its state lives in the AppContext): storage roots, memory release, scene loading behind "Loading", the
// standard error texts and the application-media host.
class ContentManager {
 public:
  // Registers CleanMemory for the platform's low-memory warning.
  static void Init(Runtime& runtime);
  // Releases what nothing uses any more; runs after every screen switch.
  static void CleanMemory(Runtime& runtime);
  // The one budget of every decoded picture and clip of this runtime ("limits.mediaBytes"); the
  // memory cleaning releases its unused cached assets first. A cache of decoded media keeps its
  // entries through it (MediaBudget::MarkCached).
  static platform::media::MediaBudget& MediaBudget(Runtime& runtime);
  // Things that can release memory (texture caches) register here.
  static void AddMemoryCleaner(Runtime& runtime, std::function<void()> cleaner);
  static int cleanMemoryCount(Runtime& runtime);

  // Destroys every texture of the array that still exists (no array: nothing), then releases
  // memory when `cleanMemory`.
  static void ClearTextureArray(Runtime& runtime, std::vector<platform::media::TextureHandle>* textures, bool cleanMemory = true);

  // The texts shown for "timeOut" replies and for server failures.
  static std::string GetStandardConnectionErrorMessage(Runtime& runtime);
  static std::string GetStandardServerErrorMessage(Runtime& runtime);

  static std::string MEDIAS_LINK(Runtime& runtime);
  // The persistent data folder followed by "/", and the temporary cache folder.
  static std::string DocumentsPath(Runtime& runtime);
  static std::string TempPath(Runtime& runtime);

  // Loads another scene behind the "Loading" screen; runs on the application object.
  static void LoadApp(Runtime& runtime, const std::string& scene, std::function<void()> onIsDone = nullptr);
  // Runs `task` behind the "Loading" screen (not recorded), then `onIsDone`; hides "Loading"
  // afterwards when it is still the current screen.
  static void LoadGeneric(Runtime& runtime, Task task, std::function<void()> onIsDone = nullptr);
};

}  // namespace varko
