#pragma once

#include "tools/operator-sim/HostService.h"

#include "platform/ar/SyntheticScene.h"

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>

namespace operator_sim {

class SampleData;
class SimState;

// The size segment of an image address: "AUTOxAUTO", "<w>xAUTO" or "<w>x<h>" (0 for AUTO).
struct ImageSize {
  int width = 0;
  int height = 0;
  static std::optional<ImageSize> Parse(const std::string& segment);
};

// What a picture address names, read from its folder and file name:
//   veiculos/<id>/<size>/<id>_NN.jpg              gallery picture NN (and the list thumbnail)
//   veiculos/<id>/<size>/<id>_avaria_NN.jpg       flaw photo NN
//   veiculo_externo/<id>/<folder>/<size>/<id>_360_NN.jpg   exterior frame NN of 36
//   360/<id>/<size>/<id>_interior.jpg             interior panorama (equirectangular, 2:1)
// Any other name is a plain picture.
struct PictureName {
  enum class Kind { Plain, Gallery, Flaw, Exterior, Interior };
  Kind kind = Kind::Plain;
  int vehicleId = 0;
  int index = 0;
  std::string file;

  static PictureName Read(const std::string& folder, const std::string& file);
  static const char* KindName(Kind kind);
  // The stored size a picture of this kind has (AUTO sides follow its aspect).
  std::pair<int, int> StoredSize() const;
};

// "images.localhost": GET /<folder...>/<size>/<file> answers a JPEG of that size drawn for that
// name. Gallery pictures, flaw close-ups and the 36 exterior frames show the AR session's
// synthetic vehicle (the same drawing as the simulated AR camera) in the vehicle's colour from the
// picture's angle: the gallery round from a front three-quarter view, flaws close with a red ring,
// exterior frame NN from (NN - 1) x 10 degrees counter-clockwise from the front. The vehicle id and
// the kind and number sit small in the top-left corner, and the same facts in a JPEG comment
// ("vehicle=1002 kind=exterior index=7 file=1002_360_07.jpg", read back with Identity). Two
// names never give the same bytes. The interior panorama is a grid of PANORAMA_COLUMNS x
// PANORAMA_ROWS cells of 30 degrees, each filled with PanoramaCellColour and labelled with the yaw
// and pitch of its centre: column c spans yaw -180 + 30c .. -150 + 30c from the left edge (yaw 0,
// the front, at the picture's centre), row r spans pitch 90 - 30r .. 60 - 30r from the top. A
// vehicle given a bad thumbnail (SimState, control API) gets an HTML page, a truncated JPEG or an
// empty body for its 512x222 list thumbnail.
class ImageHostService : public HostService {
 public:
  static constexpr int STORED_WIDTH = 800;
  static constexpr int STORED_HEIGHT = 600;
  static constexpr int EXTERIOR_WIDTH = 960;
  static constexpr int EXTERIOR_HEIGHT = 540;
  static constexpr int PANORAMA_WIDTH = 2048;
  static constexpr int PANORAMA_HEIGHT = 1024;
  static constexpr int PANORAMA_COLUMNS = 12;
  static constexpr int PANORAMA_ROWS = 6;
  static constexpr int EXTERIOR_FRAMES = 36;
  static constexpr int MAX_SIDE = 4096;
  static constexpr int THUMBNAIL_WIDTH = 512;
  static constexpr int THUMBNAIL_HEIGHT = 222;

  // Without state no thumbnail is bad; without data the pictures carry no vehicle names.
  explicit ImageHostService(SimState* state = nullptr, const SampleData* data = nullptr)
      : _state(state), _data(data) {}
  SimReply Handle(const SimRequest& request) override;

  // The JPEG served for a picture at a size (the AUTO sides resolved).
  std::string Picture(const PictureName& name, int width, int height);
  // The pixel size an address asks for: AUTO sides follow the stored aspect.
  static std::pair<int, int> Resolve(const ImageSize& size, std::pair<int, int> stored);
  static std::array<uint8_t, 3> PanoramaCellColour(int column, int row);
  // The identity comment of a served JPEG, none when it has none.
  static std::optional<std::string> Identity(const std::string& jpeg);

 private:
  // The synthetic vehicle a vehicle's pictures show: its size and its colour.
  varko::ar::SyntheticVehicle Vehicle(int vehicleId) const;

  SimState* _state;
  const SampleData* _data;
  std::mutex _mutex;
  std::map<std::tuple<std::string, int, int>, std::string> _cache;
  size_t _cacheBytes = 0;
};

}  // namespace operator_sim
