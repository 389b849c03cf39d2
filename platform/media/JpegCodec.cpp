/*
 * Turns JPEG bytes into RGBA textures and back through libjpeg. Decode and Encode own the buffers
 * and a heap-allocated state, and pass it to RunDecode or RunEncode, which set the jump target and
 * make the library calls that may jump. A fatal error comes back as a false return with its text
 * in the state's ErrorManager, while flags in DecodeState tell an image refused for size or budget
 * from a damaged one. The libjpeg object is destroyed by the caller before it looks at the
 * outcome.
 */
#include "platform/media/JpegCodec.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

namespace platform::media {
namespace {

// libjpeg reports fatal errors through error_exit, which must not return; it jumps back to the
// setjmp of the function that drives the library. Those functions hold no C++ objects of their
// own, so the jump skips no destructor.
struct ErrorManager {
  // Must stay the first member: the handlers get a pointer to this part from libjpeg and cast it
  // to the whole ErrorManager.
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  int warnings;
};

void OnFatalError(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

void OnMessage(j_common_ptr cinfo, int level) {
  // Negative levels are warnings about damaged data; the rest is trace output and is dropped.
  if (level >= 0) return;
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  // Keeps the text of the first warning and only counts later ones. Decode rejects the image when
  // the count is above zero.
  if (err->warnings++ == 0) (*cinfo->err->format_message)(cinfo, err->message);
}

void InitErrors(ErrorManager* err) {
  std::memset(err, 0, sizeof(*err));
  // Fills the whole table with defaults, so the two handlers below have to be set after it.
  jpeg_std_error(&err->pub);
  err->pub.error_exit = OnFatalError;
  err->pub.emit_message = OnMessage;
}

constexpr long MAX_DECODER_MEMORY = 96L << 20;
constexpr int MAX_SCANS = 256;

// libjpeg calls this while it works through the input. A progressive file can hold many tiny scans
// that each cost a pass over the picture, so scan 257 ends the decode through the same jump as a
// fatal error.
void CheckScans(j_common_ptr cinfo) {
  auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (d->is_decompressor && d->input_scan_number > MAX_SCANS) {
    std::snprintf(reinterpret_cast<ErrorManager*>(cinfo->err)->message, JMSG_LENGTH_MAX, "too many JPEG scans");
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
  }
}

// Lives on the heap because locals changed after setjmp have no defined value after longjmp. The
// pixels and the charge belong to Decode and are only pointed to.
struct DecodeState {
  jpeg_decompress_struct cinfo;
  ErrorManager err;
  jpeg_progress_mgr progress;
  std::vector<std::uint8_t>* pixels;
  const DecodeLimits* limits;
  std::shared_ptr<MediaCharge>* charge;
  int width;
  int height;
  bool tooLarge;
  bool noRoom;
};

// The largest scale in eighths (libjpeg scales by M/8) whose output stays within `maxPixels`;
// 0 when even an eighth does not.
unsigned int LargestScale(std::uint64_t width, std::uint64_t height, std::uint64_t maxPixels) {
  // With 4000x3000 and a limit of 3,000,000 pixels, 8/8 to 5/8 are too big (5/8 gives 2500x1875)
  // and 4/8 gives 2000x1500, which just fits, so the result is 4.
  for (unsigned int eighths = 8; eighths >= 1; --eighths) {
    // Rounds up as libjpeg does for its output size, so the product tested here is the size really
    // produced.
    const std::uint64_t w = (width * eighths + 7) / 8, h = (height * eighths + 7) / 8;
    if (w * h <= maxPixels) return eighths;
  }
  return 0;
}

bool RunDecode(DecodeState* s, const std::uint8_t* data, std::size_t size) {
  // Set before the decompressor is created, since creation can already fail fatally.
  if (setjmp(s->err.jump)) return false;
  jpeg_create_decompress(&s->cinfo);
  // A progressive image keeps the coefficients of the whole picture whatever the output scale:
  // past this the library fails instead of allocating, and past MAX_SCANS the progress check does.
  s->cinfo.mem->max_memory_to_use = MAX_DECODER_MEMORY;
  // Creation clears the struct apart from a few fields such as err, so the monitor can only be
  // attached afterwards.
  s->cinfo.progress = &s->progress;
  jpeg_mem_src(&s->cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&s->cinfo, TRUE);
  std::uint64_t pixels = static_cast<std::uint64_t>(s->cinfo.image_width) * s->cinfo.image_height;
  const unsigned int eighths = LargestScale(s->cinfo.image_width, s->cinfo.image_height, s->limits->maxPixels);
  if (pixels == 0 || pixels > MAX_IMAGE_PIXELS || eighths == 0) {
    // A zero size leaves the flag clear, so Decode reports Corrupt instead of TooLarge.
    s->tooLarge = pixels != 0;
    return false;
  }
  s->cinfo.scale_num = eighths;
  s->cinfo.scale_denom = 8;
  s->cinfo.out_color_space = JCS_EXT_RGBA;
  // Yields the scaled size without starting the decode, so the budget can refuse before the pixel
  // buffer is allocated.
  jpeg_calc_output_dimensions(&s->cinfo);
  const std::size_t stride = static_cast<std::size_t>(s->cinfo.output_width) * Texture::CHANNELS;
  const std::size_t bytes = stride * s->cinfo.output_height;
  if (s->limits->budget) {
    *s->charge = s->limits->budget->Reserve(bytes);
    if (!*s->charge) {
      s->noRoom = true;
      return false;
    }
  }
  jpeg_start_decompress(&s->cinfo);
  s->width = static_cast<int>(s->cinfo.output_width);
  s->height = static_cast<int>(s->cinfo.output_height);
  s->pixels->resize(bytes);
  // The library advances output_scanline. Cut-off input does not stop the loop: the memory source
  // supplies an end marker and raises a warning, which Decode turns into a failure.
  while (s->cinfo.output_scanline < s->cinfo.output_height) {
    JSAMPROW row = s->pixels->data() + stride * s->cinfo.output_scanline;
    jpeg_read_scanlines(&s->cinfo, &row, 1);
  }
  jpeg_finish_decompress(&s->cinfo);
  return true;
}

struct EncodeState {
  jpeg_compress_struct cinfo;
  ErrorManager err;
  // Null at first, so jpeg_mem_dest allocates it with malloc; Encode copies the bytes out and
  // frees it with std::free.
  unsigned char* buffer;
  unsigned long size;
};

bool RunEncode(EncodeState* s, const Texture* image, int quality) {
  if (setjmp(s->err.jump)) return false;
  jpeg_create_compress(&s->cinfo);
  jpeg_mem_dest(&s->cinfo, &s->buffer, &s->size);
  s->cinfo.image_width = static_cast<JDIMENSION>(image->Width());
  s->cinfo.image_height = static_cast<JDIMENSION>(image->Height());
  s->cinfo.input_components = Texture::CHANNELS;
  s->cinfo.in_color_space = JCS_EXT_RGBA;
  // Needs in_color_space to be set already, and would overwrite the quality tables if called after
  // jpeg_set_quality.
  jpeg_set_defaults(&s->cinfo);
  jpeg_set_quality(&s->cinfo, quality, TRUE);
  jpeg_start_compress(&s->cinfo, TRUE);
  const std::size_t stride = static_cast<std::size_t>(image->Width()) * Texture::CHANNELS;
  while (s->cinfo.next_scanline < s->cinfo.image_height) {
    JSAMPROW row = const_cast<std::uint8_t*>(image->Pixels().data()) + stride * s->cinfo.next_scanline;
    jpeg_write_scanlines(&s->cinfo, &row, 1);
  }
  jpeg_finish_compress(&s->cinfo);
  return true;
}

}  // namespace

// The size test comes first, so shorter input is never read.
bool JpegCodec::Sniff(const std::uint8_t* data, std::size_t size) {
  return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

ImageResult JpegCodec::Decode(const std::uint8_t* data, std::size_t size, const DecodeLimits& limits) {
  if (!Sniff(data, size)) return ImageResult::Failure(MediaError::Unsupported, "not a JPEG image");
  std::vector<std::uint8_t> pixels;
  std::shared_ptr<MediaCharge> charge;
  auto state = std::make_unique<DecodeState>();
  InitErrors(&state->err);
  state->cinfo.err = &state->err.pub;
  state->progress.progress_monitor = CheckScans;
  state->pixels = &pixels;
  state->limits = &limits;
  state->charge = &charge;
  bool done = RunDecode(state.get(), data, size);
  // Needed on success and failure alike. The state starts zeroed, so this also works when creation
  // failed before a memory manager existed.
  jpeg_destroy_decompress(&state->cinfo);
  // The flags are tested before `done`, because RunDecode returns false for these refusals too and
  // they would otherwise read as Corrupt.
  if (state->tooLarge) return ImageResult::Failure(MediaError::TooLarge, "JPEG image too large");
  if (state->noRoom) return ImageResult::Failure(MediaError::NoRoom, "no room for the JPEG image in the media budget");
  if (!done) return ImageResult::Failure(MediaError::Corrupt, state->err.message);
  if (state->err.warnings > 0) return ImageResult::Failure(MediaError::Corrupt, state->err.message);
  return {MediaStatus::Ok(), Texture(state->width, state->height, std::move(pixels)), std::move(charge)};
}

EncodeResult JpegCodec::Encode(const Texture& image, int quality) {
  if (image.Width() <= 0 || image.Height() <= 0) {
    return {MediaStatus::Failure(MediaError::InvalidInput, "empty image"), {}};
  }
  if (quality < 1 || quality > 100) {
    return {MediaStatus::Failure(MediaError::InvalidInput, "JPEG quality out of range"), {}};
  }
  auto state = std::make_unique<EncodeState>();
  InitErrors(&state->err);
  state->cinfo.err = &state->err.pub;
  bool done = RunEncode(state.get(), &image, quality);
  jpeg_destroy_compress(&state->cinfo);
  EncodeResult result;
  if (done && state->buffer) {
    result.bytes.assign(state->buffer, state->buffer + state->size);
  } else {
    result.status = MediaStatus::Failure(MediaError::InvalidInput, state->err.message);
  }
  std::free(state->buffer);
  return result;
}

}  // namespace platform::media
