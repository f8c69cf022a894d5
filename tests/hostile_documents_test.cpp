// Hostile documents through the whole optimizer in every mode, so that the sanitizer build walks their long
// tags, their unclosed spans and their zero bytes too; the timings and peaks are the benchmark's.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "document_file.hpp"
#include "hostile_documents.hpp"
#include "optimize_document.hpp"

namespace velldoc {
namespace {

std::size_t Occurrences(std::string_view text, std::string_view word) {
  std::size_t count = 0;
  for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) ++count;
  return count;
}

// The document as reading it gives it to the optimizer: without zero bytes, its lines ending in CR LF.
std::string Optimized(std::string_view bytes, FormattingMode mode) {
  std::string text = ApplyLineRule(bytes);
  OptimizeContext context;
  context.mode = mode;
  OptimizeDocument(text, "hostile.htm", context);
  return text;
}

TEST(HostileDocuments, EveryModeEndsAndKeepsWhatMustStay) {
  for (const bench::HostileDocument& document : bench::HostileDocuments(256 << 10)) {
    for (const FormattingMode mode : {FormattingMode::MaximumCorrespondence, FormattingMode::ApproximateCorrespondence,
                                      FormattingMode::DocumentCleaning}) {
      const std::string out = Optimized(document.text, mode);
      EXPECT_FALSE(out.empty()) << document.name;
      if (document.name == "long_src_attribute") {
        // The reference is the whole attribute: it survives, once, as written.
        EXPECT_NE(out.find("src=\"" + std::string(256 << 10, 'a') + "\""), std::string::npos);
      }
      if (document.name == "paragraph_without_end") {
        EXPECT_EQ(Occurrences(out, "words"), Occurrences(document.text, "words")) << static_cast<int>(mode);
      }
    }
  }
}

}  // namespace
}  // namespace velldoc
