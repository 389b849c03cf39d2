#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"
#include "platform/pdf/PdfDocument.h"
#include "platform/runtime/Component.h"
#include "platform/ui/PixelImage.h"
#include "platform/ui/UiEvent.h"

namespace varko {

class ComponentRegistry;
class ScrollRect;

// Shows a PDF document in its object's rect: pages stacked vertically in a scroll view of their
// own ("Content" child, one RawImage child per page), as wide as the view at zoom 1. Pages are
// drawn at their size on screen when they come near the view and released when they leave it.
// Loads from bytes or from an https address; a document that cannot be read ends in onError
// with the reason, never with a half-shown document. Drags on the pages (and, when the object has a
// graphic such as an Image, between them) scroll the document.
//
// Scene values: "zoomStep" (0.5), "minZoom" (1), "maxZoom" (4), "pageSpacing" (8 canvas units).
class PdfViewer : public Component {
 public:
  static constexpr int PAGES_DRAWN_PER_FRAME = 2;

  void Load(const SceneValues& v) override;

  // The client used for addresses; without one the runtime's HttpClient service is used.
  void SetHttpClient(platform::net::HttpClient* http) { _http = http; }
  void LoadFromBytes(std::vector<uint8_t> bytes);
  void LoadFromUrl(const std::string& url);

  bool isLoaded() const { return _document != nullptr; }
  bool isLoading() const { return _request != 0; }
  const PdfStatus& status() const { return _status; }
  int pageCount() const { return _document ? _document->PageCount() : 0; }
  const std::shared_ptr<PdfDocument>& document() const { return _document; }

  float zoom() const { return _zoom; }
  void ZoomIn() { SetZoom(_zoom + zoomStep); }
  void ZoomOut() { SetZoom(_zoom - zoomStep); }
  // Kept within [minZoom, maxZoom]; the part of the document in view stays in view.
  void SetZoom(float zoom);

  // 1 at the top of the document, 0 at its end.
  float verticalNormalizedPosition();
  void SetVerticalNormalizedPosition(float value);

  Object* PageObject(int index) const;
  // The drawn picture of a page, when it is drawn now.
  std::shared_ptr<const PixelImage> PageImage(int index) const;

  UiEvent<> onLoaded;
  UiEvent<PdfStatus> onError;
  UiEvent<float> onScrollChanged;  // the new vertical normalised position

  float zoomStep = 0.5f;
  float minZoom = 1;
  float maxZoom = 4;
  float pageSpacing = 8;

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Accept(PdfLoadResult result);
  void Clear();
  void CancelRequest();
  void Relayout();
  void DrawVisiblePages();
  void DrawPage(int index, float scale);
  ScrollRect* scroll() const;

  platform::net::HttpClient* _http = nullptr;
  platform::net::RequestId _request = 0;
  platform::net::HttpClient* _requestClient = nullptr;
  int _generation = 0;
  std::shared_ptr<PdfDocument> _document;
  PdfStatus _status;
  float _zoom = 1;
  float _laidOutWidth = -1, _laidOutZoom = -1;
  float _lastScroll = -1;
  Handle<Object> _content;
  std::vector<Handle<Object>> _pages;
  std::vector<int> _drawnWidth;  // pixels a page is drawn at, 0 when it is not drawn
};

// Registers PdfViewer under its type name, for scene files.
void RegisterPdfComponents(ComponentRegistry& registry);

}  // namespace varko
