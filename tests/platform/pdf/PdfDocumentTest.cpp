/*
 * Loads generated PDFs and checks what a good document yields, from page sizes to rendered pixels,
 * and which error a bad one ends in. Load returns a status together with a document, and a failed
 * load must leave the document empty. The bad inputs are good files cut or altered, hand-written
 * bytes, and files beyond the size or page limit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/pdf/PdfDocument.h"
#include "tests/support/PdfSample.h"

namespace varko {
namespace {

using test::MakePdf;

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(PdfDocument, ReadsPagesAndDrawsThemAtAScale) {
  // Each page is width, height and an RGB fill from 0 to 1; the table below expects the same fills
  // as bytes, so 1 reads as 255.
  auto pdf = MakePdf({{300, 400, 1, 0, 0}, {600, 200, 0, 0, 1}, {300, 400, 0, 1, 0}});
  auto r = PdfDocument::Load(pdf);
  ASSERT_TRUE(r.ok()) << r.status.message;
  const PdfDocument& doc = *r.document;
  EXPECT_EQ(doc.PageCount(), 3);
  EXPECT_DOUBLE_EQ(doc.PageSize(1).width, 600);
  EXPECT_DOUBLE_EQ(doc.PageSize(1).height, 200);
  // Index 3 is one past the last page and gives a zero size.
  EXPECT_EQ(doc.PageSize(3).width, 0);
  struct Case {
    int page;
    double scale;
    int width, height;
    uint8_t r, g, b;
  } cases[] = {{0, 1, 300, 400, 255, 0, 0}, {1, 0.5, 300, 100, 0, 0, 255}, {2, 2, 600, 800, 0, 255, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    auto img = doc.RenderPage(c.page, c.scale);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, c.width);
    EXPECT_EQ(img->height, c.height);
    // Pixels are rows of four-byte RGBA without padding. For the 300 x 100 image the centre is
    // pixel 50 * 300 + 150 = 15150, at byte 60600.
    const uint8_t* centre = img->rgba.data() + (static_cast<size_t>(c.height / 2) * c.width + c.width / 2) * 4;
    EXPECT_NEAR(centre[0], c.r, 2);
    EXPECT_NEAR(centre[1], c.g, 2);
    EXPECT_NEAR(centre[2], c.b, 2);
    EXPECT_EQ(centre[3], 255);
  }
  EXPECT_FALSE(doc.RenderPage(-1, 1));
  EXPECT_FALSE(doc.RenderPage(3, 1));
  EXPECT_FALSE(doc.RenderPage(0, 0));
  // NaN compares false with everything, so a check such as scale <= 0 would let it through.
  EXPECT_FALSE(doc.RenderPage(0, NAN));
  // A huge scale is drawn at the largest size that fits the pixel limit.
  auto big = doc.RenderPage(0, 1000);
  ASSERT_TRUE(big);
  EXPECT_LE(static_cast<int64_t>(big->width) * big->height, PdfDocument::MAX_PAGE_PIXELS);
  auto tex = doc.RenderPageTexture(2, 0.25);
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->Width(), 75);
  EXPECT_EQ(tex->Height(), 100);
}

TEST(PdfDocument, BadInputEndsInItsOwnError) {
  auto pdf = MakePdf(4);
  std::vector<uint8_t> truncated(pdf.begin(), pdf.begin() + static_cast<long>(pdf.size() / 2));
  std::vector<uint8_t> noTail(pdf.begin(), pdf.end() - 8);
  std::vector<uint8_t> hollow = Bytes("%PDF-1.5\n1 0 obj << /Type /Catalog >> garbage garbage\n%%EOF\n");
  std::vector<uint8_t> scrambled = pdf;
  // Alters every third byte but leaves the first and last 200 alone, so the damage sits inside the
  // file. Writing i + 200 < size avoids the unsigned wrap that size - 200 would have on a short
  // file.
  for (size_t i = 200; i + 200 < scrambled.size(); i += 3) scrambled[i] = static_cast<uint8_t>(scrambled[i] ^ 0x5a);
  // The buffer of spaces one byte over the limit expects TooLarge and not NotPdf, so size is
  // judged before content.
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    PdfError error;
  } cases[] = {
      {"empty", {}, PdfError::Empty},
      {"text", Bytes("hello, this is not a document"), PdfError::NotPdf},
      {"jpeg", {0xff, 0xd8, 0xff, 0xe0, 0, 0x10, 'J', 'F', 'I', 'F'}, PdfError::NotPdf},
      {"cut in half", truncated, PdfError::Truncated},
      {"end mark cut off", noTail, PdfError::Truncated},
      {"no page tree", hollow, PdfError::Damaged},
      {"too large", std::vector<uint8_t>(PdfDocument::MAX_BYTES + 1, ' '), PdfError::TooLarge},
      // A 100,000-page document once opened every page and put each on screen.
      {"100,000 pages", test::MakeManyPagePdf(100000), PdfError::TooLarge},
      {"one page too many", test::MakeManyPagePdf(PdfDocument::MAX_PAGES + 1), PdfError::TooLarge},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = PdfDocument::Load(c.bytes);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.status.error, c.error) << r.status.message;
    EXPECT_FALSE(r.document);
  }
  // Together with the case of one page more, this fixes the limit as inclusive.
  auto most = PdfDocument::Load(test::MakeManyPagePdf(PdfDocument::MAX_PAGES));
  ASSERT_TRUE(most.ok()) << most.status.message;
  EXPECT_EQ(most.document->PageCount(), PdfDocument::MAX_PAGES);
  // Damage inside the streams either fails the load or leaves pages that draw without crashing.
  auto r = PdfDocument::Load(scrambled);
  if (r.ok())
    for (int i = 0; i < r.document->PageCount(); ++i) r.document->RenderPage(i, 0.2);
}

}  // namespace
}  // namespace varko
