/*
 * Reads fuzz text as one of several vehicle records and checks its round trip, then builds links
 * and positions on the kinds that have such steps. The entry point hands the reader table and raw
 * bytes to RunSelectedReader, so one target covers all the kinds.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/model/DatabaseModel.h"
#include "tests/fuzz/FuzzRoundTrip.h"

using namespace DatabaseModel;

namespace {

constexpr std::string_view kHost = "https://img.fuzz.test/";

// In this order: the first byte of a seed in tests/fuzz/corpus/fuzz_model_vehicle picks its kind.
const FuzzReader READERS[] = {
    [](std::string_view t) {
      if (auto list = ReadAndCheckRoundTrip<VehiclesList>(t)) {
        for (auto& cell : list->results) cell.GenerateLink(kHost);
      }
    },
    [](std::string_view t) {
      // A refused text gives a false value, so the derived steps run only on a record that was
      // really read.
      if (auto details = ReadAndCheckRoundTrip<VehicleDetails>(t)) {
        details->GenerateGalleryLinks(kHost, 1920);
        details->Generate360Links(kHost, 1920);
        details->GenerateThumbChat(kHost);
        details->Share();
        for (auto& flaw : details->avarias) {
          // A flaw's links need the id of the vehicle that holds it, so it comes from the
          // enclosing record.
          flaw.GenerateLinks(kHost, details->id, 1920);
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
      if (auto cell = ReadAndCheckRoundTrip<VehicleCellDetails>(t)) cell->GenerateLink(kHost);
    },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return RunSelectedReader(READERS, data, size);
}
