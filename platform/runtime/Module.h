#pragma once

#include <string>

namespace varko {

// A plugin of the project's own, a shared library loaded on first use (dlopen), so that a run
// which never needs what it holds (a window, sound, PDF documents) never maps its libraries. It
// is looked for in the build's module folder, then beside the program and in ../lib from it. A
// loaded module stays loaded for the rest of the process: objects it made may outlive any user.
class Module {
 public:
  // The entry point `symbol` of module `name` ("varko-pdf" is libvarko-pdf.so); null, with
  // `error` set, when the module or the symbol is missing.
  static void* Entry(const std::string& name, const char* symbol, std::string& error);
};

}  // namespace varko
