/*
 * Shows a document as a column of page objects inside a scroll view and keeps pictures only for
 * the pages near the visible part. Bytes and downloads both end in Accept, which replaces the old
 * pages, lays out the new ones and reports the result. After that LateUpdate drives the work: it
 * repeats the layout when the view width or zoom has changed, then draws or releases pages. _pages
 * and _drawnWidth run in parallel by page index, and _generation tells a current download from an
 * outdated one.
 */
#include "platform/pdf/PdfViewer.h"

#include <algorithm>
#include <cmath>

#include "platform/pdf/PdfDownload.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/SceneRead.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiSystem.h"

namespace varko {

void PdfViewer::Load(const SceneValues& v) {
  zoomStep = ReadFloat(v, "zoomStep", zoomStep);
  minZoom = ReadFloat(v, "minZoom", minZoom);
  maxZoom = ReadFloat(v, "maxZoom", maxZoom);
  pageSpacing = ReadFloat(v, "pageSpacing", pageSpacing);
  // The negated comparisons also catch NaN. minZoom is settled first because maxZoom is checked
  // against it: 5 and 4 become 5 and 5, which keeps the range valid for std::clamp.
  if (!(minZoom > 0) || !std::isfinite(minZoom)) minZoom = 1;
  if (!(maxZoom >= minZoom) || !std::isfinite(maxZoom)) maxZoom = std::max(minZoom, 4.0f);
  if (!(zoomStep > 0) || !std::isfinite(zoomStep)) zoomStep = 0.5f;
  if (!(pageSpacing >= 0) || !std::isfinite(pageSpacing)) pageSpacing = 8;
}

void PdfViewer::Awake() {
  _zoom = std::clamp(_zoom, minZoom, maxZoom);
  Object* content = object().Find("Content");
  if (!content) {
    content = object().CreateChild("Content");
    RectTransform& r = content->rect();
    // Anchored at the top centre, so pages are placed downwards with negative y.
    r.anchorMin = r.anchorMax = r.pivot = {0.5f, 1};
    r.sizeDelta = {0, 0};
  }
  _content = content->handle();
  if (!GetComponent<RectMask2D>() && !GetComponent<Mask>()) AddComponent<RectMask2D>();
  ScrollRect* s = GetComponent<ScrollRect>();
  if (!s) s = AddComponent<ScrollRect>();
  s->SetContent(content);
  s->SetViewport(gameObject());
  s->horizontal = true;
  s->vertical = true;
  s->movementType = ScrollRect::MovementType::Clamped;
  s->onValueChanged.AddListener([this](Vec2 p) {
    // Sideways scrolling changes only p.x and is not reported. _lastScroll starts at -1, outside
    // the 0 to 1 range, so the first position gets through.
    if (std::fabs(p.y - _lastScroll) < 1e-4f) return;
    _lastScroll = p.y;
    onScrollChanged.Invoke(p.y);
  });
}

ScrollRect* PdfViewer::scroll() const { return GetComponent<ScrollRect>(); }

void PdfViewer::OnDestroy() { CancelRequest(); }

void PdfViewer::CancelRequest() {
  // Cancelled on the client that sent it, since SetHttpClient may have chosen another one
  // meanwhile.
  if (_request && _requestClient) _requestClient->Cancel(_request);
  _request = 0;
  _requestClient = nullptr;
}

void PdfViewer::LoadFromBytes(std::vector<uint8_t> bytes) {
  CancelRequest();
  ++_generation;
  Accept(PdfDocument::Load(std::move(bytes)));
}

void PdfViewer::LoadFromUrl(const std::string& url) {
  CancelRequest();
  int generation = ++_generation;
  platform::net::HttpClient* http = _http ? _http : runtime().GetService<platform::net::HttpClient>();
  if (!http) {
    Accept({PdfStatus::Failure(PdfError::Network, "No HTTP client"), nullptr});
    return;
  }
  Clear();
  _status = {};
  // The reply is dropped when the viewer is gone or was given another document meanwhile.
  auto id = PdfDownload::Fetch(*http, url, [h = handle(), generation](PdfLoadResult r) {
    auto* self = dynamic_cast<PdfViewer*>(h.Get());
    if (!self || self->_generation != generation) return;
    // Reset before Accept, whose event handlers may start another load; resetting afterwards would
    // wipe that load's request.
    self->_request = 0;
    self->_requestClient = nullptr;
    self->Accept(std::move(r));
  });
  // For a refused address the callback has already run inside Fetch and the id is 0. Its onError
  // handler may even have started a new load, whose request must not be overwritten here.
  if (id && _generation == generation && !_document && _status.ok()) {
    _request = id;
    _requestClient = http;
  }
}

void PdfViewer::Clear() {
  for (auto& p : _pages)
    if (Object* o = p.Get()) runtime().Destroy(o);
  _pages.clear();
  _drawnWidth.clear();
  _document.reset();
  // -1 marks that no layout exists for the current pages.
  _laidOutWidth = _laidOutZoom = -1;
  if (Object* c = _content.Get()) c->rect().sizeDelta = {0, 0};
}

void PdfViewer::Accept(PdfLoadResult result) {
  Clear();
  _status = result.status;
  if (!result.ok()) {
    Log::Warning(std::string("PDF document not shown: ") + ToString(result.status.error));
    onError.Invoke(_status);
    return;
  }
  _document = std::move(result.document);
  Object* content = _content.Get();
  for (int i = 0; i < _document->PageCount() && content; ++i) {
    Object* page = content->CreateChild("Page" + std::to_string(i + 1));
    RectTransform& r = page->rect();
    r.anchorMin = r.anchorMax = r.pivot = {0.5f, 1};
    auto* img = page->AddComponent<RawImage>();
    img->SetColor(Color::White());
    img->raycastTarget = true;
    _pages.push_back(page->handle());
  }
  // Width 0 makes each page count as not drawn, so it is drawn once it comes near the view.
  _drawnWidth.assign(_pages.size(), 0);
  Relayout();
  // Position 1 is the top. It is set after Relayout has given the content its height, and onLoaded
  // comes last so that handlers find the pages in place.
  if (ScrollRect* s = scroll()) s->SetNormalizedPosition({0.5f, 1});
  onLoaded.Invoke();
}

void PdfViewer::SetZoom(float zoom) {
  if (!std::isfinite(zoom)) return;
  zoom = std::clamp(zoom, minZoom, maxZoom);
  if (zoom == _zoom) return;
  // Read before Relayout changes the content height, then put back as the same fraction of the new
  // one.
  float v = verticalNormalizedPosition();
  _zoom = zoom;
  Relayout();
  if (ScrollRect* s = scroll()) s->SetNormalizedPosition({0.5f, v});
}

float PdfViewer::verticalNormalizedPosition() {
  ScrollRect* s = scroll();
  return s ? std::clamp(s->verticalNormalizedPosition(), 0.0f, 1.0f) : 1.0f;
}

void PdfViewer::SetVerticalNormalizedPosition(float value) {
  if (ScrollRect* s = scroll(); s && std::isfinite(value)) s->SetVerticalNormalizedPosition(std::clamp(value, 0.0f, 1.0f));
}

Object* PdfViewer::PageObject(int index) const {
  return index >= 0 && index < static_cast<int>(_pages.size()) ? _pages[static_cast<size_t>(index)].Get() : nullptr;
}

std::shared_ptr<const PixelImage> PdfViewer::PageImage(int index) const {
  Object* o = PageObject(index);
  auto* img = o ? o->GetComponent<RawImage>() : nullptr;
  return img ? img->texture() : nullptr;
}

void PdfViewer::Relayout() {
  Object* content = _content.Get();
  if (!_document || !content) return;
  float viewWidth = UiSystem::Of(runtime()).layout().CanvasRect(object()).width;
  // Recorded even when the width is unusable, so LateUpdate tries again only once the width or
  // zoom changes.
  _laidOutWidth = viewWidth;
  _laidOutZoom = _zoom;
  if (!(viewWidth > 0)) return;
  double widest = 0;
  for (int i = 0; i < _document->PageCount(); ++i) widest = std::max(widest, _document->PageSize(i).width);
  // The widest page fills the zoomed view and the others keep their proportion to it. With view
  // 600, zoom 1, spacing 8 and pages of 612 x 792 and 306 x 396, the first is 600 x 776.5 at y 8,
  // the second 300 x 388.2 at y 792.5, and the content is about 1188.7 high.
  float width = viewWidth * _zoom, y = pageSpacing;
  for (int i = 0; i < static_cast<int>(_pages.size()); ++i) {
    Object* page = _pages[static_cast<size_t>(i)].Get();
    if (!page) continue;
    auto size = _document->PageSize(i);
    float w = static_cast<float>(width * size.width / widest);
    float h = static_cast<float>(w * size.height / size.width);
    page->rect().anchoredPosition = {0, -y};
    page->rect().sizeDelta = {w, h};
    y += h + pageSpacing;
  }
  content->rect().sizeDelta = {width, y};
}

void PdfViewer::LateUpdate() {
  if (!_document) return;
  float viewWidth = UiSystem::Of(runtime()).layout().CanvasRect(object()).width;
  if (viewWidth != _laidOutWidth || _zoom != _laidOutZoom) {
    float v = verticalNormalizedPosition();
    Relayout();
    if (ScrollRect* s = scroll()) s->SetNormalizedPosition({0.5f, v});
  }
  DrawVisiblePages();
}

void PdfViewer::DrawVisiblePages() {
  auto& ui = UiSystem::Of(runtime());
  Rect view = ui.layout().CanvasRect(object());
  if (!(view.width > 0 && view.height > 0)) return;
  float scale = ui.ScaleFactorOf(object());
  // Pages within half a view of the visible part are kept drawn; the others are released. A page
  // on screen goes first and alone in its frame, so the first frame shows the first visible page
  // as soon as it can; the pages around it follow in later frames.
  float margin = view.height / 2;
  std::vector<int> visible, near;
  for (int i = 0; i < static_cast<int>(_pages.size()); ++i) {
    Object* page = _pages[static_cast<size_t>(i)].Get();
    if (!page) continue;
    Rect r = ui.layout().CanvasRect(*page);
    int& drawn = _drawnWidth[static_cast<size_t>(i)];
    if (!(r.y < view.y + view.height + margin && r.y + r.height > view.y - margin)) {
      if (drawn) page->GetComponent<RawImage>()->SetTexture(nullptr);
      drawn = 0;
      continue;
    }
    // Must round exactly as DrawPage does, or the page would be drawn again every frame. A width
    // of 600 at scale 1.5 gives 900; the minimum of 1 keeps a drawn page apart from 0, not drawn.
    if (drawn == std::max(1, static_cast<int>(std::lround(r.width * scale)))) continue;
    (r.y < view.y + view.height && r.y + r.height > view.y ? visible : near).push_back(i);
  }
  // Pages left for later frames ask for them.
  if (visible.size() + near.size() > 1) runtime().RequestFrame();
  if (!visible.empty()) {
    DrawPage(visible.front(), scale);
    return;
  }
  for (size_t k = 0; k < near.size() && static_cast<int>(k) < PAGES_DRAWN_PER_FRAME; ++k) DrawPage(near[k], scale);
}

void PdfViewer::DrawPage(int i, float scale) {
  auto& ui = UiSystem::Of(runtime());
  Object* page = _pages[static_cast<size_t>(i)].Get();
  auto* img = page->GetComponent<RawImage>();
  Rect r = ui.layout().CanvasRect(*page);
  int pixels = std::max(1, static_cast<int>(std::lround(r.width * scale)));
  double pointsWide = _document->PageSize(i).width;
  // 900 pixels across 612 points is a scale of about 1.47 pixels per point.
  auto picture = _document->RenderPage(i, pixels / pointsWide);
  // Holds the width asked for, not the picture's, which RenderPage may have reduced. Set before
  // the failure check, so a page that cannot be drawn is not retried until its size changes or it
  // leaves the view and returns.
  _drawnWidth[static_cast<size_t>(i)] = pixels;
  if (!picture) {
    Log::Warning("PDF page " + std::to_string(i + 1) + " could not be drawn");
    img->SetTexture(nullptr);
    return;
  }
  auto image = std::make_shared<PixelImage>();
  image->width = picture->width;
  image->height = picture->height;
  image->rgba = std::move(picture->rgba);
  img->SetTexture(std::move(image));
}

void RegisterPdfComponents(ComponentRegistry& r) { r.Register<PdfViewer>("PdfViewer"); }

}  // namespace varko
