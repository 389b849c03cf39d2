/*
 * Builds an Ogg Vorbis stream in memory from a 440 Hz sine, using libvorbis and libogg. Samples
 * pass through analysis into packets and then into pages, which are appended to the result. The
 * header packets come first, and the loop ends once the page marked as the end of the stream is
 * written.
 */
#include "tests/platform/media/VorbisTestEncoder.h"

#include <cmath>
#include <cstdlib>

#include <vorbis/vorbisenc.h>

namespace {

// A page keeps its header and body in separate buffers that must follow each other directly.
void Append(platform::media::Bytes& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

platform::media::Bytes EncodeVorbisTone(int channels, int rate, double seconds) {
  platform::media::Bytes out;
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, rate, 0.3f) != 0) std::abort();
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1234);

  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  // The flush below pushes the headers out, so that audio starts on a new page as the format
  // requires.
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);

  const long total = static_cast<long>(seconds * rate);
  long written = 0;
  bool eos = false;
  while (!eos) {
    long chunk = std::min(1024L, total - written);
    if (chunk > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(chunk));
      for (long i = 0; i < chunk; ++i) {
        for (int c = 0; c < channels; ++c) {
          // Counting from written keeps the wave continuous from one 1024-sample chunk to the
          // next.
          buffer[c][i] = 0.5f * static_cast<float>(std::sin(2 * M_PI * 440.0 * (written + i) / rate));
        }
      }
      written += chunk;
    }
    // When no samples are left this reports 0, which tells the encoder that the input has ended;
    // without it no page would carry the end mark.
    vorbis_analysis_wrote(&dsp, static_cast<int>(std::max(chunk, 0L)));
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (!eos && ogg_stream_pageout(&stream, &page) != 0) {
          Append(out, page);
          if (ogg_page_eos(&page)) eos = true;
        }
      }
    }
  }
  // Released in reverse order of setup; info goes last because dsp refers to it.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}
