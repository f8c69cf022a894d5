// End to end on the Word documents of the shared corpus: a short one whole, worked through by hand, and
// properties of every one in every mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "document_checks.hpp"
#include "document_file.hpp"
#include "optimize_document.hpp"
#include "text_primitives.hpp"

namespace velldoc {
namespace {

namespace fs = std::filesystem;

constexpr FormattingMode kModes[] = {FormattingMode::MaximumCorrespondence,
                                     FormattingMode::ApproximateCorrespondence, FormattingMode::DocumentCleaning};

fs::path CorpusDocs() { return fs::path(VELLDOC_CORPUS_DIR) / "docs"; }

std::vector<fs::path> CorpusDocuments() {
  std::vector<fs::path> documents;
  if (!fs::is_directory(CorpusDocs())) return documents;
  for (const auto& folder : fs::directory_iterator(CorpusDocs())) {
    for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
      const std::string extension = entry.path().extension().string();
      const bool inPictureFolder = entry.path().parent_path().filename().string().find("files") != std::string::npos;
      if (entry.is_regular_file() && (extension == ".htm" || extension == ".html") && !inPictureFolder) {
        documents.push_back(entry.path());
      }
    }
  }
  std::sort(documents.begin(), documents.end());
  return documents;
}

// The letters and digits outside tags and character references, which no rule may lose. 0xC2 is left out:
// in UTF-8 it starts the no-break space, which becomes a blank.
std::string VisibleLetters(std::string_view text) {
  std::string letters;
  bool inTag = false;
  bool inReference = false;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '<') inTag = true;
    if (c == '&') inReference = true;
    const bool letter = std::isalnum(byte) != 0 || (byte >= 0xC0 && byte != 0xC2);
    if (!inTag && !inReference && letter) letters.push_back(c);
    if (c == '>') inTag = false;
    if (inReference && !letter && c != '&' && c != '#') inReference = false;
  }
  return letters;
}

bool IsSubsequence(std::string_view part, std::string_view whole) {
  std::size_t at = 0;
  for (char c : part) {
    at = whole.find(c, at);
    if (at == std::string_view::npos) return false;
    ++at;
  }
  return true;
}

// Text without the spans that hide their content ("display:none"), through the end tag that closes each.
std::string WithoutHiddenSpans(const std::string& text) {
  const std::string lowered = LowerAscii(text);
  std::string kept;
  std::size_t from = 0;
  for (std::size_t open = lowered.find("<span"); open != std::string::npos; open = lowered.find("<span", from)) {
    const std::size_t close = lowered.find('>', open);
    if (close == std::string::npos) break;
    if (lowered.substr(open, close - open).find("display:none") == std::string::npos) {
      kept.append(text, from, close + 1 - from);
      from = close + 1;
      continue;
    }
    int depth = 1;
    std::size_t at = close;
    while (depth > 0 && (at = lowered.find("span", at + 1)) != std::string::npos) {
      if (lowered[at - 1] == '<') ++depth;
      if (lowered[at - 1] == '/') --depth;
    }
    if (at == std::string::npos) break;
    kept.append(text, from, open - from);
    from = at + 5;
  }
  return kept.append(text, std::min(from, text.size()), std::string::npos);
}

