#include "tools/operator-sim/RegisterMedia.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace operator_sim {

namespace {

constexpr const char* FOLDER = "/register/image/";
constexpr const char* INTERIOR[] = {"painel", "odometro", "bancos-dianteiros", "bancos-traseiros", "manual"};

// Pads to two digits, so 7 gives "07" and 12 gives "12".
std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Cairo hands over the PNG in pieces; the closure is the string they are joined in.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::vector<std::string> RegisterReferencePaths() {
  std::vector<std::string> paths = {std::string(FOLDER) + "cnh-ex.png", std::string(FOLDER) + "crlv-ex.png"};
  for (int n = 1; n <= 8; ++n) {
    paths.push_back(std::string(FOLDER) + "exterior-reference-" + Two(n) + ".png");
    paths.push_back(std::string(FOLDER) + "exterior-position-" + Two(n) + ".png");
  }
  for (const char* name : INTERIOR) paths.push_back(std::string(FOLDER) + name + ".png");
  return paths;
}

std::optional<std::string> MakeReferencePng(const std::string& path) {
  const auto known = RegisterReferencePaths();
  if (std::find(known.begin(), known.end(), path) == known.end()) return std::nullopt;
  // The lookup above makes this cut valid, since a known path has the folder prefix and a
  // four-character ending: "/register/image/cnh-ex.png" leaves "cnh-ex".
  const std::string name = path.substr(std::string(FOLDER).size(), path.size() - std::string(FOLDER).size() - 4);
  const bool document = name == "cnh-ex" || name == "crlv-ex";
  const bool position = name.starts_with("exterior-position-");
  const int width = document ? 640 : 480;
  const int height = document ? 420 : 320;
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
  // Declared after the surface, so the context is released first.
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
  cairo_t* c = cr.get();
  // A position picture is an outline on a clear ground, laid over the camera preview.
  if (position) {
    cairo_set_source_rgba(c, 0, 0, 0, 0);
  } else {
    cairo_set_source_rgb(c, document ? 0.93 : 0.20, document ? 0.95 : 0.24, document ? 0.90 : 0.30);
  }
  // SOURCE replaces colour and alpha alike; OVER then lets the strokes blend onto the ground.
  cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
  cairo_paint(c);
  cairo_set_operator(c, CAIRO_OPERATOR_OVER);
  cairo_set_line_width(c, 6);
  cairo_set_source_rgb(c, 0.15, 0.55, 0.95);
  if (document) {
    cairo_rectangle(c, 30, 30, width - 60, height - 60);
    cairo_stroke(c);
    for (int line = 0; line < 5; ++line) {
      // Each bar is 30 shorter than the one above, from 340 down to 220.
      cairo_rectangle(c, 230, 80 + line * 50, 340 - line * 30, 14);
      cairo_fill(c);
    }
    cairo_rectangle(c, 60, 80, 140, 180);
    cairo_stroke(c);
  } else {
    // A vehicle seen from its side: body, cabin and two wheels.
    cairo_rectangle(c, 60, 150, 360, 80);
    cairo_stroke(c);
    cairo_move_to(c, 140, 150);
    cairo_line_to(c, 190, 95);
    cairo_line_to(c, 320, 95);
    cairo_line_to(c, 360, 150);
    cairo_stroke(c);
    for (double x : {140.0, 340.0}) {
      cairo_arc(c, x, 235, 32, 0, 2 * M_PI);
      // Stroking empties the path, so no line joins the first wheel to the second.
      cairo_stroke(c);
    }
  }
  cairo_set_source_rgb(c, position ? 0.15 : 1, position ? 0.55 : 1, position ? 0.95 : 1);
  // Documents have a light ground, so their label is dark instead of white.
  if (document) cairo_set_source_rgb(c, 0.1, 0.1, 0.1);
  cairo_select_font_face(c, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(c, 26);
  cairo_move_to(c, 40, height - 40);
  cairo_show_text(c, name.c_str());
  cairo_surface_flush(surface.get());
  std::string png;
  if (cairo_surface_write_to_png_stream(surface.get(), Append, &png) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  return png;
}

}  // namespace operator_sim
