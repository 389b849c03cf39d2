/*
 * Decodes an in-memory Ogg Vorbis stream into one clip of interleaved floats. Decode first walks
 * the raw pages to prove the stream complete, then opens the same bytes a second time through
 * callbacks that imitate a file. The stated length is checked and charged to the budget before any
 * samples are stored, and the decoding loop holds the stream to that length and to its first
 * format. The two small wrapper classes release the library state on every early return.
 */
#include "platform/media/OggVorbisDecoder.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <cstdint>
#include <memory>

#include <ogg/ogg.h>
#include <vorbis/vorbisfile.h>

namespace platform::media {
namespace {

struct MemoryStream {
  const Bytes* data;
  std::size_t position;
};

// Follows fread: returns whole items, not bytes. With 10 bytes left, size 4 and count 5 it copies
// 8 bytes and returns 2; at the end it returns 0.
std::size_t ReadMemory(void* out, std::size_t size, std::size_t count, void* source) {
  auto* stream = static_cast<MemoryStream*>(source);
  if (size == 0) return 0;
  std::size_t available = stream->data->size() - stream->position;
  std::size_t items = std::min(count, available / size);
  std::memcpy(out, stream->data->data() + stream->position, items * size);
  stream->position += items * size;
  return items;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  auto* stream = static_cast<MemoryStream*>(source);
  ogg_int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(stream->position);
  else if (whence == SEEK_END) base = static_cast<ogg_int64_t>(stream->data->size());
  else if (whence != SEEK_SET) return -1;
  ogg_int64_t target = base + offset;
  // The position just past the last byte is allowed, as seeking to the end needs it. A refused
  // seek leaves the position unchanged, which keeps the subtraction in ReadMemory from wrapping.
  if (target < 0 || target > static_cast<ogg_int64_t>(stream->data->size())) return -1;
  stream->position = static_cast<std::size_t>(target);
  return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<MemoryStream*>(source)->position); }

class VorbisFile {
 public:
  VorbisFile() { std::memset(&_file, 0, sizeof(_file)); }
  ~VorbisFile() {
    // A failed open has already released its own state, so only an opened file is cleared.
    if (_open) ov_clear(&_file);
  }
  VorbisFile(const VorbisFile&) = delete;
  VorbisFile& operator=(const VorbisFile&) = delete;

  bool Open(MemoryStream* stream) {
    // The null close callback leaves the stream with the caller, so `stream` and its data must
    // outlive this object.
    ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
    _open = ov_open_callbacks(stream, &_file, nullptr, 0, callbacks) == 0;
    return _open;
  }
  OggVorbis_File* get() { return &_file; }

 private:
  OggVorbis_File _file;
  bool _open = false;
};

class OggSync {
 public:
  OggSync() { ogg_sync_init(&_state); }
  ~OggSync() { ogg_sync_clear(&_state); }
  OggSync(const OggSync&) = delete;
  OggSync& operator=(const OggSync&) = delete;
  ogg_sync_state* get() { return &_state; }

 private:
  ogg_sync_state _state;
};

// Walks the pages: every byte must belong to a whole page and the last page must end the stream.
bool IsCompleteStream(const Bytes& data) {
  OggSync sync;
  // All bytes go in at once, so a later 0 from ogg_sync_pageout means no further whole page
  // exists, not that more input is due.
  char* buffer = ogg_sync_buffer(sync.get(), static_cast<long>(data.size()));
  if (!buffer) return false;
  std::memcpy(buffer, data.data(), data.size());
  ogg_sync_wrote(sync.get(), static_cast<long>(data.size()));
  ogg_page page;
  bool lastEnds = false;
  int r;
  while ((r = ogg_sync_pageout(sync.get(), &page)) != 0) {
    // Negative means bytes had to be skipped to find a page, as with foreign data or a failed
    // checksum.
    if (r < 0) return false;
    lastEnds = ogg_page_eos(&page) != 0;
  }
  // Equal counters mean no partial page is left over after the last whole one. Empty input fails
  // because no page sets `lastEnds`.
  return lastEnds && sync.get()->fill == sync.get()->returned;
}

}  // namespace

AudioClipResult OggVorbisDecoder::Decode(const Bytes& data, MediaBudget* budget) {
  auto failure = [](MediaError error, const char* message) {
    return AudioClipResult{MediaStatus::Failure(error, message), {}};
  };
  if (data.size() < 4 || std::memcmp(data.data(), "OggS", 4) != 0) {
    return failure(MediaError::Unsupported, "not an OGG stream");
  }
  // The size test must come first: IsCompleteStream casts the size to long.
  if (data.size() > static_cast<std::size_t>(LONG_MAX) || !IsCompleteStream(data)) {
    return failure(MediaError::Corrupt, "truncated or damaged OGG stream");
  }
  MemoryStream stream{&data, 0};
  VorbisFile file;
  if (!file.Open(&stream)) return failure(MediaError::Corrupt, "not a readable Vorbis stream");
  vorbis_info* info = ov_info(file.get(), -1);
  if (!info || info->channels <= 0 || info->rate <= 0) {
    return failure(MediaError::Corrupt, "invalid Vorbis header");
  }
  const int channels = info->channels;
  const long rate = info->rate;
  const ogg_int64_t frames = ov_pcm_total(file.get(), -1);
  if (frames < 0) return failure(MediaError::Corrupt, "Vorbis stream without a length");
  // Dividing the limit avoids overflow in frames * channels. For stereo, 12,582,912 / 2 allows
  // 6,291,456 frames, about 142 seconds at 44.1 kHz.
  if (static_cast<std::uint64_t>(frames) > MAX_SAMPLES / static_cast<std::uint64_t>(channels)) {
    return failure(MediaError::TooLarge, "audio clip too long");
  }
  const std::size_t total = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels);
  std::shared_ptr<MediaCharge> charge;
  if (budget) {
    charge = budget->Reserve(total * sizeof(float));
    if (!charge) return failure(MediaError::NoRoom, "no room for the audio clip in the media budget");
  }
  std::vector<float> samples;
  samples.reserve(total);
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    long read = ov_read_float(file.get(), &pcm, 4096, &section);
    if (read == 0) break;
    // Negative covers holes in the data; these are refused, not skipped.
    if (read < 0) return failure(MediaError::Corrupt, "damaged Vorbis data");
    // A chained stream may switch format between sections, but a clip has one channel count and
    // one rate, so each block is compared with the first header.
    vorbis_info* current = ov_info(file.get(), section);
    if (!current || current->channels != channels || current->rate != rate) {
      return failure(MediaError::Unsupported, "Vorbis stream changes its format");
    }
    // Keeps the samples within the reserved capacity and the charged bytes.
    if (samples.size() + static_cast<std::size_t>(read) * channels > total) {
      return failure(MediaError::Corrupt, "Vorbis stream longer than it states");
    }
    for (long i = 0; i < read; ++i) {
      // The library gives one array per channel; the clip wants them interleaved, so stereo
      // becomes left 0, right 0, left 1, right 1.
      for (int c = 0; c < channels; ++c) samples.push_back(pcm[c][i]);
    }
  }
  return {MediaStatus::Ok(),
          AudioClipHandle::Create(AudioClip(channels, static_cast<int>(rate), std::move(samples)), std::move(charge))};
}

}  // namespace platform::media
