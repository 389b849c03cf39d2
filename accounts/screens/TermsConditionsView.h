#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/ServerEnums.h"
#include "core/net/Reply.h"
#include "core/ui/ControllerBase.h"
#include "core/ui/ViewBase.h"
#include "platform/runtime/Task.h"
#include "accounts/screens/TermsConditionsController.h"

namespace varko {

class Button;
class PdfViewer;
class Text;

// "TermsConditions": the current terms and conditions as a PDF document the server names by
// address, with zoom in and zoom out and vertical scrolling. The loading overlay shows while the
// address and the document arrive; a failure ends it with an error on the screen, and the next
// opening asks again. Once the document is shown, later openings show it without asking. The back
// key leaves the screen even while the overlay shows.
class TermsConditionsView : public View<TermsConditionsController> {
 public:
  static constexpr const char* kTypeName = "TermsConditionsView";
  static constexpr const char* READ_FILE = "TermsConditionsView.ReadFile";

  void OnInit() override;
  void OnOpened() override;
  void OnClosed() override;

  PdfViewer* viewer() const { return _viewer; }
  // The address has been obtained and the document load has started (or ended in success).
  bool getUrl() const { return _getUrl; }

 protected:
  void LateUpdate() override;

 private:
  Task ReadFile();
  Task WaitForDocument();
  void SetLoading(bool shown);
  void ShowError(bool shown);
  void ShowDocument(bool shown);
  void Zoom(bool in);
  void ShowZoom();

  PdfViewer* _viewer = nullptr;
  Button* _zoomIn = nullptr;
  Button* _zoomOut = nullptr;
  Text* _zoomLevel = nullptr;
  bool _getUrl = false;
  bool _loadingShown = false;
};

}  // namespace varko
