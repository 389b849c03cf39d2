/*
 * Pins down the file and folder names that RegisterPictureNames derives from a PictureNameContext.
 * Each test takes the context from Ana, changes the one or two fields it is about, and compares
 * whole strings, so a changed separator or digit count fails. Pictures already saved on a device
 * or in the store are found again by these names, so a change here has to be deliberate. No app or
 * simulator is needed.
 */
#include <gtest/gtest.h>

#include "core/model/RegisterPictureNames.h"

namespace varko {
namespace {

using Type = VehicleRegisterImageType;
using Names = RegisterPictureNames;

// The plate is lower case and hyphenated on purpose, so that each exterior name also shows the
// clean-up to ABC1D23. The fixed stamp makes uploaded names predictable.
PictureNameContext Ana() {
  PictureNameContext c;
  c.signedIn = true;
  c.userId = 17;
  c.registerId = 123;
  c.plate = "abc-1d23";
  c.stamp = "20261229141530";
  return c;
}

// One row holds the folder, the name on the device and the name in the store; only the last
// carries the stamp.
struct NameCase {
  Type type;
  int iterator;
  const char* folder;
  const char* local;
  const char* uploaded;
};

TEST(RegisterPictureNames, FoldersLocalAndUploadedNamesOfEveryKind) {
  // An interior index without a part name, such as 9, falls back to interior. Kinds without a name
  // of their own share image, with a hyphen before the user id in the uploaded form but not in the
  // local one.
  const NameCase cases[] = {
      {Type::CNH, 0, "images/17/123/documents/", "CNH-17-123.jpg", "CNH-17-123-20261229141530.jpg"},
      {Type::CRLV, 0, "images/17/123/documents/", "CRLV-17-123.jpg", "CRLV-17-123-20261229141530.jpg"},
      {Type::EXTERIOR, 3, "images/17/123/exterior/", "3-ABC1D23-123.jpg", "3-ABC1D23-123-20261229141530.jpg"},
      {Type::INTERIOR, 0, "images/17/123/interior/", "painel-17-123.jpg", "painel-17-123-20261229141530.jpg"},
      {Type::INTERIOR, 2, "images/17/123/interior/", "bancos_dianteiros-17-123.jpg",
       "bancos_dianteiros-17-123-20261229141530.jpg"},
      {Type::INTERIOR, 9, "images/17/123/interior/", "interior-17-123.jpg", "interior-17-123-20261229141530.jpg"},
      {Type::EXTRAS, 11, "images/17/123/extras/", "11-extra-17-123.jpg", "11-extra-17-123-20261229141530.jpg"},
      {Type::FLAWS, 0, "images/17/123/flaws/", "0-flaw-17-123.jpg", "0-flaw-17-123-20261229141530.jpg"},
      {Type::INTERIOR_360, 0, "images/17/123/interior360/", "i360-17-123.jpg", "i360-17-123-20261229141530.jpg"},
      {Type::EXTERIOR_360, 0, "images/17/123/360/", "image17-123.jpg", "image-17-123-20261229141530.jpg"},
      {Type::NO_TYPE, 0, "images/17/", "image17-123.jpg", "image-17-123-20261229141530.jpg"},
      {Type::EXTERIOR_PROCESSED, 0, "images/17/", "image17-123.jpg", "image-17-123-20261229141530.jpg"},
  };
  for (const NameCase& c : cases) {
    // Adds the local name to a failure message, which would otherwise not tell which row failed.
    SCOPED_TRACE(c.local);
    EXPECT_EQ(Names::ImageDirectory(c.type, Ana()), c.folder);
    EXPECT_EQ(Names::ImageFilename(c.type, c.iterator, Ana()), c.local);
    EXPECT_EQ(Names::UploadedImageFilename(c.type, c.iterator, Ana()), c.uploaded);
  }
  EXPECT_EQ(Names::RegisterBucketDirectory(Ana()), "17/123/");
}

TEST(RegisterPictureNames, NobodySignedInLeavesTheIdsOut) {
  PictureNameContext c = Ana();
  c.signedIn = false;
  // The user and registration ids go together, but the hyphen before them stays.
  EXPECT_EQ(Names::ImageFilename(Type::CNH, 0, c), "CNH-.jpg");
  EXPECT_EQ(Names::UploadedImageFilename(Type::FLAWS, 2, c), "2-flaw-20261229141530.jpg");
  // The exterior names carry the registration whoever is signed in.
  EXPECT_EQ(Names::ImageFilename(Type::EXTERIOR, 1, c), "1-ABC1D23-123.jpg");
}

TEST(RegisterPictureNames, OnlyExteriorAndThe360NamesCarryStu) {
  PictureNameContext studio = Ana();
  studio.studioMode = true;
  PictureNameContext noProcess = Ana();
  noProcess.noProcess = true;
  // Either flag alone is enough for the suffix on an exterior name, and neither puts it on an
  // interior one.
  for (const PictureNameContext& c : {studio, noProcess}) {
    EXPECT_EQ(Names::UploadedImageFilename(Type::EXTERIOR, 0, c), "0-ABC1D23-123-20261229141530-STU.jpg");
    EXPECT_EQ(Names::UploadedImageFilename(Type::INTERIOR, 1, c), "odometro-17-123-20261229141530.jpg");
  }
  PictureNameContext plate = Ana();
  plate.plate = "ABC1234";
  // The index is padded to two digits and the total is not: shot 7 of 8 gives 07of8. The last
  // argument alone decides the suffix here, as the context has neither flag set.
  EXPECT_EQ(Names::Exterior360Name(0, 18, plate, true), "00of18-ABC1234-0p0-STU.jpg");
  EXPECT_EQ(Names::Exterior360Name(17, 18, plate, true), "17of18-ABC1234-0p0-STU.jpg");
  EXPECT_EQ(Names::Exterior360Name(7, 8, plate, false), "07of8-ABC1234-0p0.jpg");
  EXPECT_EQ(Names::DisplayName("Exterior-", 1), "Exterior-01");
  // The number is appended without a separator, so a prefix that wants one must bring it, as
  // Exterior- does. Two digits is a minimum width: 1 becomes 01, 18 stays 18.
  EXPECT_EQ(Names::DisplayName("Exterior360", 18), "Exterior36018");
}

TEST(RegisterPictureNames, ThePlateKeepsOnlyLettersAndDigits) {
  EXPECT_EQ(Names::SafePlate("abc-1234"), "ABC1234");
  // The plate becomes part of a file name, so dots and slashes have to go or the name could lead
  // to another folder.
  EXPECT_EQ(Names::SafePlate("../../etc/passwd"), "ETCPASSWD");
  EXPECT_EQ(Names::SafePlate("A B\\C/1\n"), "ABC1");
  PictureNameContext c = Ana();
  c.plate = "../x";
  EXPECT_EQ(Names::ImageFilename(Type::EXTERIOR, 2, c), "2-X-123.jpg");
}

TEST(RegisterPictureNames, TheStampIsFourteenDigitsOfLocalTime) {
  // The value depends on the clock and the time zone, so only its length and its digits are
  // checked.
  const std::string stamp = Names::Stamp(std::chrono::system_clock::now());
  ASSERT_EQ(stamp.size(), 14u);
  EXPECT_EQ(stamp.find_first_not_of("0123456789"), std::string::npos);
}

}  // namespace
}  // namespace varko
