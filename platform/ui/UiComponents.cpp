/*
 * Ties the type names used in scene files to the component classes behind them, in one function
 * that fills the registry it is given.
 */
#include "platform/ui/UiComponents.h"

#include "platform/runtime/Runtime.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ProgressIndicator.h"
#include "platform/ui/RangeSlider.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/ShapeGraphic.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/ScrollTweener.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SnapPager.h"
#include "platform/ui/SnapScrollWheel.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace varko {

// The string is what scene data refers to, so changing one leaves existing scenes naming a type
// that is not registered here, while the class itself can be renamed without touching them. A new
// component needs its header included above and a line here. Code that adds a component by class,
// as the toasts do with AddComponent<Text>, does not use these names.
void RegisterUiComponents(ComponentRegistry& r) {
  r.Register<Canvas>("Canvas");
  // No header above carries this name, so the class arrives through one of the others; the same
  // goes for RectMask2D and the horizontal and vertical layout groups.
  r.Register<CanvasScaler>("CanvasScaler");
  r.Register<CanvasGroup>("CanvasGroup");
  r.Register<Mask>("Mask");
  r.Register<RectMask2D>("RectMask2D");
  r.Register<Image>("Image");
  r.Register<RawImage>("RawImage");
  r.Register<ShapeGraphic>("ShapeGraphic");
  r.Register<ProgressIndicator>("ProgressIndicator");
  r.Register<Text>("Text");
  r.Register<Button>("Button");
  r.Register<Toggle>("Toggle");
  r.Register<ToggleGroup>("ToggleGroup");
  r.Register<Slider>("Slider");
  r.Register<ScrollRect>("ScrollRect");
  r.Register<InputField>("InputField");
  r.Register<LayoutElement>("LayoutElement");
  r.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  r.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
  r.Register<GridLayoutGroup>("GridLayoutGroup");
  r.Register<ContentSizeFitter>("ContentSizeFitter");
  r.Register<AspectRatioFitter>("AspectRatioFitter");
  r.Register<SegmentedControl>("SegmentedControl");
  r.Register<SnapScrollWheel>("SnapScrollWheel");
  r.Register<RecyclingListView>("RecyclingListView");
  r.Register<RangeSlider>("RangeSlider");
  r.Register<ScrollTweener>("ScrollTweener");
  r.Register<SnapPager>("SnapPager");
}

}  // namespace varko
