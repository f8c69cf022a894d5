// Writing a document in UTF-8: each charset that Word writes, on the system's own converter.
#include "utf8_output.hpp"

#include <gtest/gtest.h>

#include "code_page.hpp"
#include "document_file.hpp"
#include "optimizer.hpp"

namespace velldoc {
namespace {

// Builds small pages whose body bytes are in a given charset and checks what AsUtf8Document makes
// of them. Because the same builder also makes the expected page, with utf-8 as the charset, the
// comparison covers the META line and the line breaks as well as the body. Further tests cover
// charsets that are refused, bytes that are replaced, a page that went through OptimizeDocument
// first, and UTF-16 input decoded on loading.
std::string Page(const std::string& charset, const std::string& body) {
  const std::string meta =
      charset.empty() ? "" : "<META http-equiv=Content-Type content=\"text/html; charset=" + charset + "\">\r\n";
  return "<html>\r\n<head>\r\n" + meta + "</head>\r\n<body>\r\n" + body + "</body></html>";
}

// The same word in different encodings must give the same UTF-8: CF F0 E8 in windows-1251 and F0
// D2 C9 in koi8-r are both "При". Charset names match in either case, and entities such as &nbsp;
// pass through as written.
TEST(AsUtf8Document, EveryCharsetWordWrites) {
  const struct {
    const char* charset;
    std::string bytes;
    std::string utf8;
  } cases[] = {{"", "\xCF\xF0\xE8", "При"},
               {"windows-1251", "\xCF\xF0\xE8", "При"},
               {"windows-1252", "caf\xE9 &nbsp;&quot;", "café &nbsp;&quot;"},
               {"Windows-1252", "\x93q\x94", "“q”"},
               {"koi8-u", "\xF0\xD2\xC9 \xA4", "При є"},
               {"koi8-r", "\xF0\xD2\xC9", "При"},
               {"iso-8859-1", "\xE9", "é"},
               {"iso-8859-5", "\xBF", "П"},
               {"gb2312", "\xD6\xD0", "中"},
               {"us-ascii", "plain", "plain"},
               {"utf-8", "При", "При"},
               {"UTF-8", "При", "При"}};
  for (const auto& c : cases) {
    const std::optional<Utf8Document> converted = AsUtf8Document(Page(c.charset, c.bytes));
    // The result is an optional, so it has to be checked before the lines below dereference it.
    ASSERT_TRUE(converted) << c.charset;
    // A page that names no charset is windows-1251, and has no META line to rename.
    EXPECT_EQ(converted->text, Page(std::string(c.charset).empty() ? "" : "utf-8", c.utf8)) << c.charset;
    EXPECT_EQ(converted->replaced, 0u) << c.charset;
    EXPECT_TRUE(platform::IsValidUtf8(converted->text)) << c.charset;
  }
}

TEST(AsUtf8Document, AnUnknownCharsetAndAnInvalidByte) {
  EXPECT_FALSE(AsUtf8Document(Page("x-no-such-charset", "a")));
  EXPECT_FALSE(CanWriteAsUtf8(Page("x-no-such-charset", "a")));
  EXPECT_TRUE(CanWriteAsUtf8(Page("koi8-u", "a")));
  // FF can never occur in UTF-8, and C3 opens a two-byte sequence that the "<" of "</body>" breaks
  // off, hence two replacements. The literal is split because b is a hex digit and would otherwise
  // join the escape.
  const std::optional<Utf8Document> invalid = AsUtf8Document(Page("utf-8", "a\xFF" "b\xC3"));
  ASSERT_TRUE(invalid);
  EXPECT_EQ(invalid->replaced, 2u);
  EXPECT_NE(invalid->text.find("a\xEF\xBF\xBD" "b\xEF\xBF\xBD"), std::string::npos);
}

// Word writes the META line first, the new head the title line: a title that names a charset is text, and
// stays as it is.
TEST(AsUtf8Document, ATitleThatNamesACharset) {
  std::string document =
      "<html><head><meta http-equiv=Content-Type content=\"text/html; charset=windows-1252\">\r\n"
      "<title>charset=koi8-r \xE9</title></head>\r\n"
      "<body><p>caf\xE9</p></body></html>";
  OptimizeContext context;
  ASSERT_EQ(OptimizeDocument(document, "t.htm", context), OptimizeStatus::Optimized);
  EXPECT_EQ(OptimizedDocumentCharset(document), "windows-1252");
  const std::optional<Utf8Document> converted = AsUtf8Document(document);
  ASSERT_TRUE(converted);
  // The byte E9 is é only in windows-1252; had the title's koi8-r been used, it would have become
  // a Cyrillic letter.
  EXPECT_NE(converted->text.find("<title>charset=koi8-r \xC3\xA9</title>"), std::string::npos) << converted->text;
  EXPECT_NE(converted->text.find("charset=utf-8\">"), std::string::npos) << converted->text;
  EXPECT_NE(converted->text.find("caf\xC3\xA9"), std::string::npos) << converted->text;
}

TEST(DecodeDocumentBytes, Utf16PagesBecomeUtf8) {
  // The explicit length is needed because the text holds zero bytes, at which a plain literal
  // would end. The units are little-endian, so 1F 04 is U+041F, П, and the byte order mark comes
  // out in its UTF-8 form.
  const std::string little("\xFF\xFE<\0p\0>\0\x1F\x04\r\0\n\0", 14);
  const LoadedDocument fromLittle = DecodeDocumentBytes(little);
  EXPECT_TRUE(fromLittle.fromUtf16);
  EXPECT_EQ(fromLittle.text, "\xEF\xBB\xBF<p>П\r\n");
  // D83D DE00 is a surrogate pair for U+1F600, four bytes in UTF-8. DC00 has no high half before
  // it and becomes U+FFFD, the single replacement counted below.
  const std::string big("\xFE\xFF\0<\xD8\x3D\xDE\x00\xDC\x00", 10);
  const LoadedDocument fromBig = DecodeDocumentBytes(big);
  EXPECT_EQ(fromBig.text, "\xEF\xBB\xBF<\xF0\x9F\x98\x80\xEF\xBF\xBD\r\n");  // a pair, then a lone low surrogate
  EXPECT_EQ(fromBig.replaced, 1u);
  EXPECT_FALSE(DecodeDocumentBytes("<html>").fromUtf16);
}

}  // namespace
}  // namespace velldoc
