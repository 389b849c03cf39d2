/*
 * Draws every picture on request instead of reading it from disk. Handle cuts the path into
 * folder, size and file name, PictureName::Read works out from the names which kind of picture is
 * meant, and Resolve turns the size into pixels. Picture then renders, encodes and tags the JPEG,
 * and keeps it in a cache shared by the worker threads. The cache and its byte count are touched
 * only under _mutex, while drawing runs outside it. Broken thumbnails are made in Handle, so the
 * cache holds only whole pictures.
 */
#include "tools/operator-sim/ImageHostService.h"

#include "platform/ar/SyntheticScene.h"
#include "platform/media/JpegCodec.h"
#include "platform/media/Texture.h"
#include "tools/operator-sim/SampleData.h"
#include "tools/operator-sim/endpoints/BuyerState.h"

#include <cairo.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <numbers>

namespace operator_sim {

using varko::Color;
namespace ar = varko::ar;

namespace {

// Counts the JPEG bytes alone; keys and map nodes are not included.
constexpr size_t MAX_CACHE_BYTES = 96u << 20;
constexpr int JPEG_QUALITY = 85;

// The whole text must be one number that fits an int: "07" gives 7, while "7a", "" and an
// overflowing number give nothing. A leading minus is accepted, so callers that need a positive
// value check it themselves.
std::optional<int> Number(std::string_view text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// 0 stands for AUTO from here on, so a literal "0" is refused rather than being mistaken for it.
std::optional<int> Side(std::string_view text) {
  if (text == "AUTO") return 0;
  auto value = Number(text);
  if (!value || *value <= 0) return std::nullopt;
  return value;
}

// The first folder segments after `prefix` ("veiculos/1002" -> 1002).
std::optional<int> FolderId(const std::string& folder, std::string_view prefix) {
  if (!folder.starts_with(prefix)) return std::nullopt;
  std::string_view rest = std::string_view(folder).substr(prefix.size());
  // Without a further slash find gives npos and substr takes the rest, so "1002" and "1002/fotos"
  // both give 1002.
  return Number(rest.substr(0, rest.find('/')));
}

// "<id><middle><NN>.jpg" -> NN.
std::optional<int> Numbered(const std::string& file, int id, std::string_view middle) {
  std::string head = std::to_string(id) + std::string(middle);
  if (!file.starts_with(head) || !file.ends_with(".jpg")) return std::nullopt;
  // The 4 is the length of ".jpg". For "1002_360_07.jpg" with the middle "_360_" the head has 9 of
  // 15 characters, which leaves 2: "07", so 7. Each middle used here ends in "_", which ".jpg"
  // does not contain, so head and ending cannot overlap and the length cannot wrap below zero.
  return Number(std::string_view(file).substr(head.size(), file.size() - head.size() - 4));
}

struct Rgb {
  double r, g, b;
};

// A colour of its own per vehicle, so two vehicles' pictures never look alike.
Rgb VehicleColour(int vehicleId, int variation) {
  // The standard promises equal std::hash results only within one run, so these colours must not
  // be stored or compared across builds.
  size_t seed = std::hash<std::string>{}("vehicle" + std::to_string(vehicleId));
  double hue = static_cast<double>(seed % 360) + variation * 9.0;
  // HSV to RGB: h is the sector of the colour wheel (0 to 6) and x the channel that rises or falls
  // within it. A hue of 90 gives h = 1.5 and x = 0.5, so the second sector yields {0.5, 1, 0}.
  double h = std::fmod(hue, 360.0) / 60.0;
  double x = 1.0 - std::fabs(std::fmod(h, 2.0) - 1.0);
  double s = 0.55, v = 0.75;
  Rgb base = h < 1 ? Rgb{1, x, 0} : h < 2 ? Rgb{x, 1, 0} : h < 3 ? Rgb{0, 1, x} : h < 4 ? Rgb{0, x, 1} : h < 5 ? Rgb{x, 0, 1} : Rgb{1, 0, x};
  // Applies saturation and brightness: a channel of 1 becomes 0.75 and one of 0 becomes 0.3375, so
  // no channel leaves that range.
  auto mix = [&](double c) { return v * (1 - s + s * c); };
  return {mix(base.r), mix(base.g), mix(base.b)};
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// Uses the font face and source colour already set on the context, so the caller must choose both
// first.
void CentredText(cairo_t* cr, const std::string& text, double x, double y, double size) {
  cairo_set_font_size(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  // Cairo places text by its origin on the baseline, not by its box. Taking off the bearings as
  // well as half the extents puts the middle of the inked box on (x, y).
  cairo_move_to(cr, x - extents.width / 2 - extents.x_bearing, y - extents.height / 2 - extents.y_bearing);
  cairo_show_text(cr, text.c_str());
}

void DrawPanorama(cairo_t* cr, int width, int height, const std::string& vehicle) {
  using Host = ImageHostService;
  // Cell sizes stay fractional, so the grid fills the picture exactly even when a side does not
  // divide by 12 or 6.
  const double cellW = static_cast<double>(width) / Host::PANORAMA_COLUMNS;
  const double cellH = static_cast<double>(height) / Host::PANORAMA_ROWS;
  for (int row = 0; row < Host::PANORAMA_ROWS; ++row) {
    for (int column = 0; column < Host::PANORAMA_COLUMNS; ++column) {
      auto c = Host::PanoramaCellColour(column, row);
      cairo_set_source_rgb(cr, c[0] / 255.0, c[1] / 255.0, c[2] / 255.0);
      cairo_rectangle(cr, column * cellW, row * cellH, cellW, cellH);
      cairo_fill(cr);
    }
  }
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, std::max(1.0, width / 1024.0));
  // One line more than there are columns, to close the right edge; the row loop does the same at
  // the bottom. The lines gather in one path that a single stroke draws.
  for (int column = 0; column <= Host::PANORAMA_COLUMNS; ++column) {
    cairo_move_to(cr, column * cellW, 0);
    cairo_line_to(cr, column * cellW, height);
  }
  for (int row = 0; row <= Host::PANORAMA_ROWS; ++row) {
    cairo_move_to(cr, 0, row * cellH);
    cairo_line_to(cr, width, row * cellH);
  }
  cairo_stroke(cr);
  // Labels near the top (direction) and bottom (vehicle) of each cell, so its centre keeps the
  // plain cell colour.
  for (int row = 0; row < Host::PANORAMA_ROWS; ++row) {
    for (int column = 0; column < Host::PANORAMA_COLUMNS; ++column) {
      char label[32];
      // Gives the centre of the cell: column 0 spans yaw -180 to -150, so -165, and row 0 spans
      // pitch 90 to 60, so 75. The last cell reads Y165 P-75.
      std::snprintf(label, sizeof label, "Y%d P%d", -165 + 30 * column, 75 - 30 * row);
      const double size = std::min(cellH * 0.16, cellW * 0.12);
      CentredText(cr, label, (column + 0.5) * cellW, row * cellH + cellH * 0.2, size);
      CentredText(cr, "#" + vehicle, (column + 0.5) * cellW, row * cellH + cellH * 0.82, size * 0.8);
    }
  }
}

// A red ring round the middle of a flaw close-up.
void MarkFlaw(std::vector<uint8_t>& rgba, int width, int height) {
  // At 800x600 the radius is 108 and the band 12.96 pixels thick, so it covers distances of about
  // 101.5 to 114.5 from the centre. Small pictures still get a band of 2 pixels. The buffer must
  // hold width * height * 4 bytes.
  const double cx = width / 2.0, cy = height / 2.0, r = std::min(width, height) * 0.18, thick = std::max(2.0, r * 0.12);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Measures from the pixel's centre, hence the 0.5, so the ring sits evenly about the middle.
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      if (std::fabs(d - r) > thick / 2) continue;
      uint8_t* p = rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
      p[0] = 220;
      p[1] = 38;
      p[2] = 38;
    }
}

// The paint of a sample colour id (the sample vocabulary's colours, both countries).
std::optional<Color> PaintOf(int colourId) {
  // An unknown id gives nothing, and Vehicle then keeps the colour derived from the vehicle id.
  switch (colourId) {
    case 1: return Color{0.90f, 0.90f, 0.88f, 1};
    case 2: return Color{0.10f, 0.10f, 0.11f, 1};
    case 3: return Color{0.70f, 0.72f, 0.75f, 1};
    case 4: return Color{0.42f, 0.44f, 0.47f, 1};
    case 5: return Color{0.72f, 0.10f, 0.10f, 1};
    case 6: return Color{0.12f, 0.28f, 0.70f, 1};
    case 7: return Color{0.42f, 0.27f, 0.16f, 1};
    default: return std::nullopt;
  }
}

// Where the camera stands for a picture of the vehicle: the gallery goes round from a front
// three-quarter view, flaws are close-ups, the 360 frames step 10 degrees from the front.
ar::SyntheticCamera PictureCamera(const ar::SyntheticVehicle& v, const PictureName& name, int width, int height) {
  using Kind = PictureName::Kind;
  float angle = 0, distance = 7.5f, eye = 1.35f, horizontalFov = 48;
  if (name.kind == Kind::Gallery) {
    // Picture numbers start at 1: picture 1 stands at 35 degrees, picture 2 at 85.
    angle = 35.0f + (name.index - 1) * 50.0f;
    distance = 7.0f;
  } else if (name.kind == Kind::Flaw) {
    angle = 70.0f + name.index * 65.0f;
    distance = 4.2f;
    eye = 1.0f;
    horizontalFov = 56;
  } else {
    // Exterior frames, the one other kind Picture sends here: frame 7 gives 6 * 360 / 36 = 60
    // degrees.
    angle = (name.index - 1) * 360.0f / ImageHostService::EXTERIOR_FRAMES;
  }
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  // Turns the horizontal field of view into the vertical one OrbitCamera is given, by dividing the
  // tangent of the half angle by the aspect. 48 degrees across at 4:3 gives about 37 degrees up
  // and down. The cap of 60 keeps tall, narrow pictures from an extreme wide angle.
  const float verticalFov =
      std::min(60.0f, 2 * std::atan(std::tan(horizontalFov * 3.14159265f / 360) / aspect) * 180 / 3.14159265f);
  return ar::OrbitCamera(v, angle, distance, eye, width, height, verticalFov);
}

}  // namespace

std::optional<ImageSize> ImageSize::Parse(const std::string& segment) {
  auto x = segment.find('x');
  if (x == std::string::npos) return std::nullopt;
  auto width = Side(std::string_view(segment).substr(0, x));
  auto height = Side(std::string_view(segment).substr(x + 1));
  // "AUTOx222" is refused because Resolve reads a width of 0 as the whole stored size and would
  // ignore the height. "512xAUTO" gives {512, 0}.
  if (!width || !height || (*width == 0 && *height != 0)) return std::nullopt;
  return ImageSize{*width, *height};
}

// The id in the folder must also begin the file name. Folder "veiculos/1002" with "1002_07.jpg" is
// gallery picture 7, but with "1003_07.jpg" it stays Plain, though vehicleId is still 1002.
PictureName PictureName::Read(const std::string& folder, const std::string& file) {
  PictureName name;
  name.file = file;
  if (auto id = FolderId(folder, "veiculos/")) {
    name.vehicleId = *id;
    if (auto n = Numbered(file, *id, "_avaria_")) {
      name.kind = Kind::Flaw;
      name.index = *n;
    } else if (auto g = Numbered(file, *id, "_")) {
      name.kind = Kind::Gallery;
      name.index = *g;
    }
  } else if (auto ext = FolderId(folder, "veiculo_externo/")) {
    name.vehicleId = *ext;
    if (auto n = Numbered(file, *ext, "_360_")) {
      name.kind = Kind::Exterior;
      name.index = *n;
    }
  } else if (auto pano = FolderId(folder, "360/")) {
    name.vehicleId = *pano;
    // There is one panorama per vehicle, so index stays 0.
    if (file == std::to_string(*pano) + "_interior.jpg") name.kind = Kind::Interior;
  }
  if (name.kind == Kind::Plain) name.index = 0;
  return name;
}

// These words are part of both the cache key and the identity comment, so changing one changes
// what readers of Identity see.
const char* PictureName::KindName(Kind kind) {
  switch (kind) {
    case Kind::Gallery: return "gallery";
    case Kind::Flaw: return "flaw";
    case Kind::Exterior: return "exterior";
    case Kind::Interior: return "interior";
    case Kind::Plain: break;
  }
  return "plain";
}

std::pair<int, int> PictureName::StoredSize() const {
  using Host = ImageHostService;
  if (kind == Kind::Interior) return {Host::PANORAMA_WIDTH, Host::PANORAMA_HEIGHT};
  if (kind == Kind::Exterior) return {Host::EXTERIOR_WIDTH, Host::EXTERIOR_HEIGHT};
  return {Host::STORED_WIDTH, Host::STORED_HEIGHT};
}

std::pair<int, int> ImageHostService::Resolve(const ImageSize& size, std::pair<int, int> stored) {
  if (size.width == 0) return stored;
  // "512xAUTO" of an 800x600 picture gives 512 * 600 / 800 = 384. The division rounds down, so a
  // width of 1 would give height 0 without the lower bound of 1.
  if (size.height == 0) return {size.width, std::max(1, size.width * stored.second / stored.first)};
  return {size.width, size.height};
}

std::array<uint8_t, 3> ImageHostService::PanoramaCellColour(int column, int row) {
  // Red tells the column (30 to 250) and green the row (30 to 230), so the cell can be read back
  // from a pixel and no value overflows a byte. Blue alternates like a chessboard, so neighbours
  // differ clearly.
  return {static_cast<uint8_t>(30 + column * 20), static_cast<uint8_t>(30 + row * 40),
          static_cast<uint8_t>(((column + row) % 2) != 0 ? 200 : 90)};
}

std::optional<std::string> ImageHostService::Identity(const std::string& jpeg) {
  // Walk the segments after SOI up to the start of the scan.
  size_t at = 2;
  if (jpeg.size() < 4 || static_cast<uint8_t>(jpeg[0]) != 0xFF || static_cast<uint8_t>(jpeg[1]) != 0xD8) return std::nullopt;
  while (at + 4 <= jpeg.size() && static_cast<uint8_t>(jpeg[at]) == 0xFF) {
    const uint8_t marker = static_cast<uint8_t>(jpeg[at + 1]);
    const size_t length = (static_cast<uint8_t>(jpeg[at + 2]) << 8) | static_cast<uint8_t>(jpeg[at + 3]);
    // A segment's length counts its own two bytes. A value below 2 would make the subtraction
    // below wrap, and one past the end means the file is cut short.
    if (length < 2 || at + 2 + length > jpeg.size()) return std::nullopt;
    // The first comment wins, which is the one Picture inserts straight after the start marker.
    if (marker == 0xFE) return jpeg.substr(at + 4, length - 2);
    // Compressed data follows the scan header, so there are no more segments to step over
    // reliably.
    if (marker == 0xDA) break;
    at += 2 + length;
  }
  return std::nullopt;
}

ar::SyntheticVehicle ImageHostService::Vehicle(int vehicleId) const {
  ar::SyntheticVehicle v;
  // Each vehicle a size of its own, within a family car's range.
  const size_t seed = std::hash<std::string>{}("size" + std::to_string(vehicleId));
  // Remainder and quotients take separate parts of one hash, so the three sizes vary
  // independently. A seed of 12345 gives 15, 17 and 4, so length 4.15, height 1.59 and width 1.54.
  v.length = 4.0f + static_cast<float>(seed % 90) / 100.0f;
  v.height = 1.42f + static_cast<float>((seed / 90) % 30) / 100.0f;
  v.width = 1.5f + static_cast<float>((seed / 2700) % 12) / 100.0f;
  v.wheelbase = v.length * 0.6f;
  Rgb own = VehicleColour(vehicleId, 0);
  v.color = {static_cast<float>(own.r), static_cast<float>(own.g), static_cast<float>(own.b), 1};
  if (_data != nullptr)
    if (const SampleVehicle* vehicle = _data->FindVehicle(vehicleId)) {
      const auto& d = vehicle->details;
      // The sample data's colour replaces the derived one only when it is an integer that PaintOf
      // knows.
      if (auto it = d.find("cor_externa_id"); it != d.end() && it->is_number_integer())
        if (auto paint = PaintOf(it->get<int>())) v.color = *paint;
    }
  return v;
}

std::string ImageHostService::Picture(const PictureName& name, int width, int height) {
  // The picture's number is not in the key because the file name already carries it. The size is,
  // since each size is drawn afresh.
  auto key = std::make_tuple(name.file + "|" + std::to_string(name.vehicleId) + PictureName::KindName(name.kind), width, height);
  {
    // The lock covers the lookup and the copy only, so a slow drawing does not hold up other
    // requests. Two threads may therefore draw the same picture at once.
    std::lock_guard lock(_mutex);
    if (auto it = _cache.find(key); it != _cache.end()) return it->second;
  }
  using Kind = PictureName::Kind;
  const std::string id = std::to_string(name.vehicleId);
  platform::media::Texture texture(width, height);
  auto& pixels = texture.Pixels();
  if (name.kind == Kind::Gallery || name.kind == Kind::Flaw || name.kind == Kind::Exterior) {
    // The synthetic vehicle of the AR session, in the vehicle's colour, from the picture's angle,
    // with its id (and what the picture is) small in the top-left corner.
    ar::SyntheticScene scene;
    scene.vehicle = Vehicle(name.vehicleId);
    char label[64];
    if (name.kind == Kind::Gallery) std::snprintf(label, sizeof label, "#%s  foto %d", id.c_str(), name.index);
    else if (name.kind == Kind::Flaw) std::snprintf(label, sizeof label, "#%s  avaria %d", id.c_str(), name.index);
    else std::snprintf(label, sizeof label, "#%s  360 %02d/%d", id.c_str(), name.index, EXTERIOR_FRAMES);
    std::vector<uint8_t> rgba;
    ar::SyntheticCamera camera = PictureCamera(*scene.vehicle, name, width, height);
    if (ar::RenderSyntheticSceneRgba(scene, camera, rgba, label)) {
      pixels = std::move(rgba);
      // Must follow the move, which replaces the whole pixel buffer and would wipe out the ring.
      if (name.kind == Kind::Flaw) MarkFlaw(pixels, width, height);
    }
  } else {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), cairo_surface_destroy);
    Context context(cairo_create(surface.get()), cairo_destroy);
    cairo_t* cr = context.get();
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    if (name.kind == Kind::Interior) {
      DrawPanorama(cr, width, height, id);
    } else {
      size_t fileSeed = std::hash<std::string>{}(name.file);
      // A plain picture is coloured by its file name. The remainder keeps the hash within an int.
      Rgb top = VehicleColour(static_cast<int>(fileSeed % 100000), 0);
      Rgb bottom{top.r * 0.4, top.g * 0.4, top.b * 0.4};
      auto gradient = std::unique_ptr<cairo_pattern_t, decltype(&cairo_pattern_destroy)>(
          cairo_pattern_create_linear(0, 0, 0, height), cairo_pattern_destroy);
      cairo_pattern_add_color_stop_rgb(gradient.get(), 0, top.r, top.g, top.b);
      cairo_pattern_add_color_stop_rgb(gradient.get(), 1, bottom.r, bottom.g, bottom.b);
      cairo_set_source(cr, gradient.get());
      cairo_paint(cr);
      cairo_set_source_rgb(cr, 1, 1, 1);
      CentredText(cr, name.file, width / 2.0, height * 0.38, std::min(height * 0.16, width * 0.12));
    }
    // Cairo may still hold drawing back, so it must be flushed before the pixels are read
    // directly.
    cairo_surface_flush(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y) {
      // Rows are stride bytes apart, which may be more than width * 4.
      const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
      for (int x = 0; x < width; ++x) {
        size_t i = (static_cast<size_t>(y) * width + x) * 4;
        // RGB24 keeps each pixel in a native 32-bit word, so shifts give the right channel in
        // either byte order. Its top byte is unused, so alpha is set to 255 by hand.
        pixels[i] = static_cast<uint8_t>(row[x] >> 16);
        pixels[i + 1] = static_cast<uint8_t>(row[x] >> 8);
        pixels[i + 2] = static_cast<uint8_t>(row[x]);
        pixels[i + 3] = 255;
      }
    }
  }
  auto encoded = platform::media::JpegCodec::Encode(texture, JPEG_QUALITY);
  std::string bytes(encoded.bytes.begin(), encoded.bytes.end());
  // The identity comment goes right after the start-of-image marker.
  std::string identity = "vehicle=" + id + " kind=" + PictureName::KindName(name.kind) +
                         " index=" + std::to_string(name.index) + " file=" + name.file;
  // A JPEG segment holds its length in 16 bits; a very long file name leaves the picture without a
  // comment rather than with a wrong length.
  if (bytes.size() >= 2 && identity.size() < 60000) {
    // The length includes its own two bytes and goes high byte first: 300 bytes of text give 302,
    // written 01 2E.
    const size_t length = identity.size() + 2;
    std::string segment = {'\xFF', '\xFE', static_cast<char>(length >> 8), static_cast<char>(length & 0xFF)};
    bytes.insert(2, segment + identity);
  }
  std::lock_guard lock(_mutex);
  // The whole cache is dropped instead of single entries. The total can then pass the limit only
  // if one picture alone is larger.
  if (_cacheBytes + bytes.size() > MAX_CACHE_BYTES) {
    _cache.clear();
    _cacheBytes = 0;
  }
  // If another thread stored the same picture meanwhile, emplace keeps that one and the bytes are
  // not counted twice.
  if (_cache.emplace(key, bytes).second) _cacheBytes += bytes.size();
  return bytes;
}

