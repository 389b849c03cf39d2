#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/storage/SerializeUtility.h"
#include "core/storage/StateText.h"


// Any file content must decode to a text or to nothing, never crash; a decoded text must survive
// being written back and read again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Quillon::Utils::SecurityUtils security("fuzzing password", "fuzzing salt!");
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto plain = Quillon::StateText::Decode(security, text);
  if (!plain) return 0;
  auto written = Quillon::StateText::Encode(security, *plain);
  if (!written || Quillon::StateText::Decode(security, *written) != plain) std::abort();
  if (SerializeUtility::Base64Decode(SerializeUtility::Base64Encode(*plain)) != plain) std::abort();
  return 0;
}
