// Writes the narration clips that the media host serves: short OGG Vorbis tunes, one per file,
// each a little longer than the one before it so that a listener (or a test) tells them apart.
// Usage: sim-clips OUTPUT-FOLDER
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int RATE = 22050;
constexpr double PI = 3.14159265358979323846;

struct Clip {
  std::string path;    // under the output folder
  double seconds;
  // Pitch of the first note; each further note is 1.25 times the one before, so 392 gives 392, 490
  // and 612.5.
  double baseHz;
};

// Three notes rising from baseHz, each faded in and out so the joins do not click.
std::vector<float> Tune(const Clip& clip) {
  const auto frames = static_cast<size_t>(clip.seconds * RATE);
  std::vector<float> pcm(frames);
  const double note = clip.seconds / 3;
  for (size_t i = 0; i < frames; ++i) {
    double t = static_cast<double>(i) / RATE;
    // The cap keeps rounding at the very end of the clip from starting a fourth note.
    int n = std::min(2, static_cast<int>(t / note));
    double hz = clip.baseHz * std::pow(1.25, n);
    double local = t - n * note;
    // Rises over the first 0.03 seconds of a note and falls over the last: in a 1.5 second clip
    // each note lasts 0.5 seconds and is at full level from 0.03 to 0.47.
    double envelope = std::min({1.0, local / 0.03, (note - local) / 0.03});
    // The factor 0.4 keeps the peaks well inside the encoder's range of -1 to 1, and max stops a
    // rounding error from making the level negative.
    pcm[i] = static_cast<float>(0.4 * std::max(0.0, envelope) * std::sin(2 * PI * hz * t));
  }
  return pcm;
}

// RAII owner of the encoder's state.
struct Encoder {
  vorbis_info info{};
  vorbis_comment comment{};
  vorbis_dsp_state dsp{};
  vorbis_block block{};
  ogg_stream_state stream{};
  // Sets up only what needs no settings; Write initialises the rest. The members start zeroed so
  // that the destructor can clear them even when Write returns early.
  Encoder() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  ~Encoder() {
    // Clears in the reverse order of the setup, because the block refers to the dsp state and that
    // to the info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
};

bool Write(const Clip& clip, const std::filesystem::path& file) {
  Encoder e;
  if (vorbis_encode_init_vbr(&e.info, 1, RATE, 0.1f) != 0) return false;
  vorbis_comment_add_tag(&e.comment, "TITLE", clip.path.c_str());
  vorbis_analysis_init(&e.dsp, &e.info);
  vorbis_block_init(&e.dsp, &e.block);
  // Each file holds a single stream, so a fixed serial number is enough.
  ogg_stream_init(&e.stream, 1);
  std::string out;
  ogg_page page;
  ogg_packet header, comments, code;
  vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &comments, &code);
  ogg_stream_packetin(&e.stream, &header);
  ogg_stream_packetin(&e.stream, &comments);
  ogg_stream_packetin(&e.stream, &code);
  // Flushing forces the three header packets out even if they do not fill a page, so that the
  // audio begins on a fresh page, as Ogg Vorbis requires.
  while (ogg_stream_flush(&e.stream, &page)) {
    out.append(reinterpret_cast<char*>(page.header), page.header_len);
    out.append(reinterpret_cast<char*>(page.body), page.body_len);
  }
  const std::vector<float> pcm = Tune(clip);
  constexpr size_t CHUNK = 1024;
  // The loop runs one round past the samples. A 1.5 second clip has 33075 of them: 32 full chunks,
  // one of 307, then a round with n = 0 that tells the encoder to finish.
  for (size_t at = 0;; at += CHUNK) {
    size_t n = at < pcm.size() ? std::min(CHUNK, pcm.size() - at) : 0;
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
      std::copy(pcm.begin() + static_cast<long>(at), pcm.begin() + static_cast<long>(at + n), buffer[0]);
    }
    vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));  // 0: the end of the stream
    bool ended = false;
    // The encoder holds samples back until it has a whole block, so a chunk may give none or
    // several.
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
      vorbis_analysis(&e.block, nullptr);
      vorbis_bitrate_addblock(&e.block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&e.dsp, &packet)) {
        ogg_stream_packetin(&e.stream, &packet);
        // Gives a page once enough packets have gathered; the end of the stream releases the last
        // one.
        while (ogg_stream_pageout(&e.stream, &page)) {
          out.append(reinterpret_cast<char*>(page.header), page.header_len);
          out.append(reinterpret_cast<char*>(page.body), page.body_len);
          if (ogg_page_eos(&page)) ended = true;
        }
      }
    }
    if (n == 0 || ended) break;
  }
  std::filesystem::create_directories(file.parent_path());
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  f.write(out.data(), static_cast<std::streamsize>(out.size()));
  // False if the file could not be opened, since the stream then stays in a failed state.
  return static_cast<bool>(f);
}

