/*
 * Answers a request first from the generators registered for its exact path, then from the files
 * under _root, then from those under _generatedRoot.
 */
#include "tools/operator-sim/MediaService.h"

#include <fstream>
#include <iterator>
#include <map>

namespace operator_sim {

std::string MediaContentType(const std::filesystem::path& path) {
  static const std::map<std::string, std::string> TYPES = {
      {".png", "image/png"},  {".jpg", "image/jpeg"},     {".jpeg", "image/jpeg"},
      {".ogg", "audio/ogg"},  {".csv", "text/csv"},       {".json", "application/json"},
      {".pdf", "application/pdf"}, {".txt", "text/plain"},
  };
  // Matching is case-sensitive, so ".PNG" is sent as application/octet-stream.
  auto it = TYPES.find(path.extension().string());
  return it == TYPES.end() ? "application/octet-stream" : it->second;
}

SimReply MediaService::Handle(const SimRequest& request) {
  if (request.method != "GET" && request.method != "HEAD") return SimReply::Status(405, "GET only");
  if (auto generated = _generated.find(request.path); generated != _generated.end()) {
    // The generator runs anew for each request; nothing is kept.
    std::optional<std::string> bytes = generated->second();
    if (!bytes) return SimReply::Status(404, "not found");
    return SimReply::Text(std::move(*bytes), MediaContentType(request.path));
  }
  std::filesystem::path relative = std::filesystem::path(request.path).relative_path().lexically_normal();
  // Normalising moves any ".." that climbs above the start to the front: "/a/../../x" becomes
  // "../x" and is refused.
  if (relative.empty() || *relative.begin() == "..") return SimReply::Status(404, "not found");
  std::filesystem::path file = _root / relative;
  std::error_code ec;
  // With the error code overload a failed lookup counts as no file instead of throwing.
  if (!std::filesystem::is_regular_file(file, ec) && !_generatedRoot.empty()) file = _generatedRoot / relative;
  if (!std::filesystem::is_regular_file(file, ec)) return SimReply::Status(404, "not found");
  std::ifstream in(file, std::ios::binary);
  if (!in) return SimReply::Status(404, "not found");
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return SimReply::Text(std::move(bytes), MediaContentType(file));
}

// Replaces an earlier generator for the path. Handle reads the map without a lock, so register
// before requests are served.
void MediaService::Generate(std::string path, std::function<std::optional<std::string>()> make) {
  _generated[std::move(path)] = std::move(make);
}

}  // namespace operator_sim
