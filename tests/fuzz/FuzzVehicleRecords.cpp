#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/model/DatabaseModel.h"
#include "tests/fuzz/FuzzRoundTrip.h"

using namespace DatabaseModel;

namespace {

// In this order: the first byte of a seed in tests/fuzz/corpus/fuzz_model_vehicle picks its kind.
const FuzzReader READERS[] = {
    [](std::string_view t) {
      if (auto list = ReadAndCheckRoundTrip<VehiclesList>(t)) {
        for (auto& cell : list->results) cell.GenerateLink();
      }
    },
    [](std::string_view t) {
      if (auto details = ReadAndCheckRoundTrip<VehicleDetails>(t)) {
        details->GenerateGalleryLinks(1920);
        details->Generate360Links(1920);
        details->GenerateThumbChat();
        details->Share();
        for (auto& flaw : details->avarias) {
          flaw.GenerateLinks(details->id, 1920);
          flaw.CalculateTruePosition();
          flaw.CalculatePercentagePosition();
        }
      }
    },
    [](std::string_view t) { ReadAndCheckRoundTrip<VehicleInspection>(t); },
    [](std::string_view t) { ReadAndCheckRoundTrip<VehicleSaleContract>(t); },
    [](std::string_view t) { ReadAndCheckRoundTrip<VehicleWithdrawalTerm>(t); },
    [](std::string_view t) { ReadAndCheckRoundTrip<VehicleFlaw>(t); },
    [](std::string_view t) {
      if (auto cell = ReadAndCheckRoundTrip<VehicleCellDetails>(t)) cell->GenerateLink();
    },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Set once: the address builder's host is process state, not part of the input.
  static const bool hostSet = (SetImageHost("https://img.fuzz.test/"), true);
  (void)hostSet;
  return RunSelectedReader(READERS, data, size);
}
