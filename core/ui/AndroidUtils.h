#pragma once

namespace varko {

class Runtime;

// Calls on the host activity.
class AndroidUtils {
 public:
  // The application goes to the background without ending.
  static void MoveTaskBack(Runtime& runtime);
};

}  // namespace varko
