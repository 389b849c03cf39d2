#include "tests/tools/operator-sim/SimClient.h"

#include <gtest/gtest.h>

#include <poppler-document.h>
#include <poppler-page.h>

#include <memory>

#include "tools/operator-sim/TermsDocument.h"

namespace operator_sim {
namespace {

// The text poppler reads from every page of a PDF, and the page count.
struct Read {
  int pages = 0;
  std::string text;
};
Read ReadPdf(const std::string& bytes) {
  Read out;
  std::unique_ptr<poppler::document> doc(
      poppler::document::load_from_raw_data(bytes.data(), static_cast<int>(bytes.size())));
  if (!doc) return out;
  out.pages = doc->pages();
  for (int i = 0; i < out.pages; ++i) {
    std::unique_ptr<poppler::page> page(doc->create_page(i));
    if (page) {
      auto utf8 = page->text().to_utf8();
      out.text.append(utf8.begin(), utf8.end());
    }
  }
  return out;
}

// The terms address is a JSON string with escaped slashes on the media host of the request's port,
// and the file there is a real PDF of several pages whose text reads in the asked language.
TEST(SimTerms, EachLanguageHasItsAddressAndAReadableMultiPageDocument) {
  test_support::SimTestServer server;
  test_support::SimClient client{server};
  platform::net::HttpClient http(server.ClientConfig());
  struct Case {
    const char* language;
    const char* title;
    const char* lastPage;
  };
  for (const Case& c : {Case{"pt_br", "Termos e Condições de Uso", "Página"},
                        Case{"es_pe", "Términos y Condiciones de Uso", "Página"}}) {
    SCOPED_TRACE(c.language);
    auto reply = client.PostForm("App/getCurrentTerms", {{"language", c.language}});
    ASSERT_TRUE(reply.ok) << reply.error;
    const std::string expected = server.Sim().Url("media.localhost", TermsPath(c.language));
    std::string escaped;
    for (char ch : expected) escaped += ch == '/' ? std::string("\\/") : std::string(1, ch);
    EXPECT_EQ(reply.body, "\"" + escaped + "\"");

    platform::net::HttpRequest request;
    request.url = expected;
    auto pdf = test_support::RunOne(http, request);
    ASSERT_TRUE(pdf.ok) << pdf.error;
    EXPECT_EQ(pdf.Header("Content-Type").value_or(""), "application/pdf");
    Read read = ReadPdf(pdf.body);
    EXPECT_GE(read.pages, 3);
    EXPECT_NE(read.text.find(c.title), std::string::npos);
    EXPECT_NE(read.text.find(std::string(c.lastPage) + " " + std::to_string(read.pages) + " de " +
                             std::to_string(read.pages)),
              std::string::npos);
  }
  // Any other language has no terms.
  for (const char* language : {"en_us", "", "pt_br/../x"}) {
    auto reply = client.PostForm("App/getCurrentTerms", {{"language", language}});
    EXPECT_EQ(reply.body, "false") << language;
  }
  EXPECT_FALSE(MakeTermsPdf("en_us"));
}

}  // namespace
}  // namespace operator_sim
