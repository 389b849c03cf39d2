#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/model/DatabaseModel.h"
#include "tests/fuzz/FuzzRoundTrip.h"

using namespace DatabaseModel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ReadAndCheckRoundTrip<RegisterInfoToSend>(text);
  ReadAndCheckRoundTrip<VehiclesRegisterList>(text);
  ReadAndCheckRoundTrip<VehicleRegisterInfo>(text);
  ReadAndCheckRoundTrip<ContractInfo>(text);
  ReadAndCheckRoundTrip<Commissions>(text);
  ReadAndCheckRoundTrip<SpecificationVersion>(text);
  ReadAndCheckRoundTrip<CRLV>(text);
  ReadAndCheckRoundTrip<CNH>(text);
  ReadAndCheckRoundTrip<CEP>(text);
  return 0;
}
