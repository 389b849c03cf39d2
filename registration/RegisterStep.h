#pragma once

namespace varko {

// The wizard's steps. The highest step reached is the registration's `current_step`, which
// never decreases; 1 to 9 are also the server's step numbers.
enum class RegisterStep : int {
  AnyStep = -1,
  NoStep = 0,
  VehicleInfo = 1,
  PriceSimulation = 2,
  AdditionalInfo = 3,
  OwnerInfo = 4,
  Contract = 5,
  Documents = 6,
  Pictures = 7,
  Flaws = 8,
  PanoramicInterior = 9,
  Pictures360 = 10,
};

inline constexpr int REGISTER_STEP_COUNT = 10;

inline constexpr int StepNumber(RegisterStep step) { return static_cast<int>(step); }

}  // namespace varko
