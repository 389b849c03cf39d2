/*
 * Plays the part of a camera with picture files, scripted answers or drawn shots. TakePicture
 * settles its result at once but only queues it; Advance later hands it to the callback. The
 * preview is a single letterboxed still, rebuilt by MakeFrame when its source changes, while
 * Advance merely raises the frame number.
 */
#include "platform/camera/SimulatedCamera.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "platform/media/ImageCodec.h"
#include "platform/runtime/Log.h"

namespace varko::camera {

namespace {
bool IsPictureFile(const std::filesystem::path& p) {
  std::string ext = p.extension().string();
  // Lower-cased so that names such as IMG.JPG match too; the file's content is not looked at.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".jpg" || ext == ".jpeg" || ext == ".png";
}

PixelImage FromTexture(const platform::media::Texture& t) {
  PixelImage image;
  image.width = t.Width();
  image.height = t.Height();
  image.rgba = t.Pixels();
  return image;
}

// A shot drawn when the folder holds none: a sky-to-ground gradient with a band whose place
// follows the shot's number, so that two shots never look alike.
platform::media::Texture DrawnShot(int number) {
  const int w = 1600, h = 1200;
  platform::media::Texture t(w, h);
  auto& px = t.Pixels();
  // Shot 1 puts the band around row 97 and shot 2 around row 194. As 97 and 1200 share no factor,
  // a position repeats only after 1200 shots.
  const int band = (number * 97) % h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
      const bool inBand = std::abs(y - band) < 40;
      p[0] = static_cast<uint8_t>(inBand ? 240 : 60 + y * 120 / h);
      p[1] = static_cast<uint8_t>(inBand ? 180 : 110 + y * 60 / h);
      p[2] = static_cast<uint8_t>(inBand ? 40 : 200 - y * 150 / h);
      p[3] = 255;
    }
  return t;
}
}  // namespace

SimulatedCamera::SimulatedCamera(std::filesystem::path folder, std::filesystem::path outputFolder)
    : _folder(std::move(folder)), _outputFolder(std::move(outputFolder)) {}

