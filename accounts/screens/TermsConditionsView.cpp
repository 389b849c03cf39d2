#include "accounts/screens/TermsConditionsView.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "accounts/AccountManager.h"
#include "core/app/AppContext.h"
#include "core/app/AppManager.h"
#include "core/net/Database.h"
#include "core/text/LocalizationManager.h"
#include "core/ui/InterfaceManager.h"
#include "platform/pdf/PdfViewer.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/runtime/BoundedJson.h"

namespace varko {

void TermsConditionsView::OnInit() {
  _viewer = FindChild<PdfViewer>("Viewer");
  _zoomIn = FindChild<Button>("ZoomIn");
  _zoomOut = FindChild<Button>("ZoomOut");
  _zoomLevel = FindChild<Text>("ZoomLevel");
  if (_viewer) _viewer->SetHttpClient(AppContext::Of(runtime()).services.http);
  auto self = handleAs<TermsConditionsView>();
  if (_zoomIn)
    _zoomIn->onClick.AddListener([self] {
      if (auto* v = self.Get()) v->Zoom(true);
    });
  if (_zoomOut)
    _zoomOut->onClick.AddListener([self] {
      if (auto* v = self.Get()) v->Zoom(false);
    });
  ShowDocument(false);
  ShowError(false);
}

void TermsConditionsView::OnOpened() {
  if (!_viewer) return;
  // A document that failed while the screen was closed is asked for again.
  if (_getUrl && !_viewer->isLoaded() && !_viewer->isLoading()) _getUrl = false;
  if (!_getUrl) {
    StartCoroutine(READ_FILE, ReadFile());
  } else if (_viewer->isLoading()) {
    StartCoroutine(WaitForDocument());
  } else {
    ShowDocument(true);
  }
}

void TermsConditionsView::OnClosed() {
  // The screen's tasks end with it; the overlay they showed must not stay over the next screen.
  SetLoading(false);
}

void TermsConditionsView::LateUpdate() {
  // The navigator ignores the back key while the overlay shows; here it leaves the screen, after
  // the navigator's own Update has let this frame's key pass.
  if (!_loadingShown || !runtime().input().backKeyDown()) return;
  StopAllCoroutines();
  SetLoading(false);
  if (InterfaceManager* nav = interfaceManager()) nav->SetPreviousInterface();
}

Task TermsConditionsView::ReadFile() {
  SetLoading(true);
  ShowError(false);
  CallbackResult<Reply> reply;
  controller()->GetCurrentTerms(reply.Callback());
  const Reply text = co_await reply;
  const std::optional<std::string> address = TermsConditionsController::TermsAddress(text);
  if (!address) {
    SetLoading(false);
    ShowError(true);
    co_return;
  }
  _getUrl = true;
  _viewer->object().SetActive(true);
  _viewer->LoadFromUrl(*address);
  co_await WaitForDocument();
}

Task TermsConditionsView::WaitForDocument() {
  SetLoading(true);
  PdfViewer* viewer = _viewer;
  auto settled = [viewer] { return !viewer->isLoading(); };
  co_await WaitUntil(settled);
  SetLoading(false);
  if (!_viewer->isLoaded()) {
    // A document that cannot be shown is asked for again at the next opening.
    _getUrl = false;
    ShowDocument(false);
    ShowError(true);
    co_return;
  }
  ShowDocument(true);
}

void TermsConditionsView::SetLoading(bool shown) {
  if (shown == _loadingShown) return;
  _loadingShown = shown;
  if (InterfaceManager* nav = interfaceManager()) nav->SetLoading(shown);
}

void TermsConditionsView::ShowError(bool shown) {
  if (Object* error = FindChildObject("Error")) error->SetActive(shown);
}

void TermsConditionsView::ShowDocument(bool shown) {
  shown = shown && _viewer && _viewer->isLoaded();
  if (_viewer) _viewer->object().SetActive(shown);
  for (const char* part : {"ZoomBar", "ZoomIn", "ZoomOut", "ZoomLevel"})
    if (Object* o = FindChildObject(part)) o->SetActive(shown);
  if (shown) ShowZoom();
}

void TermsConditionsView::Zoom(bool in) {
  if (!_viewer || !_viewer->isLoaded()) return;
  if (in)
    _viewer->ZoomIn();
  else
    _viewer->ZoomOut();
  ShowZoom();
}

void TermsConditionsView::ShowZoom() {
  if (!_viewer) return;
  const float zoom = _viewer->zoom();
  if (_zoomLevel)
    _zoomLevel->SetText(std::to_string(static_cast<int>(std::lround(zoom * 100))) + "%");
  auto& ui = UiSystem::Of(runtime());
  // A button that cannot zoom further shows its icon in the disabled colour.
  auto enable = [&](Button* button, bool on) {
    if (!button) return;
    button->SetInteractable(on);
    Object* icon = button->object().Find("Icon");
    if (auto* glyph = icon ? icon->GetComponent<Text>() : nullptr)
      glyph->SetColor(ui.ResolveColor(on ? "text" : "text-disabled"));
  };
  enable(_zoomIn, zoom < _viewer->maxZoom);
  enable(_zoomOut, zoom > _viewer->minZoom);
}

}  // namespace varko