// The body as the optimizer reads it: from the body start tag to the first html tag after it, without the
// comments and hidden spans, which a browser does not show either.
std::string SourceBody(std::string_view text) {
  const std::string lowered = LowerAscii(text);
  Position start = FindText(text, "<body");
  if (start < 0) start = FindText(text, "<BODY");
  const std::size_t from = static_cast<std::size_t>(start - 1);
  std::size_t end = std::min(lowered.find("</html", from), lowered.find("<html", from));
  std::string body(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
  RemoveComments(body);
  for (std::size_t at = body.find('\n'); at != std::string::npos; at = body.find('\n', at)) body[at] = ' ';
  return WithoutHiddenSpans(body);
}

TEST(Corpus, IsThere) { ASSERT_GE(CorpusDocuments().size(), 70u) << "corpus expected at " << CorpusDocs(); }

TEST(Corpus, EveryDocumentInEveryModeKeepsItsTextAndLosesOfficeTags) {
  for (const fs::path& path : CorpusDocuments()) {
    const LoadedDocument loaded = LoadDocumentFile(path);
    ASSERT_TRUE(loaded.ok) << loaded.error;
    if (IsUtf16(loaded.text) || !HasClosingHtmlTag(loaded.text)) continue;
    const std::string sourceLetters = VisibleLetters(SourceBody(loaded.text));
    for (FormattingMode mode : kModes) {
      OptimizeContext context;
      context.mode = mode;
      std::string text = loaded.text;
      OptimizeDocument(text, "", context);
      const std::string lowered = LowerAscii(text);
      for (const char* office : {"<o:", "</o:", "<v:", "</v:"}) {
        EXPECT_EQ(lowered.find(office), std::string::npos) << path << " mode " << static_cast<int>(mode);
      }
      const std::size_t bodyAt = text.find("<body");
      ASSERT_NE(bodyAt, std::string::npos) << path;
      EXPECT_TRUE(IsSubsequence(sourceLetters, VisibleLetters(std::string_view(text).substr(bodyAt))))
          << path << " mode " << static_cast<int>(mode);
      EXPECT_GT(context.counters.tagCount, 0) << path;
      EXPECT_GE(context.counters.keptTagCount, 0) << path;
      EXPECT_LE(context.counters.keptTagCount, context.counters.tagCount) << path;
      EXPECT_LT(text.size(), loaded.text.size()) << path;
    }
  }
}

TEST(Corpus, RefusedDocuments) {
  const LoadedDocument utf16 = LoadDocumentFile(CorpusDocs() / "041" / "help.html");
  EXPECT_TRUE(IsUtf16(utf16.text));
  const LoadedDocument truncated = LoadDocumentFile(CorpusDocs() / "066" / "case-434100@2.html");
  EXPECT_FALSE(HasClosingHtmlTag(truncated.text));
}

// A minimal Word 2000 document with LF line ends: the loader makes one line of it.
TEST(Corpus, ShortDocumentWholeInEveryMode) {
  const LoadedDocument loaded = LoadDocumentFile(CorpusDocs() / "067" / "case-1359292@1.html");
  ASSERT_TRUE(loaded.ok);
  const std::string head =
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n<html>\r\n<head>\r\n"
      "<title>1359292 - Word 2000</title>\r\n"
      "<META http-equiv=Content-Type content=\"text/html; charset=windows-1252\">\r\n<body>\r\n";
  const struct {
    FormattingMode mode;
    std::string body;
    std::int64_t kept;
  } cases[] = {{FormattingMode::MaximumCorrespondence, " <p>&nbsp;</p>\r\n </body> </html>", 1},
               {FormattingMode::ApproximateCorrespondence, " </body> </html>", 0},
               {FormattingMode::DocumentCleaning, " </body> </html>", 0}};
  for (const auto& c : cases) {
    OptimizeContext context;
    context.mode = c.mode;
    std::string text = loaded.text;
    OptimizeDocument(text, "", context);
    EXPECT_EQ(text, head + c.body);
    EXPECT_EQ(context.counters.tagCount, 2);
    EXPECT_EQ(context.counters.keptTagCount, c.kept);
  }
}

}  // namespace
}  // namespace velldoc

#include "code_page.hpp"
#include "document_commands.hpp"
#include "folder_ops.hpp"
#include "head_rebuild.hpp"
#include "markup_primitives.hpp"
#include "scripted_window.hpp"
#include "temporary_folder.hpp"

namespace velldoc {
namespace {

// The decoded src values of the img tags of text.
std::vector<std::string> PictureSources(std::string_view text) {
  std::vector<std::string> sources;
  const std::string lowered = LowerAscii(text);
  for (std::size_t at = lowered.find("<img"); at != std::string::npos; at = lowered.find("<img", at + 4)) {
    const std::size_t end = lowered.find('>', at);
    const std::size_t src = lowered.find("src=", at);
    if (src == std::string::npos || src > end) continue;
    std::size_t start = src + 4;
    const char quote = text[start];
    std::size_t stop;
    if (quote == '"' || quote == '\'') {
      stop = text.find(quote, ++start);
    } else {
      stop = text.find_first_of(" >", start);
    }
    std::string value(text.substr(start, stop - start));
    ReplaceAll(value, "%20", " ");
    sources.push_back(value);
  }
  return sources;
}

int Resolving(const std::vector<std::string>& sources, const fs::path& folder, bool utf8) {
  int count = 0;
  for (const std::string& source : sources) {
    const std::optional<fs::path> relative = platform::PathFromReference(source, utf8);
    if (relative && platform::FindIgnoringCase(folder, *relative)) ++count;
  }
  return count;
}

TEST(Corpus, BatchIntoAnotherFolderKeepsEveryPictureThatResolved) {
  TemporaryFolder out;
  for (const fs::path& path : CorpusDocuments()) {
    const LoadedDocument loaded = LoadDocumentFile(path);
    if (IsUtf16(loaded.text) || !HasClosingHtmlTag(loaded.text)) continue;
    std::string body = SourceBody(loaded.text);
    const bool utf8 = DeclaresUtf8(loaded.text);
    const int before = Resolving(PictureSources(body), path.parent_path(), utf8);
    ApplicationState state;
    ScriptedWindow window;
    window.policy = BatchSavePolicy::SaveToFolder;
    state.saveFolder = out.path() / path.parent_path().filename();
    fs::create_directories(state.saveFolder);
    DocumentCommands commands(state, window);
    commands.ListDocuments({path});
    const RunOutcome run = commands.RunOptimization();
    ASSERT_TRUE(run.files[0].written) << path << ": " << run.files[0].problem;
    const std::string written = TemporaryFolder::Read(*run.files[0].written);
    EXPECT_EQ(Resolving(PictureSources(written), state.saveFolder, utf8), before) << path;
  }
}

}  // namespace
}  // namespace velldoc
