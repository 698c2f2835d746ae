// The variant chosen at load, the version records, and the entry point.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "frame/dispatch.h"
#include "frame/entry_point.h"
#include "frame/implementations.h"
#include "zyrjp/zyrjp.h"

namespace {

// ctest runs every program once per platform layer and says which variant
// that layer must select.
int expectedVariant() {
  const char* env = std::getenv("ZYR_EXPECT_VARIANT");
  return env ? std::atoi(env) : -1;
}

TEST(Version, RecordOfTheVariantChosenAtLoad) {
  const zyrLibVersion* v = zyrjGetLibVersion();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->major, 7);
  EXPECT_EQ(v->minor, 1);
  EXPECT_EQ(v->patch, 0);
  EXPECT_EQ(v->revision, 36264);
  EXPECT_STREQ(v->versionText, "7.1.0 (r36264)");
  EXPECT_STREQ(v->buildDate, "Jul 23 2012");
  const int variant = expectedVariant();
  if (variant < 0) GTEST_SKIP() << "run through ctest to know the expected variant";
  const char* code = variant == 1 ? "q6" : "q5";
  EXPECT_EQ(std::memcmp(v->cpuCode, code, 2), 0);
  EXPECT_EQ(v->cpuCode[2], '\0');
  EXPECT_EQ(v->cpuCode[3], '\0');
  EXPECT_STREQ(v->name, variant == 1 ? "zyrJP Orvex (q6)" : "zyrJP SSSE3 (q5)");
}

TEST(Version, SamePointerEveryCall) { EXPECT_EQ(zyrjGetLibVersion(), zyrjGetLibVersion()); }

TEST(Version, RecordsShareTheirTexts) {
  const zyrLibVersion* a = zyr::q5_zyrjGetLibVersion();
  const zyrLibVersion* b = zyr::q6_zyrjGetLibVersion();
  EXPECT_NE(a, b);
  EXPECT_EQ(a->versionText, b->versionText);
  EXPECT_EQ(a->buildDate, b->buildDate);
  EXPECT_STREQ(a->name, "zyrJP SSSE3 (q5)");
  EXPECT_STREQ(b->name, "zyrJP Orvex (q6)");
}

TEST(EntryPoint, FeatureMaskSelectsVariant) {
  struct Case {
    uint64_t mask;
    int variant;
  };
  const Case cases[] = {{0, 0},    {0x10, 0},  {0x20, 0},   {0x30, 1},
                        {0x31, 1}, {0xFFFF'FFFF'FFFF'FFCFull, 0}, {~0ull, 1}, {0xF0, 1}};
  for (const Case& c : cases) EXPECT_EQ(zyr::frame::variantFor(c.mask), c.variant) << std::hex << c.mask;
}

TEST(EntryPoint, OnlyProcessAttachSelects) {
  // The copy of the frame linked statically into this program: its index
  // starts at 0 and only reason 1 writes it.
  const int32_t before = zyr_variantIndex;
  for (uint32_t reason : {0u, 2u, 3u, 7u}) {
    zyr_variantIndex = 5;
    EXPECT_EQ(zyr::frame::entryPoint(nullptr, reason, nullptr), 1);
    EXPECT_EQ(zyr_variantIndex, 5) << reason;
  }
  EXPECT_EQ(zyr::frame::entryPoint(nullptr, zyr::frame::kProcessAttach, nullptr), 1);
  EXPECT_TRUE(zyr_variantIndex == 0 || zyr_variantIndex == 1);
  if (expectedVariant() >= 0) {
    EXPECT_EQ(zyr_variantIndex, expectedVariant());
  }
  zyr_variantIndex = before;
}

}  // namespace
