#pragma once

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace varko::test {

struct PdfSamplePage {
  double width = 300, height = 400;  // points
  double r = 1, g = 1, b = 1;        // the page is filled with this colour
};

// A real PDF made with cairo's PDF surface: one filled page per entry, each with a line of text.
inline std::vector<uint8_t> MakePdf(const std::vector<PdfSamplePage>& pages) {
  std::vector<uint8_t> out;
  if (pages.empty()) return out;
  auto write = [](void* closure, const unsigned char* data, unsigned int length) {
    auto* o = static_cast<std::vector<uint8_t>*>(closure);
    o->insert(o->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
  };
  cairo_surface_t* s = cairo_pdf_surface_create_for_stream(write, &out, pages[0].width, pages[0].height);
  cairo_t* cr = cairo_create(s);
  for (size_t i = 0; i < pages.size(); ++i) {
    const auto& p = pages[i];
    cairo_pdf_surface_set_size(s, p.width, p.height);
    cairo_set_source_rgb(cr, p.r, p.g, p.b);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, 10, 20);
    cairo_set_font_size(cr, 12);
    cairo_show_text(cr, ("Page " + std::to_string(i + 1)).c_str());
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  cairo_surface_finish(s);
  cairo_surface_destroy(s);
  return out;
}

// `count` portrait pages of alternating colours.
inline std::vector<uint8_t> MakePdf(int count) {
  std::vector<PdfSamplePage> pages;
  for (int i = 0; i < count; ++i) pages.push_back({595, 842, i % 2 ? 0.2 : 0.9, 0.6, i % 2 ? 0.9 : 0.2});
  return MakePdf(pages);
}

// A small, well-formed PDF of `count` empty pages written by hand (cairo would take minutes for
// 100,000 pages): one page tree, every page its own object, an exact cross-reference table.
inline std::vector<uint8_t> MakeManyPagePdf(int count) {
  std::string out = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  auto object = [&](const std::string& body) {
    offsets.push_back(out.size());
    out += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
  };
  object("<< /Type /Catalog /Pages 2 0 R >>");
  std::string kids;
  for (int i = 0; i < count; ++i) kids += std::to_string(3 + i) + " 0 R ";
  object("<< /Type /Pages /Count " + std::to_string(count) + " /Kids [" + kids + "] >>");
  for (int i = 0; i < count; ++i) object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>");
  const std::size_t xref = out.size();
  out += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
  char line[32];
  for (std::size_t offset : offsets) {
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    out += line;
  }
  out += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return std::vector<uint8_t>(out.begin(), out.end());
}

}  // namespace varko::test
