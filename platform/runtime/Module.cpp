/*
 * Finds a plugin's entry point by trying a short list of folders in order, loading the first file
 * that opens and looking up the symbol in it.
 */
#include "platform/runtime/Module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace varko {

namespace {

std::filesystem::path ProgramDir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

}  // namespace

void* Module::Entry(const std::string& name, const char* symbol, std::string& error) {
  const std::string file = "lib" + name + ".so";
  std::vector<std::filesystem::path> places;
#ifdef VARKO_MODULE_DIR
  places.emplace_back(std::filesystem::path(VARKO_MODULE_DIR) / file);
#endif
  if (auto dir = ProgramDir(); !dir.empty()) {
    places.push_back(dir / file);
    // A program at /opt/app/bin/run looks in /opt/app/bin first, then in /opt/app/lib.
    places.push_back(dir.parent_path() / "lib" / file);
  }
  std::string tried;
  for (const auto& p : places) {
    std::error_code ec;
    // Absent files are passed over silently; only a file that exists but fails to load adds its
    // reason to the error.
    if (!std::filesystem::exists(p, ec)) continue;
    // Already loaded, this only counts another user of the same handle.
    void* handle = dlopen(p.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* why = dlerror();
      tried += std::string(why ? why : "cannot load") + "; ";
      continue;
    }
    dlerror();
    void* entry = dlsym(handle, symbol);
    if (!entry) {
      // A module that loads without the symbol ends the search; later folders are not tried.
      error = "module " + name + " has no " + symbol;
      return nullptr;
    }
    return entry;
  }
  error = "module " + name + " not found" + (tried.empty() ? std::string() : ": " + tried);
  return nullptr;
}

}  // namespace varko
