#pragma once

#include "tools/operator-sim/HostService.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <map>
#include <string>

namespace operator_sim {

// Serves the files of a folder by path ("/register/image/x.png"), then those of the folder of
// media made at build time; a path that would leave the folders, or a missing file, answers 404.
class MediaService : public HostService {
 public:
  explicit MediaService(std::filesystem::path root, std::filesystem::path generatedRoot = {})
      : _root(std::move(root)), _generatedRoot(std::move(generatedRoot)) {}
  SimReply Handle(const SimRequest& request) override;
  // Serves what `make` gives at `path` instead of a file (404 when it gives nothing).
  void Generate(std::string path, std::function<std::optional<std::string>()> make);

 private:
  std::filesystem::path _root;
  std::filesystem::path _generatedRoot;
  std::map<std::string, std::function<std::optional<std::string>()>> _generated;
};

// The content type of a file name by its extension.
std::string MediaContentType(const std::filesystem::path& path);

}  // namespace operator_sim
