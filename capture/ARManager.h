#pragma once

#include "core/app/CheckPhotoSystem.h"
#include "platform/runtime/Component.h"

namespace varko {

// AR availability and the record of the AR capture's picture sets.
class ARManager : public Component {
 public:
  static constexpr const char* kTypeName = "ARManager";
  struct ArCompatibility {
    bool installed = false;
    bool compatibility = false;
  };
  // Both false until the availability check answers.
  ArCompatibility arCompatibility;

  // Starts the availability check; start-up does not wait for it.
  void Init();

  // The check-photo record of the exterior-360 sets, shared with the registration manager.
  CheckPhotoSystemKeeper checkPhotoSystem;

 private:
  Task CheckAvailability();
};

}  // namespace varko
