// Inputs that once crashed, hung or lost text, kept under tests/data/fuzz: every one must still go through
// the optimizer in every mode, and through the readers, and end.
#include <gtest/gtest.h>

#include <filesystem>

#include "document_file.hpp"
#include "optimize_document.hpp"
#include "settings_file.hpp"
#include "temporary_folder.hpp"

namespace velldoc {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Inputs(const char* target) {
  std::vector<fs::path> inputs;
  for (const auto& entry : fs::directory_iterator(fs::path(VELLDOC_TEST_DATA_DIR) / "fuzz" / target)) {
    inputs.push_back(entry.path());
  }
  return inputs;
}

TEST(FuzzRegressions, OptimizerEndsOnEveryInput) {
  const std::vector<fs::path> inputs = Inputs("optimize");
  ASSERT_FALSE(inputs.empty());
  for (const fs::path& input : inputs) {
    for (int mode = 0; mode < 3; ++mode) {
      // As the fuzzer does, the input is read as a file is: without zero bytes.
      std::string text = ApplyLineRule(TemporaryFolder::Read(input));
      OptimizeContext context;
      context.mode = static_cast<FormattingMode>(mode);
      OptimizeDocument(text, "doc.htm", context);
      EXPECT_GE(context.counters.keptTagTally, 0) << input;
    }
  }
}

TEST(FuzzRegressions, ReadersEndOnEveryInput) {
  for (const fs::path& input : Inputs("reader")) {
    const std::string lines = ApplyLineRule(TemporaryFolder::Read(input));
    const shell::Settings settings = shell::DecodeSettings(lines);
    EXPECT_EQ(shell::DecodeSettings(ApplyLineRule(shell::EncodeSettings(settings))).saveFolder, settings.saveFolder)
        << input;
  }
}

TEST(FuzzRegressions, FormerTextLossesKeepTheirText) {
  std::string text = TemporaryFolder::Read(fs::path(VELLDOC_TEST_DATA_DIR) / "fuzz/optimize/lone-less-than.htm");
  OptimizeContext context;
  OptimizeDocument(text, "", context);
  EXPECT_NE(text.find("<p>a < b</p>\r\n<p>next</p>"), std::string::npos) << text;
  text = TemporaryFolder::Read(fs::path(VELLDOC_TEST_DATA_DIR) / "fuzz/optimize/uppercase-paragraph-end.htm");
  OptimizeDocument(text, "", context);
  EXPECT_NE(text.find("<td>cell</td>"), std::string::npos) << text;
  EXPECT_NE(text.find("<p>Last</p>"), std::string::npos) << text;
  EXPECT_TRUE(text.ends_with("</body></html>")) << text;
}

}  // namespace
}  // namespace velldoc
