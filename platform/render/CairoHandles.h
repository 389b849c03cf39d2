/*
 * Ties cairo, pango and GObject resources to unique_ptr types whose deleters call the matching
 * release function. A handle must be given a reference its holder owns, such as the result of a
 * create, new or copy call; a pointer borrowed from a getter would be released once too often.
 * unique_ptr skips the deleter on null, so empty handles need no check.
 */
#pragma once

#include <memory>

#include <cairo.h>
#include <pango/pangocairo.h>

namespace varko {

// Owning handles for the cairo and pango objects the renderer keeps.
struct CairoSurfaceDeleter {
  // Drops one reference only: a cairo context or pattern still using the surface keeps it alive.
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct CairoPatternDeleter {
  void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};
struct CairoFontOptionsDeleter {
  void operator()(cairo_font_options_t* o) const { cairo_font_options_destroy(o); }
};
// Takes void* so that one deleter fits both PangoContext and PangoLayout.
struct GObjectDeleter {
  void operator()(void* o) const { g_object_unref(o); }
};
struct PangoFontDescriptionDeleter {
  void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
};
struct PangoAttrListDeleter {
  void operator()(PangoAttrList* l) const { pango_attr_list_unref(l); }
};

using CairoSurface = std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter>;
using CairoContext = std::unique_ptr<cairo_t, CairoDeleter>;
using CairoPattern = std::unique_ptr<cairo_pattern_t, CairoPatternDeleter>;
using CairoFontOptions = std::unique_ptr<cairo_font_options_t, CairoFontOptionsDeleter>;
using PangoContextPtr = std::unique_ptr<PangoContext, GObjectDeleter>;
using PangoLayoutPtr = std::unique_ptr<PangoLayout, GObjectDeleter>;
using PangoFontDescriptionPtr = std::unique_ptr<PangoFontDescription, PangoFontDescriptionDeleter>;
using PangoAttrListPtr = std::unique_ptr<PangoAttrList, PangoAttrListDeleter>;

// A surface is usable only when cairo reports no error (a failed create still returns one).
inline bool SurfaceOk(const CairoSurface& s) { return s && cairo_surface_status(s.get()) == CAIRO_STATUS_SUCCESS; }

}  // namespace varko