// Reads the folder afresh on each call, so added files are noticed. An unset or missing folder
// gives an empty list.
std::vector<std::filesystem::path> SimulatedCamera::Pictures() const {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  if (_folder.empty() || !std::filesystem::is_directory(_folder, ec)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(_folder, ec))
    if (entry.is_regular_file(ec) && IsPictureFile(entry.path())) files.push_back(entry.path());
  // Directory order is unspecified; sorting makes the sequence of shots and the preview's choice
  // repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

void SimulatedCamera::SetFolder(std::filesystem::path folder) {
  _folder = std::move(folder);
  _nextIndex = 0;
  // Forgetting the cached picture makes MakeFrame load one from the new folder. A picture set
  // explicitly survives the change.
  if (!_customPreview) _previewPicture = {};
  if (_previewing) MakeFrame();
}

std::string SimulatedCamera::NextPicture() {
  auto files = Pictures();
  // Cycles through the folder: three files give indices 0, 1, 2, then 0 again.
  if (!files.empty()) return files[_nextIndex++ % files.size()].string();
  std::error_code ec;
  std::filesystem::create_directories(_outputFolder, ec);
  char name[32];
  // The counter goes up before use, so the first name is IMG_0001.jpg and DrawnShot gets the same
  // number.
  std::snprintf(name, sizeof name, "IMG_%04d.jpg", ++_drawn);
  const auto file = _outputFolder / name;
  if (!platform::media::ImageCodec::SaveJpgFile(DrawnShot(_drawn), 90, file).ok()) {
    Log::Warning("simulated camera: could not write a shot");
    // TakePicture counts an empty path as a cancelled picture, so a failed write reaches the
    // caller as a cancellation.
    return "";
  }
  return file.string();
}

void SimulatedCamera::TakePicture(PictureTaken done) {
  ++picturesRequested;
  std::string path;
  // A requested cancellation goes first, then a scripted path, then the folder or a drawn shot. A
  // cancellation uses up no scripted path.
  if (_cancelNext > 0) {
    --_cancelNext;
  } else if (!_scriptedPaths.empty()) {
    path = std::move(_scriptedPaths.front());
    _scriptedPaths.pop_front();
  } else {
    path = NextPicture();
  }
  if (path.empty()) ++picturesCancelled;
  else ++picturesTaken;
  _answers.emplace_back(std::move(done), std::move(path));
}

void SimulatedCamera::StartPreview() {
  _previewing = true;
  MakeFrame();
}

void SimulatedCamera::StopPreview() { _previewing = false; }

void SimulatedCamera::SetPreviewPicture(const PixelImage& picture) {
  _customPreview = picture.Valid();
  // An invalid picture clears the custom one, and the preview goes back to the folder's first
  // file.
  _previewPicture = picture.Valid() ? picture : PixelImage{};
  if (_previewing) MakeFrame();
}

bool SimulatedCamera::SetPreviewPictureFile(const std::filesystem::path& file) {
  auto decoded = platform::media::ImageCodec::LoadTexture(file);
  // A file that cannot be decoded leaves the current preview as it was.
  if (!decoded.ok() || !decoded.texture) return false;
  SetPreviewPicture(FromTexture(*decoded.texture));
  return true;
}

// Fits the picture inside the frame without distortion, centred on opaque dark grey. A 1600 x 900
// picture in a 640 x 480 frame scales by 0.4 to 640 x 360 and starts at row 60.
PixelImage SimulatedCamera::Letterbox(const PixelImage& picture, int width, int height) {
  PixelImage frame;
  frame.width = width;
  frame.height = height;
  frame.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  for (size_t i = 0; i < frame.rgba.size(); i += 4) {
    frame.rgba[i] = frame.rgba[i + 1] = frame.rgba[i + 2] = 32;
    frame.rgba[i + 3] = 255;
  }
  if (!picture.Valid()) return frame;
  const double scale = std::min(static_cast<double>(width) / picture.width, static_cast<double>(height) / picture.height);
  // At least one pixel, since a very long, thin picture could otherwise round down to nothing.
  const int w = std::max(1, static_cast<int>(picture.width * scale));
  const int h = std::max(1, static_cast<int>(picture.height * scale));
  const int x0 = (width - w) / 2, y0 = (height - h) / 2;
  for (int y = 0; y < h; ++y) {
    // Takes the nearest source row at or above; the limit guards against rounding past the last
    // one.
    const int sy = std::min(picture.height - 1, static_cast<int>(y / scale));
    for (int x = 0; x < w; ++x) {
      const int sx = std::min(picture.width - 1, static_cast<int>(x / scale));
      const uint8_t* s = &picture.rgba[(static_cast<size_t>(sy) * picture.width + sx) * 4];
      uint8_t* d = &frame.rgba[(static_cast<size_t>(y0 + y) * width + x0 + x) * 4];
      d[0] = s[0];
      d[1] = s[1];
      d[2] = s[2];
      d[3] = 255;
    }
  }
  return frame;
}

void SimulatedCamera::MakeFrame() {
  // The decoded picture is kept, so later frames skip the file. If loading fails it stays invalid,
  // the frame is plain grey, and the next call tries again.
  if (!_previewPicture.Valid()) {
    auto files = Pictures();
    if (!files.empty()) {
      auto decoded = platform::media::ImageCodec::LoadTexture(files.front());
      if (decoded.ok() && decoded.texture) _previewPicture = FromTexture(*decoded.texture);
    }
  }
  // A new image is allocated each time, so readers still holding the previous frame see it
  // unchanged.
  _frame = std::make_shared<const PixelImage>(Letterbox(_previewPicture, PREVIEW_WIDTH, PREVIEW_HEIGHT));
  ++_frameNumber;
}

void SimulatedCamera::Advance(double) {
  // The preview's picture stays; each app frame is a new camera frame of it.
  if (_previewing) ++_frameNumber;
  // The queue is emptied before any callback runs, because a callback may call TakePicture again.
  // Its new answer then waits for the next Advance instead of altering the list being walked.
  auto due = std::move(_answers);
  _answers.clear();
  for (auto& [done, path] : due)
    if (done) done(path);
}

}  // namespace varko::camera
