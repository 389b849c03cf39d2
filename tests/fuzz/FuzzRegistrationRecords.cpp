/*
 * Checks that the registration records survive being read, written and read again with the same
 * text; a difference aborts the run, while text that does not parse is simply passed over.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/model/DatabaseModel.h"
#include "tests/fuzz/FuzzRoundTrip.h"

using namespace DatabaseModel;

namespace {

// In this order: the first byte of a seed in tests/fuzz/corpus/fuzz_model_registration picks its kind.
const FuzzReader READERS[] = {
    [](std::string_view t) { ReadAndCheckRoundTrip<RegisterInfoToSend>(t); },
    [](std::string_view t) { ReadAndCheckRoundTrip<VehiclesRegisterList>(t); },
    [](std::string_view t) { ReadAndCheckRoundTrip<VehicleRegisterInfo>(t); },
    [](std::string_view t) { ReadAndCheckRoundTrip<ContractInfo>(t); },
    [](std::string_view t) { ReadAndCheckRoundTrip<Commissions>(t); },
    [](std::string_view t) { ReadAndCheckRoundTrip<SpecificationVersion>(t); },
    [](std::string_view t) { ReadAndCheckRoundTrip<CRLV>(t); },
    [](std::string_view t) { ReadAndCheckRoundTrip<CNH>(t); },
    [](std::string_view t) { ReadAndCheckRoundTrip<CEP>(t); },
};

}  // namespace

// With nine readers, a first byte of 10 picks index 1, VehiclesRegisterList. Reordering the table
// changes what existing seeds test.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return RunSelectedReader(READERS, data, size);
}
