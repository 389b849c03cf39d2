#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace varko {

// The kinds of registration pictures. Shared by the registration manager and the capture
// screens, which write their files under the same folders and names. (`NO_TYPE` stands for the
// user's folder of all registrations; `NULL` cannot name an enumerator in C++.)
enum class VehicleRegisterImageType : int {
  NO_TYPE = -1,
  CNH = 0,
  CRLV = 1,
  EXTERIOR = 2,
  EXTERIOR_PROCESSED = 3,
  INTERIOR = 4,
  EXTRAS = 5,
  FLAWS = 6,
  EXTERIOR_360 = 7,
  INTERIOR_360 = 8,
};

// What every registration picture name is made of: the signed-in user, the registration, its
// plate, the user's mode and the instant the name is made.
struct PictureNameContext {
  bool signedIn = false;
  int userId = 0;
  int registerId = 0;
  // The plate as typed; the names keep only its letters and digits (upper case).
  std::string plate;
  bool studioMode = false;
  bool noProcess = false;
  // 14 digits, yyyyMMddHHmmss of the local time.
  std::string stamp;
};

// The one builder of registration picture folders and names: the capture writes under the names
// the queue looks for, and the upload window shows what the queue sends.
class RegisterPictureNames {
 public:
  // The plate with every character outside [A-Z0-9] dropped, lower-case letters raised.
  static std::string SafePlate(std::string_view typed);
  // The stamp of a local time: "yyyyMMddHHmmss".
  static std::string Stamp(std::chrono::system_clock::time_point instant);

  // "images/" + uid + "/" + rid + "/" + the kind's subfolder; the user's folder "images/" + uid +
  // "/" for NO_TYPE, EXTERIOR_PROCESSED and any other value.
  static std::string ImageDirectory(VehicleRegisterImageType type, const PictureNameContext& c);
  // The local file name of picture `iterator` of a kind.
  static std::string ImageFilename(VehicleRegisterImageType type, int iterator, const PictureNameContext& c);
  // The object name of picture `iterator` of a kind, with the stamp of the context.
  static std::string UploadedImageFilename(VehicleRegisterImageType type, int iterator, const PictureNameContext& c);
  // uid + "/" + rid + "/": the registration's folder in every bucket.
  static std::string RegisterBucketDirectory(const PictureNameContext& c);
  // The name of a 360 exterior picture, local and uploaded: NN + "of" + count + "-" + plate +
  // "-0p0" + ("-STU" when `stu`) + ".jpg".
  static std::string Exterior360Name(int number, int count, const PictureNameContext& c, bool stu);
  // "-STU" for a studio user or a user whose pictures are not processed; empty otherwise.
  static bool Stu(const PictureNameContext& c) { return c.studioMode || c.noProcess; }
  // The prefix of interior picture `iterator` in local and uploaded names ("painel-" ...).
  static std::string InteriorPrefix(int iterator);
  // A display name of the upload window: prefix + number in two digits ("Exterior-01").
  static std::string DisplayName(std::string_view prefix, int number);
  // A number in at least two digits.
  static std::string TwoDigits(int number);
};

}  // namespace varko
