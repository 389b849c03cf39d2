#pragma once

#include "tools/operator-sim/HostService.h"

#include <filesystem>

namespace operator_sim {

// Serves the files of a folder by path ("/register/image/x.png"); a path that would leave the
// folder, or a missing file, answers 404.
class MediaService : public HostService {
 public:
  explicit MediaService(std::filesystem::path root) : _root(std::move(root)) {}
  SimReply Handle(const SimRequest& request) override;

 private:
  std::filesystem::path _root;
};

// The content type of a file name by its extension.
std::string MediaContentType(const std::filesystem::path& path);

}  // namespace operator_sim
