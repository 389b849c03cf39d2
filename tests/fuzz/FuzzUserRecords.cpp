#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/model/DatabaseModel.h"
#include "tests/fuzz/FuzzRoundTrip.h"

using namespace DatabaseModel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ReadAndCheckRoundTrip<User>(text);
  ReadAndCheckRoundTrip<AppInfo>(text);
  ReadAndCheckRoundTrip<SuccessFeedbackWithUser>(text);
  ReadAndCheckRoundTrip<SuccessFeedbackWithID>(text);
  ReadAndCheckRoundTrip<TranslateFeedback>(text);
  ReadAndCheckRoundTrip<LocationFeedback>(text);
  ReadAndCheckRoundTrip<ARSettings>(text);
  ReadAndCheckRoundTrip<RecentsFeedback>(text);
  ReadAndCheckRoundTrip<CameraStateResponse>(text);
  ReadAndCheckRoundTrip<FullSearchCategory>(text);
  if (auto filters = ReadAndCheckRoundTrip<ActiveSearchValues>(text)) filters->getFiltersCount();
  if (auto list = ReadAndCheckRoundTrip<ObjectList>(text)) list->MakeInt();
  if (auto chats = ReadAndCheckRoundTrip<DirectChatsList>(text)) {
    for (auto& chat : chats->chats) {
      chat.GetThumb();
      chat.last_message.ConvertSendDate();
      chat.last_message.ConvertReadDate();
    }
  }
  ReadAndCheckRoundTrip<DirectMessagesList>(text);
  return 0;
}
