/*
 * Connects the widget classes to the names that scene files use for them. InstallWidgets is the
 * start-up step: it registers the platform's UI components and then the application's widgets in
 * the same registry, and lastly installs the style sheet on the runtime. The registry belongs to
 * the runtime passed in, so another runtime needs its own call.
 */
#include "core/ui/widgets/WidgetComponents.h"

#include "core/ui/widgets/AdvancedInputDateFormat.h"
#include "core/ui/widgets/AttachSegment.h"
#include "core/ui/widgets/BackgroundHelperController.h"
#include "core/ui/widgets/ButtonClickHold.h"
#include "core/ui/widgets/ButtonSlider.h"
#include "core/ui/widgets/CanvasScreenAutoFix.h"
#include "core/ui/widgets/CenteringToggleWithText.h"
#include "core/ui/widgets/ConfigStyle.h"
#include "core/ui/widgets/DateCalendar.h"
#include "core/ui/widgets/DecimalLiveProcessingText.h"
#include "core/ui/widgets/EventsDelegate.h"
#include "core/ui/widgets/ExposureControl.h"
#include "core/ui/widgets/ImageResize.h"
#include "core/ui/widgets/InputScroll.h"
#include "core/ui/widgets/KeyboardFixCanvas.h"
#include "core/ui/widgets/LoadingIcon.h"
#include "core/ui/widgets/ScrollVerticalConflict.h"
#include "core/ui/widgets/SegmentCallButtonClick.h"
#include "core/ui/widgets/StateControl.h"
#include "core/ui/widgets/Stylesheet.h"
#include "core/ui/widgets/TextBoxSlider.h"
#include "core/ui/widgets/ToggleButton.h"
#include "core/ui/widgets/ToggleObjects.h"
#include "core/ui/widgets/UISelectHandler.h"
#include "core/ui/widgets/ValidateDateInputField.h"
#include "core/ui/widgets/ValidateTimeInputField.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/UiComponents.h"

namespace varko {

// The string, not the C++ class name, is the key under which a class is registered. A class can
// therefore be renamed freely as long as its string stays, while changing a string also means
// changing the scenes that use it. A new widget for this list needs its header included above and
// a line here, and its string must differ from the others.
void RegisterWidgetComponents(ComponentRegistry& r) {
  r.Register<AdvancedInputDateFormat>("AdvancedInputDateFormat");
  r.Register<AttachSegment>("AttachSegment");
  r.Register<BackgroundHelperController>("BackgroundHelperController");
  r.Register<ButtonClickHold>("ButtonClickHold");
  r.Register<ButtonSlider>("ButtonSlider");
  r.Register<CanvasScreenAutoFix>("CanvasScreenAutoFix");
  r.Register<CenteringToggleWithText>("CenteringToggleWithText");
  r.Register<ConfigStyle>("ConfigStyle");
  r.Register<DateCalendar>("DateCalendar");
  r.Register<DecimalLiveProcessingText>("DecimalLiveProcessingText");
  r.Register<EventsDelegate>("EventsDelegate");
  r.Register<ExposureControl>("ExposureControl");
  r.Register<ImageResize>("ImageResize");
  r.Register<InputScroll>("InputScroll");
  r.Register<KeyboardFixCanvas>("KeyboardFixCanvas");
  r.Register<LoadingIcon>("LoadingIcon");
  r.Register<ScrollVerticalConflict>("ScrollVerticalConflict");
  r.Register<SegmentCallButtonClick>("SegmentCallButtonClick");
  r.Register<StateControl>("StateControl");
  r.Register<TextBoxSlider>("TextBoxSlider");
  r.Register<ToggleButton>("ToggleButton");
  r.Register<ToggleObjects>("ToggleObjects");
  r.Register<UISelectHandler>("UISelectHandler");
  r.Register<ValidateDateInputField>("ValidateDateInputField");
  r.Register<ValidateTimeInputField>("ValidateTimeInputField");
}

void InstallWidgets(Runtime& runtime) {
  RegisterUiComponents(runtime.registry());
  RegisterWidgetComponents(runtime.registry());
  Stylesheet::Install(runtime);
}

}  // namespace varko
