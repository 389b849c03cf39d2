/*
 * Draws two prices as bars on a common scale, the larger price, so their heights can be compared
 * directly. Initialize picks the scale and SetBar applies it to each bar's fill, marker and label.
 */
#include "vehicle/widgets/VehicleFipeControl.h"

#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "vehicle/page/VehiclePageText.h"

namespace varko {

void VehicleFipeControl::Initialize(float fipeValue, float vehicleValue) {
  const float scale = vehicleValue > fipeValue ? vehicleValue : fipeValue;
  SetBar("Graphics/FIPE", fipeValue, scale);
  SetBar("Graphics/Vehicle", vehicleValue, scale);
}

void VehicleFipeControl::SetBar(const char* path, float value, float scale) {
  Object* bar = object().Find(path);
  if (!bar) return;
  // Without a positive scale the ratios are undefined: the bar stays empty, its marker at the foot.
  const float ratio = scale > 0 ? value / scale : 0;
  if (Image* image = bar->GetComponent<Image>()) image->SetFillAmount(ratio);
  // For prices of 50000 and 40000 the ratios are 1 and 0.8, which puts the markers at 200 and 160.
  if (Object* line = bar->Find("Line")) line->rect().anchoredPosition = {0, ratio * FULL_HEIGHT};
  if (Object* label = bar->Find("Line/ValueText"))
    if (Text* text = label->GetComponent<Text>()) text->SetPlainText("R$ " + VehiclePageText::ShortestFloat(value));
}

}  // namespace varko
