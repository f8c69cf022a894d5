// windows-1251 and UTF-8, and picture references as paths.
#include "code_page.hpp"

#include <gtest/gtest.h>

namespace velldoc::platform {
namespace {

// Checks the conversions by a round trip and by known pairs, and the turning of a picture
// reference into a relative path. Input that cannot be converted or accepted gives an empty
// optional, not a partial result.
TEST(CodePage, RoundTripsEveryByte) {
  std::string all;
  for (int byte = 1; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
  const std::optional<std::string> back = Windows1251FromUtf8(Utf8FromWindows1251(all));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, all);
}

TEST(CodePage, KnownLetters) {
  EXPECT_EQ(Utf8FromWindows1251("\xD1\xEB\xEE\xE2\xE0\xF0\xFC"), "Словарь");
  EXPECT_EQ(Utf8FromWindows1251("\xA8\xB8\xB9\x96"), "Ёё№–");
  EXPECT_EQ(Windows1251FromUtf8("Отчёт"), std::optional<std::string>("\xCE\xF2\xF7\xB8\xF2"));
  EXPECT_FALSE(Windows1251FromUtf8("日本"));
  EXPECT_FALSE(Windows1251FromUtf8("\xFF"));  // not UTF-8
}

TEST(PathFromReference, PlainNamesOnly) {
  EXPECT_EQ(PathFromReference("a.files/b c.gif"), std::filesystem::path("a.files") / "b c.gif");
  // Without a second argument the bytes are read as windows-1251, where F0 E8 F1 spell рис.
  EXPECT_EQ(PathFromReference("\xF0\xE8\xF1.gif"), std::filesystem::path(u8"рис.gif"));
  // A step up could lead out of the page's folder.
  EXPECT_FALSE(PathFromReference("../x.gif"));
  EXPECT_FALSE(PathFromReference("a//x.gif"));
  EXPECT_FALSE(PathFromReference(""));
}

}  // namespace
}  // namespace velldoc::platform
