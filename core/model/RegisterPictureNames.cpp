/*
 * Composes the folder and file names of registration pictures from a PictureNameContext. The
 * functions are pure apart from Stamp, which reads the local time zone; the caller puts its result
 * in the context before asking for uploaded names. Local and uploaded names share the same helpers
 * for ids, plate and interior prefix, so a change in a helper changes both. Pictures already
 * stored under the earlier names would then no longer match.
 */
#include "core/model/RegisterPictureNames.h"

#include <cstdio>
#include <ctime>

namespace varko {

namespace {

using Type = VehicleRegisterImageType;

// User 12 with registration 34 gives "12-34"; without a signed-in user the text is empty.
std::string Ids(const PictureNameContext& c) {
  return c.signedIn ? std::to_string(c.userId) + "-" + std::to_string(c.registerId) : std::string();
}

// Carries its own trailing dash, so a signed-out name has no doubled dash before the stamp.
std::string Lead(const PictureNameContext& c) { return c.signedIn ? Ids(c) + "-" : std::string(); }

}  // namespace

std::string RegisterPictureNames::SafePlate(std::string_view typed) {
  std::string plate;
  for (char ch : typed) {
    // Plain ASCII ranges keep the result independent of the locale: "abc-1d23" gives "ABC1D23". No
    // slash, dot or space of the typed plate can reach a file name.
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) plate.push_back(ch);
  }
  return plate;
}

std::string RegisterPictureNames::Stamp(std::chrono::system_clock::time_point instant) {
  std::time_t t = std::chrono::system_clock::to_time_t(instant);
  // localtime_r fills this local struct instead of a shared static one, so concurrent calls don't
  // overwrite each other.
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  // tm_year counts from 1900 and tm_mon from 0, hence the additions. 5 March 2024, 07:08:09 gives
  // "20240305070809"; the zero padding makes text order follow time order.
  std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

std::string RegisterPictureNames::TwoDigits(int number) {
  char text[16];
  // The width is a minimum: 7 gives "07" and 123 stays "123".
  std::snprintf(text, sizeof text, "%02d", number);
  return text;
}

std::string RegisterPictureNames::DisplayName(std::string_view prefix, int number) {
  return std::string(prefix) + TwoDigits(number);
}

// The first five interior pictures have fixed subjects, so their order in the capture must agree
// with these numbers.
std::string RegisterPictureNames::InteriorPrefix(int iterator) {
  switch (iterator) {
    case 0: return "painel-";
    case 1: return "odometro-";
    case 2: return "bancos_dianteiros-";
    case 3: return "bancos_traseiros-";
    case 4: return "manual-";
    default: return "interior-";
  }
}

// Paths are relative and end in a slash, ready for a file name to be appended. The ids are used
// whether or not the user is signed in.
std::string RegisterPictureNames::ImageDirectory(Type type, const PictureNameContext& c) {
  std::string user = "images/" + std::to_string(c.userId) + "/";
  std::string reg = user + std::to_string(c.registerId) + "/";
  switch (type) {
    case Type::CNH:
    // Both document kinds share one folder; their file names keep them apart by the "CNH-" and
    // "CRLV-" prefixes.
    case Type::CRLV: return reg + "documents/";
    case Type::EXTERIOR: return reg + "exterior/";
    case Type::INTERIOR: return reg + "interior/";
    case Type::EXTRAS: return reg + "extras/";
    case Type::FLAWS: return reg + "flaws/";
    case Type::EXTERIOR_360: return reg + "360/";
    case Type::INTERIOR_360: return reg + "interior360/";
    default: return user;
  }
}

// Holds no stamp, so the same picture of the same registration gets the same local name at each
// call.
std::string RegisterPictureNames::ImageFilename(Type type, int iterator, const PictureNameContext& c) {
  const std::string i = std::to_string(iterator);
  switch (type) {
    case Type::CNH: return "CNH-" + Ids(c) + ".jpg";
    case Type::CRLV: return "CRLV-" + Ids(c) + ".jpg";
    case Type::EXTERIOR: return i + "-" + SafePlate(c.plate) + "-" + std::to_string(c.registerId) + ".jpg";
    case Type::INTERIOR: return InteriorPrefix(iterator) + Ids(c) + ".jpg";
    case Type::EXTRAS: return i + "-extra-" + Ids(c) + ".jpg";
    case Type::FLAWS: return i + "-flaw-" + Ids(c) + ".jpg";
    case Type::INTERIOR_360: return "i360-" + Ids(c) + ".jpg";
    default: return "image" + Ids(c) + ".jpg";
  }
}

// Interior picture 1 of user 12, registration 34 becomes "odometro-12-34-20240305070809.jpg". The
// stamp is copied from the context, not taken here, so one context yields one repeatable name.
std::string RegisterPictureNames::UploadedImageFilename(Type type, int iterator, const PictureNameContext& c) {
  const std::string i = std::to_string(iterator);
  const std::string lead = Lead(c);
  switch (type) {
    case Type::CNH: return "CNH-" + lead + c.stamp + ".jpg";
    case Type::CRLV: return "CRLV-" + lead + c.stamp + ".jpg";
    case Type::EXTERIOR:
      // Exterior names carry the plate and registration instead of the user id, and they are the
      // only ones here marked with "-STU".
      return i + "-" + SafePlate(c.plate) + "-" + std::to_string(c.registerId) + "-" + c.stamp +
             (Stu(c) ? "-STU" : "") + ".jpg";
    case Type::INTERIOR: return InteriorPrefix(iterator) + lead + c.stamp + ".jpg";
    case Type::EXTRAS: return i + "-extra-" + lead + c.stamp + ".jpg";
    case Type::FLAWS: return i + "-flaw-" + lead + c.stamp + ".jpg";
    case Type::INTERIOR_360: return "i360-" + lead + c.stamp + ".jpg";
    default: return "image-" + lead + c.stamp + ".jpg";
  }
}

std::string RegisterPictureNames::RegisterBucketDirectory(const PictureNameContext& c) {
  return std::to_string(c.userId) + "/" + std::to_string(c.registerId) + "/";
}

// Picture 3 of 24 gives "03of24-ABC1D23-0p0.jpg"; the count is not padded. The caller decides the
// "-STU" mark through stu, and the context's modes are not consulted.
std::string RegisterPictureNames::Exterior360Name(int number, int count, const PictureNameContext& c, bool stu) {
  return TwoDigits(number) + "of" + std::to_string(count) + "-" + SafePlate(c.plate) + "-0p0" + (stu ? "-STU" : "") +
         ".jpg";
}

}  // namespace varko
