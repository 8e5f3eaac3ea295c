// Upper-casing as the command tail and the one-key answers use it: a to z only.
#include "services/keys.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(UpperCased, ChangesOnlyTheLettersAToZ) {
  EXPECT_EQ(upper_cased("8 mode9 yes"), "8 MODE9 YES");
  // The neighbours of a and z, capitals, and code page 437's accented letters stay.
  EXPECT_EQ(upper_cased("`{@[AZ\x82\x81\xE1"), "`{@[AZ\x82\x81\xE1");
  EXPECT_EQ(upper_cased(std::string("a\0z", 3)), std::string("A\0Z", 3));
}

}  // namespace
}  // namespace vx
