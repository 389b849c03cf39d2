/*
 * Runs the PDF viewer component in a UI test scene, fed from memory and over HTTPS from a
 * simulated server. The fixture's listeners record loads, errors and scroll reports, while layout
 * and page drawing follow as frames run, so the tests step frames before they measure. The online
 * fixture adds a host with good, cut and slow documents, and an HTTP client polled from the frame
 * loop.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/net/HttpClient.h"
#include "platform/pdf/PdfViewer.h"
#include "platform/ui/ScrollRect.h"
#include "tests/platform/ui/UiTestFixture.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/PdfSample.h"
#include "tests/tools/operator-sim/SimTestServer.h"

namespace varko {
namespace {

using test::MakePdf;

class Viewer : public testing::UiFixture {
 protected:
  Viewer() {
    // Comes before Build so that the type name PdfViewer in the scene text can be resolved.
    RegisterPdfComponents(rt.registry());
    // maxZoom is text where a number belongs; the zoom test relies on this to see the default of 4
    // stay in force.
    Object* o = Build(R"({"name":"Pdf","rect":{"sizeDelta":[300,400]},
      "components":[{"type":"Image"},{"type":"PdfViewer","zoomStep":0.5,"maxZoom":"big"}]})");
    viewer = o->GetComponent<PdfViewer>();
    viewer->onLoaded.AddListener([this] { ++loaded; });
    viewer->onError.AddListener([this](PdfStatus s) { errors.push_back(s.error); });
    viewer->onScrollChanged.AddListener([this](float v) { scrolls.push_back(v); });
  }
  Rect CanvasRectOf(const Object* o) { return ui.layout().CanvasRect(*o); }
  // Returns 0 for a page without an image, whether it is not drawn yet or already released.
  int DrawnWidth(int page) {
    auto img = viewer->PageImage(page);
    return img ? img->width : 0;
  }

  // Belongs to the scene and is not owned here, so it must not be used once its object is
  // destroyed.
  PdfViewer* viewer = nullptr;
  int loaded = 0;
  std::vector<PdfError> errors;
  std::vector<float> scrolls;
};

TEST_F(Viewer, PagesStackVerticallyAndOnlyThoseNearTheViewAreDrawn) {
  viewer->LoadFromBytes(MakePdf(10));
  // Checked before any frame: loading from bytes reports its result within the call.
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(viewer->isLoaded());
  EXPECT_EQ(viewer->pageCount(), 10);
  Frame();
  // Pages are fitted to the view's width of 300 and keep their 595 x 842 shape, which gives a
  // height of about 424.5.
  float pageHeight = 300.0f * 842 / 595;
  for (int i = 0; i < 10; ++i) {
    Rect r = CanvasRectOf(viewer->PageObject(i));
    EXPECT_NEAR(r.width, 300, 0.5f);
    EXPECT_NEAR(r.height, pageHeight, 0.5f);
    if (i > 0) {
      // Canvas y grows upward, so the earlier page has the larger y and the difference is one page
      // height plus the spacing.
      EXPECT_NEAR(CanvasRectOf(viewer->PageObject(i - 1)).y - r.y, pageHeight + viewer->pageSpacing, 0.5f);
    }
  }
  // The first frame draws the first visible page alone; the page within half a view below
  // follows in the next frame.
  EXPECT_EQ(DrawnWidth(0), 300);
  EXPECT_EQ(DrawnWidth(1), 0);
  Frame();
  EXPECT_EQ(DrawnWidth(1), 300);
  EXPECT_EQ(DrawnWidth(9), 0);
  // Position 1 is the top of the document and 0 the bottom.
  EXPECT_NEAR(viewer->verticalNormalizedPosition(), 1, 1e-3f);
  // A page is the colour of the document's first page at its centre.
  auto img = viewer->PageImage(0);
  const uint8_t* c = img->rgba.data() + (static_cast<size_t>(img->height / 2) * img->width + img->width / 2) * 4;
  EXPECT_NEAR(c[0], 230, 3);
  EXPECT_NEAR(c[2], 51, 3);
}

TEST_F(Viewer, ZoomStepsAndScrollingKeepTheirBoundsAndReportChanges) {
  viewer->LoadFromBytes(MakePdf(6));
  Frame();
  EXPECT_FLOAT_EQ(viewer->zoom(), 1);
  EXPECT_FLOAT_EQ(viewer->maxZoom, 4);  // a mistyped scene value keeps the default
  // One step of 0.5 takes the zoom from 1 to 1.5 and the page width from 300 to 450.
  viewer->ZoomIn();
  EXPECT_FLOAT_EQ(viewer->zoom(), 1.5f);
  Frame();
  EXPECT_NEAR(CanvasRectOf(viewer->PageObject(0)).width, 450, 0.5f);
  EXPECT_EQ(DrawnWidth(0), 450);  // drawn again at the new size
  // Ten presses overshoot in both directions, so the zoom must stop at maxZoom and, on the way
  // back, at 1.
  for (int i = 0; i < 10; ++i) viewer->ZoomIn();
  EXPECT_FLOAT_EQ(viewer->zoom(), 4);
  for (int i = 0; i < 10; ++i) viewer->ZoomOut();
  EXPECT_FLOAT_EQ(viewer->zoom(), 1);

  // Drops reports from the loading and zooming above, so that a report found below comes from this
  // scroll.
  scrolls.clear();
  viewer->SetVerticalNormalizedPosition(0);
  Frames(2);
  ASSERT_FALSE(scrolls.empty());
  EXPECT_NEAR(scrolls.back(), 0, 1e-3f);
  EXPECT_NEAR(viewer->verticalNormalizedPosition(), 0, 1e-3f);
  EXPECT_GT(DrawnWidth(5), 0);
  EXPECT_EQ(DrawnWidth(0), 0);  // released once far from the view
  // Zooming keeps the part of the document in view.
  viewer->SetVerticalNormalizedPosition(0.5f);
  Frame();
  // The content grows with the zoom, so a scroll offset kept in pixels would shift the normalized
  // position away from 0.5.
  viewer->ZoomIn();
  Frame();
  EXPECT_NEAR(viewer->verticalNormalizedPosition(), 0.5f, 0.01f);
  viewer->SetVerticalNormalizedPosition(7);  // beyond the top reads as the top
  Frame();
  EXPECT_NEAR(viewer->verticalNormalizedPosition(), 1, 1e-3f);
}

TEST_F(Viewer, DraggingScrollsTheDocumentAndReportsIt) {
  viewer->LoadFromBytes(MakePdf(6));
  Frame();
  Vec2 c = Center(viewer->gameObject());
  // Dragging toward smaller y leaves the top, and dragging toward larger y returns to it.
  Drag(c, {c.x, c.y - 300});
  Frames(5);
  ASSERT_FALSE(scrolls.empty());
  float v = viewer->verticalNormalizedPosition();
  EXPECT_LT(v, 1);
  // The exact distance is left open; what must hold is that the last report agrees with the
  // position read from the viewer.
  EXPECT_NEAR(scrolls.back(), v, 1e-3f);
  Drag(c, {c.x, c.y + 5000});  // past the top: held at the top
  Frames(30);
  EXPECT_NEAR(viewer->verticalNormalizedPosition(), 1, 1e-3f);
}

TEST_F(Viewer, ABadDocumentEndsInAnErrorAndShowsNothing) {
  auto good = MakePdf(3);
  std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(good.size() * 2 / 3));
  viewer->LoadFromBytes(cut);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], PdfError::Truncated);
  EXPECT_EQ(loaded, 0);
  EXPECT_FALSE(viewer->isLoaded());
  EXPECT_EQ(viewer->status().error, PdfError::Truncated);
  viewer->LoadFromBytes(good);
  Frame();
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(viewer->pageCount(), 3);
  // A failed load also removes the good document shown before it, down to the page objects under
  // Content.
  viewer->LoadFromBytes({'n', 'o', 'p', 'e'});
  Frame();
  EXPECT_EQ(errors.back(), PdfError::NotPdf);
  EXPECT_EQ(viewer->pageCount(), 0);
  EXPECT_EQ(viewer->PageObject(0), nullptr);
  EXPECT_EQ(viewer->object().Find("Content")->ChildCount(), 0u);
}

// The viewer fetching from the simulator over HTTPS with the client polled by the frame loop.
class ViewerOnline : public Viewer {
 protected:
  struct PdfHost : operator_sim::HostService {
    std::vector<uint8_t> pdf = MakePdf(3);
    operator_sim::SimReply Handle(const operator_sim::SimRequest& r) override {
      std::string body(pdf.begin(), pdf.end());
      if (r.path == "/terms.pdf") return operator_sim::SimReply::Text(body, "application/pdf");
      // Half the document goes out as a complete reply, so the transfer succeeds and the fault
      // shows up when the PDF is read, as Truncated and not Network.
      if (r.path == "/cut.pdf") return operator_sim::SimReply::Text(body.substr(0, body.size() / 2), "application/pdf");
      if (r.path == "/slow.pdf") {
        auto reply = operator_sim::SimReply::Text(body, "application/pdf");
        reply.delayMs = 300;
        return reply;
      }
      return operator_sim::SimReply::Status(404, "not found");
    }
  };
  ViewerOnline() : http(server.ClientConfig()) {
    server.Sim().Router().Add("pdf.media.localhost", std::make_shared<PdfHost>());
    // Ties the client to the frame loop: requests move on as frames run, which is why the waiting
    // loops below call Frame().
    rt.AddFrameHook(FramePhase::Poll, [this] { http.Poll(); });
    viewer->SetHttpClient(&http);
  }
  // Frames until the viewer has finished (at most 10 s of real time for the network).
  void Settle() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (viewer->isLoading() && std::chrono::steady_clock::now() < deadline) {
      // Waits briefly for network activity, so the loop does not spin at full speed between
      // frames.
      http.WaitForActivity(20);
      Frame();
    }
    // One more frame after loading ends, so the new pages are laid out and drawn before a test
    // looks at them.
    Frame();
  }
  // Must stay declared before http, whose constructor takes this server's configuration; members
  // are built in order of declaration.
  test_support::SimTestServer server;
  platform::net::HttpClient http;
};

TEST_F(ViewerOnline, LoadsFromAnAddressAndFailuresEndInErrors) {
  viewer->LoadFromUrl(server.Sim().Url("pdf.media.localhost", "/terms.pdf"));
  // Unlike loading from bytes, this returns while the request is still running.
  EXPECT_TRUE(viewer->isLoading());
  Settle();
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(viewer->pageCount(), 3);
  EXPECT_GT(DrawnWidth(0), 0);
  // A 404 reply and a refused connection both count as Network, while plain http and file
  // addresses end in BadAddress.
  struct Case {
    std::string url;
    PdfError error;
  } cases[] = {
      {server.Sim().Url("pdf.media.localhost", "/cut.pdf"), PdfError::Truncated},
      {server.Sim().Url("pdf.media.localhost", "/missing.pdf"), PdfError::Network},
      {"https://pdf.media.localhost:" + std::to_string(test::ClosedPort()) + "/terms.pdf", PdfError::Network},
      {"http://pdf.media.localhost/terms.pdf", PdfError::BadAddress},
      {"file:///etc/passwd", PdfError::BadAddress},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    // Cleared for each case, so that the size check below counts the errors of this load alone.
    errors.clear();
    viewer->LoadFromUrl(c.url);
    Settle();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], c.error);
    EXPECT_FALSE(viewer->isLoaded());
  }
  EXPECT_EQ(loaded, 1);
}

TEST_F(ViewerOnline, ALateReplyIsDroppedAndAClosedViewerIsLeftAlone) {
  viewer->LoadFromUrl(server.Sim().Url("pdf.media.localhost", "/slow.pdf"));
  viewer->LoadFromBytes(MakePdf(5));  // given another document meanwhile
  Settle();
  // Settle may return as soon as the second document is in, with the slow request still open. This
  // loop gives its 300 ms reply time to arrive, or ends early if the request is gone, so that a
  // late 3-page document would show up in the checks.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (std::chrono::steady_clock::now() < deadline && http.InFlight() > 0) {
    http.WaitForActivity(20);
    Frame();
  }
  EXPECT_EQ(viewer->pageCount(), 5);
  EXPECT_EQ(loaded, 1);
  viewer->LoadFromUrl(server.Sim().Url("pdf.media.localhost", "/slow.pdf"));
  // Destroyed while its request is running; viewer must not be touched from here on.
  rt.Destroy(viewer->gameObject());
  Frame();
  EXPECT_EQ(http.InFlight(), 0u);  // the request ended with the viewer
}

TEST_F(ViewerOnline, AReplyAboveItsByteLimitFails) {
  platform::net::HttpRequest request;
  request.url = server.Sim().Url("pdf.media.localhost", "/terms.pdf");
  // Far below the size of the document, so the limit is hit during the transfer; tooLarge tells
  // this failure from others.
  request.maxBodyBytes = 100;
  auto r = test_support::RunOne(http, request);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.tooLarge);
  EXPECT_LE(r.body.size(), 100u);
}

}  // namespace
}  // namespace varko
