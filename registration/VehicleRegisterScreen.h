#pragma once

namespace varko {

// What the registration controller asks of its screen. The wizard implements it; the pictures
// and 360 steps fill in the two upload texts when they come, without the controller changing.
class VehicleRegisterScreen {
 public:
  virtual ~VehicleRegisterScreen() = default;
  // The screen waits for the connection to come back (the autosave then ends its cycle).
  virtual bool waitingForConnection() const = 0;
  virtual void RebuildLayouts() = 0;
  virtual void FinishAndLeave(bool reset, bool goToRate) = 0;
  // The pictures still waiting on the device, by kind, and the bad-network warning.
  virtual void UpdateUploadedImages(int exteriorToUpload, int interiorToUpload, int extrasToUpload, int flawsToUpload,
                                    bool showNetworkError) = 0;
  virtual void UpdateVehicleUploaded360ImagesText(bool showNetworkError) = 0;
};

}  // namespace varko
