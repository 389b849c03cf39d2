#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/model/DatabaseModel.h"
#include "tests/fuzz/FuzzRoundTrip.h"

using namespace DatabaseModel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SetImageHost("img.fuzz.test");
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto list = ReadAndCheckRoundTrip<VehiclesList>(text)) {
    for (auto& cell : list->results) cell.GenerateLink();
  }
  if (auto details = ReadAndCheckRoundTrip<VehicleDetails>(text)) {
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
  ReadAndCheckRoundTrip<VehicleInspection>(text);
  ReadAndCheckRoundTrip<VehicleSaleContract>(text);
  ReadAndCheckRoundTrip<VehicleWithdrawalTerm>(text);
  ReadAndCheckRoundTrip<VehicleFlaw>(text);
  return 0;
}
