/*
 * Puts the user, search and chat records through the round-trip check, then calls helper methods
 * on some of those that were read. The helpers run after the comparison, so any change they make
 * to a record cannot upset it.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/model/DatabaseModel.h"
#include "tests/fuzz/FuzzRoundTrip.h"

using namespace DatabaseModel;

namespace {

// In this order: the first byte of a seed in tests/fuzz/corpus/fuzz_model_user picks its kind.
const FuzzReader READERS[] = {
    [](std::string_view t) { ReadAndCheckRoundTrip<User>(t); },
    [](std::string_view t) { ReadAndCheckRoundTrip<AppInfo>(t); },
    [](std::string_view t) { ReadAndCheckRoundTrip<SuccessFeedbackWithUser>(t); },
    [](std::string_view t) { ReadAndCheckRoundTrip<SuccessFeedbackWithID>(t); },
    [](std::string_view t) { ReadAndCheckRoundTrip<TranslateFeedback>(t); },
    [](std::string_view t) { ReadAndCheckRoundTrip<LocationFeedback>(t); },
    [](std::string_view t) { ReadAndCheckRoundTrip<ARSettings>(t); },
    [](std::string_view t) { ReadAndCheckRoundTrip<RecentsFeedback>(t); },
    [](std::string_view t) { ReadAndCheckRoundTrip<CameraStateResponse>(t); },
    [](std::string_view t) { ReadAndCheckRoundTrip<FullSearchCategory>(t); },
    [](std::string_view t) {
      // The result is empty when the text does not parse, so the helper runs only on a record that
      // was read.
      if (auto filters = ReadAndCheckRoundTrip<ActiveSearchValues>(t)) filters->getFiltersCount();
    },
    [](std::string_view t) {
      if (auto list = ReadAndCheckRoundTrip<ObjectList>(t)) list->MakeInt();
    },
    [](std::string_view t) {
      if (auto chats = ReadAndCheckRoundTrip<DirectChatsList>(t)) {
        // One input exercises the helpers on every chat in the list, including chats whose dates
        // are malformed.
        for (auto& chat : chats->chats) {
          chat.GetThumb("https://img.fuzz.test/");
          chat.last_message.ConvertSendDate();
          chat.last_message.ConvertReadDate();
        }
      }
    },
    [](std::string_view t) { ReadAndCheckRoundTrip<DirectMessagesList>(t); },
    [](std::string_view t) { ReadAndCheckRoundTrip<DirectChat>(t); },
};

}  // namespace

// With fifteen readers, first bytes 12 and 27 both pick DirectChatsList.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return RunSelectedReader(READERS, data, size);
}
