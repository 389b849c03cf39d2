#include "accounts/screens/ChatScreenParts.h"

#include <unicode/calendar.h>
#include <unicode/smpdtfmt.h>

#include <memory>

#include "platform/ui/PixelImage.h"
#include "platform/ui/RawImage.h"

namespace varko {

namespace {
UDate ToUDate(std::chrono::system_clock::time_point when) {
  return static_cast<UDate>(std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count());
}
}  // namespace

std::string FormatChatDate(std::chrono::system_clock::time_point when, const std::string& pattern) {
  UErrorCode status = U_ZERO_ERROR;
  icu::SimpleDateFormat format(icu::UnicodeString::fromUTF8(pattern), icu::Locale::getRoot(), status);
  if (U_FAILURE(status)) return {};
  icu::UnicodeString out;
  format.format(ToUDate(when), out);
  std::string text;
  out.toUTF8String(text);
  return text;
}

int ChatWeekday(std::chrono::system_clock::time_point when) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(icu::Locale::getRoot(), status));
  if (U_FAILURE(status)) return 1;
  calendar->setTime(ToUDate(when), status);
  const int day = calendar->get(UCAL_DAY_OF_WEEK, status);
  return U_FAILURE(status) ? 1 : day;
}

void ShowChatTexture(RawImage& picture, const platform::media::TextureHandle& texture) {
  const platform::media::Texture* t = texture.get();
  if (!t || t->Width() <= 0 || t->Height() <= 0) {
    picture.SetTexture(nullptr);
    return;
  }
  auto pixels = std::make_shared<PixelImage>();
  pixels->width = t->Width();
  pixels->height = t->Height();
  pixels->rgba = t->Pixels();
  picture.SetTexture(std::move(pixels));
}

}  // namespace varko