std::vector<Clip> Clips() {
  std::vector<Clip> clips;
  // Each clip is 0.25 seconds longer and 20 Hz higher than the one before: four clips last 1.5,
  // 1.75, 2.0 and 2.25 seconds.
  auto series = [&clips](const std::string& folder, const std::string& stem, int count, double baseHz) {
    for (int i = 0; i < count; ++i)
      clips.push_back({folder + stem + std::to_string(i) + ".ogg", 1.5 + 0.25 * i, baseHz + 20 * i});
  };
  series("onboarding/audio/", "buyer_onboarding_", 4, 392);
  series("onboarding/audio/", "seller_onboarding_", 4, 330);
  series("onboarding/audio/", "documents_onboarding_", 3, 294);
  // The AR onboarding's two guidance clips, for Brazil and (suffix "_pe") Peru.
  for (const char* suffix : {"", "_pe"}) {
    // Makes Peru's clips half a second longer than Brazil's at the same pitch; the step messages
    // get a fifth of that, 0.7 seconds against 0.6.
    double shift = std::string(suffix).empty() ? 0 : 0.5;
    clips.push_back({std::string("register/audio/360_onboarding") + suffix + ".ogg", 2.0 + shift, 262});
    clips.push_back({std::string("register/audio/360_onboarding_2_new") + suffix + ".ogg", 2.5 + shift, 349});
    // The registration's guidance clips and the 26 step messages of the AR capture, short tunes
    // of their own pitch.
    clips.push_back({std::string("register/audio/fotos_360") + suffix + ".ogg", 1.5 + shift, 440});
    clips.push_back({std::string("register/audio/cadastro_finalizado_clean") + suffix + ".ogg", 1.5 + shift, 523});
    // The position sets the pitch, from 220 Hz up to 220 + 15 * 25 = 595, so a name put in the
    // middle shifts all later ones.
    static const char* const STEPS[] = {
        "1_direita", "1_esquerda", "1_frente", "1_tras", "2_direita", "2_esquerda", "2_frente",
        "2_tras", "3_direita", "3_esquerda", "3_frente", "3_tras", "0_direita", "0_esquerda",
        "0_frente", "0_tras", "align_and_aim_new", "scan_floor_new", "front_tire_new", "back_tire_new",
        "scan_ok_start_new", "very_good", "ending", "attention_alert_new", "inicial_quadrados_automatico_clean",
        "reforco_user_perdido"};
    int index = 0;
    for (const char* step : STEPS)
      clips.push_back({std::string("register/audio/steps/") + step + suffix + ".ogg", 0.6 + shift / 5, 220.0 + 15 * index++});
  }
  return clips;
}

}  // namespace

// Returns 2 for wrong usage and 1 at the first clip that fails, leaving the files already written
// in place.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sim-clips OUTPUT-FOLDER\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  for (const Clip& clip : Clips())
    if (!Write(clip, root / clip.path)) {
      std::fprintf(stderr, "sim-clips: %s could not be written\n", clip.path.c_str());
      return 1;
    }
  return 0;
}
