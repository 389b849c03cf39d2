#pragma once

#include <chrono>
#include <string>

#include "platform/media/Texture.h"

namespace varko {

class RawImage;

// A moment as the device's time zone shows it, by an ICU date pattern ("HH:mm", "dd/MM/yy").
std::string FormatChatDate(std::chrono::system_clock::time_point when, const std::string& pattern);
// The weekday of a moment in the device's time zone: 1 (Sunday) to 7 (Saturday).
int ChatWeekday(std::chrono::system_clock::time_point when);
// Shows a vehicle thumbnail in the picture; an absent texture leaves the picture empty.
void ShowChatTexture(RawImage& picture, const platform::media::TextureHandle& texture);

}  // namespace varko
