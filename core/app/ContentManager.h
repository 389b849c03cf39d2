#pragma once

#include <functional>
#include <string>

#include "platform/runtime/Task.h"

namespace varko {

class Runtime;

// Shared operations: storage roots, memory release, scene loading behind "Loading", the
// standard error texts and the application-media host.
class ContentManager {
 public:
  // Registers CleanMemory for the platform's low-memory warning.
  static void Init(Runtime& runtime);
  // Releases what nothing uses any more; runs after every screen switch.
  static void CleanMemory();
  // Things that can release memory (texture caches) register here.
  static void AddMemoryCleaner(std::function<void()> cleaner);
  static int cleanMemoryCount();

  static std::string MEDIAS_LINK();
  // The persistent data folder followed by "/", and the temporary cache folder.
  static std::string DocumentsPath();
  static std::string TempPath();
  static void SetRoots(std::string persistentRoot, std::string temporaryRoot);

  // Loads another scene behind the "Loading" screen; runs on the application object.
  static void LoadApp(const std::string& scene, std::function<void()> onIsDone = nullptr);
  static void ResetForTests();
};

}  // namespace varko