SimReply ImageHostService::Handle(const SimRequest& request) {
  if (request.method != "GET" && request.method != "HEAD") return SimReply::Status(405, "GET only");
  auto slash = request.path.rfind('/');
  if (slash == std::string::npos || slash == 0) return SimReply::Status(404, "not found");
  std::string file = request.path.substr(slash + 1);
  auto previous = request.path.rfind('/', slash - 1);
  if (previous == std::string::npos || previous == 0) return SimReply::Status(404, "not found");
  auto size = ImageSize::Parse(request.path.substr(previous + 1, slash - previous - 1));
  if (!size || file.empty()) return SimReply::Status(404, "not found");
  // "/veiculos/1002/512x222/1002_07.jpg" gives the folder "veiculos/1002", without its leading
  // slash, the size 512x222 and the file "1002_07.jpg".
  PictureName name = PictureName::Read(request.path.substr(1, previous - 1), file);
  auto [width, height] = Resolve(*size, name.StoredSize());
  // Checked on the resolved size and before Picture allocates any pixels.
  if (width > MAX_SIDE || height > MAX_SIDE) return SimReply::Status(400, "size too large");
  std::optional<std::string> bad;
  // Compares resolved pixels: "512xAUTO" becomes 512x384 for a gallery picture, so it is never
  // treated as the list thumbnail.
  if (_state != nullptr && name.kind == PictureName::Kind::Gallery && width == THUMBNAIL_WIDTH &&
      height == THUMBNAIL_HEIGHT) {
    bad = buyer_state::BadThumbnail(*_state, name.vehicleId);
  }
  // An empty optional equals none of these words, so a vehicle without a bad thumbnail falls
  // through to the normal picture.
  if (bad == "html") {
    return SimReply::Text("<!DOCTYPE html><html><head><title>502 Bad Gateway</title></head>"
                          "<body><h1>502 Bad Gateway</h1></body></html>",
                          "text/html");
  }
  if (bad == "empty") return SimReply::Text("", "image/jpeg");
  std::string picture = Picture(name, width, height);
  // Shortens this reply's own copy; the cached picture stays whole.
  if (bad == "truncated") picture.resize(picture.size() / 3);
  return SimReply::Text(std::move(picture), "image/jpeg");
}

}  // namespace operator_sim
