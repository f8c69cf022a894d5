// End to end on the Word documents of the shared corpus: a short one whole, worked through by hand, and
// properties of every one in every mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <vector>

#include "document_checks.hpp"
#include "document_file.hpp"
#include "optimize_document.hpp"
#include "text_primitives.hpp"
#include "text_search.hpp"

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

// Text without its scripts, from each "<script" through the ">" after the first "</script" that follows it.
std::string WithoutScripts(const std::string& text) {
  const std::string lowered = LowerAscii(text);
  std::string kept;
  std::size_t from = 0;
  for (std::size_t open = lowered.find("<script"); open != std::string::npos; open = lowered.find("<script", from)) {
    const std::size_t end = lowered.find("</script", open);
    const std::size_t close = end == std::string::npos ? std::string::npos : lowered.find('>', end);
    if (close == std::string::npos) break;
    kept.append(text, from, open - from);
    from = close + 1;
  }
  return kept.append(text, from, std::string::npos);
}

// The body as the optimizer reads it: from the body start tag to the first html tag after it, without the
// comments, hidden spans and scripts, which a browser does not show either.
std::string SourceBody(std::string_view text) {
  const std::string lowered = LowerAscii(text);
  Position start = FindText(text, "<body");
  if (start < 0) start = FindText(text, "<BODY");
  const std::size_t from = static_cast<std::size_t>(start - 1);
  std::size_t end = std::min(lowered.find("</html", from), lowered.find("<html", from));
  std::string body(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
  RemoveComments(body);
  for (std::size_t at = body.find('\n'); at != std::string::npos; at = body.find('\n', at)) body[at] = ' ';
  return WithoutScripts(WithoutHiddenSpans(body));
}

TEST(Corpus, IsThere) { ASSERT_GE(CorpusDocuments().size(), 70u) << "corpus expected at " << CorpusDocs(); }

TEST(Corpus, EveryDocumentInEveryModeKeepsItsTextAndLosesOfficeTags) {
  for (const fs::path& path : CorpusDocuments()) {
    const LoadedDocument loaded = LoadDocumentFile(path);
    ASSERT_TRUE(loaded.ok) << loaded.error;
    if (!HasClosingHtmlTag(loaded.text)) continue;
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
      EXPECT_GE(context.counters.keptTagTally, 0) << path;
      EXPECT_LE(context.counters.keptTagTally, context.counters.tagCount) << path;
      EXPECT_LT(text.size(), loaded.text.size()) << path;
    }
  }
}

// Every run of blanks, CR, LF and no-break spaces as one blank, as the optimizer writes text.
std::string FoldBlanks(std::string_view text) {
  std::string folded;
  for (const char c : text) {
    const bool blank = c == ' ' || c == '\r' || c == '\n' || static_cast<unsigned char>(c) == 0xA0;
    if (blank && !folded.empty() && folded.back() == ' ') continue;
    folded.push_back(blank ? ' ' : c);
  }
  return folded;
}

// Each tag of text that begins with "<" + name and a blank or ">" (any letter case), as written.
std::vector<std::string_view> Tags(std::string_view text, std::string_view name) {
  std::vector<std::string_view> tags;
  const std::string lowered = LowerAscii(text);
  const std::string open = "<" + std::string(name);
  for (std::size_t at = lowered.find(open); at != std::string::npos; at = lowered.find(open, at + 1)) {
    const std::size_t after = at + open.size();
    if (after >= lowered.size() || (lowered[after] != ' ' && lowered[after] != '>' && lowered[after] != '\r' &&
                                    lowered[after] != '\n')) {
      continue;
    }
    const std::size_t close = lowered.find('>', at);
    if (close == std::string::npos) break;
    tags.push_back(text.substr(at, close + 1 - at));
  }
  return tags;
}

// The value of attribute (lowercase, with its "=") in a tag, quotes included, as written; empty when none.
std::string_view AttributeValue(std::string_view tag, std::string_view attribute) {
  const std::string lowered = LowerAscii(tag);
  std::size_t at = lowered.find(" " + std::string(attribute));
  if (at == std::string::npos) at = lowered.find("\n" + std::string(attribute));
  if (at == std::string::npos) return {};
  const std::size_t start = at + 1 + attribute.size();
  if (start >= tag.size()) return {};
  std::size_t end;
  if (tag[start] == '"' || tag[start] == '\'') {
    end = tag.find(tag[start], start + 1);
    end = end == std::string::npos ? tag.size() : end + 1;
  } else {
    end = std::min(tag.find_first_of(" \r\n>", start), tag.size());
  }
  return tag.substr(start, end - start);
}

// Whether a cell start tag is shaded: a bgcolor, or a "background:" declaration with a plain colour.
bool IsShadedCell(std::string_view tag) {
  static const std::regex kShading("(^|[;'\"])\\s*background:[#a-z0-9]+([;'\" >]|$)");
  const std::string lowered = LowerAscii(tag);
  return lowered.find("bgcolor=") != std::string::npos || std::regex_search(lowered, kShading);
}

// The line breaks of the paragraphs that have text, which a reader sees as the lines of an address or a verse.
std::size_t LineBreaksInTextParagraphs(std::string_view body) {
  const std::string lowered = LowerAscii(body);
  std::size_t count = 0;
  for (std::size_t open = lowered.find("<p"); open != std::string::npos; open = lowered.find("<p", open + 1)) {
    const std::size_t end = lowered.find("</p>", open);
    if (end == std::string::npos) break;
    const std::string_view paragraph = body.substr(open, end - open);
    if (VisibleLetters(paragraph).empty()) continue;
    for (std::string_view tag : Tags(paragraph, "br")) count += tag.empty() ? 0 : 1;
    open = end;
  }
  return count;
}

std::size_t Count(std::string_view text, std::string_view pattern) {
  std::size_t count = 0;
  for (std::size_t at = text.find(pattern); at != std::string::npos; at = text.find(pattern, at + 1)) ++count;
  return count;
}

// Whether each tag of after, in order, has what the tag of before in the same place has, as has(before tag)
// and has(after tag) tell. Cells and pictures that other rules drop or bring back (a cell swallowed by a
// paragraph without an end, a picture in a comment cut by a piece) leave nothing to pair: then only as many
// may be missing as went.
template <typename Before, typename After>
bool KeptInOrder(const std::vector<std::string_view>& before, const std::vector<std::string_view>& after, Before has,
                 After hasAfter, std::size_t& compared) {
  if (before.size() != after.size()) {
    // Each tag that went can have taken one that had it along, and no more.
    const auto count = [](const std::vector<std::string_view>& tags, auto test) {
      return static_cast<std::int64_t>(std::count_if(tags.begin(), tags.end(), test));
    };
    const auto lost = static_cast<std::int64_t>(before.size()) - static_cast<std::int64_t>(after.size());
    return count(after, hasAfter) >= count(before, has) - std::max<std::int64_t>(lost, 0);
  }
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (has(before[i]) != hasAfter(after[i])) return false;
    compared += has(before[i]) ? 1 : 0;
  }
  return true;
}

TEST(Corpus, EveryModeKeepsLinksLineBreaksShadingSizesAndBackgrounds) {
  std::size_t shadedCompared = 0;
  std::size_t sizesCompared = 0;
  const auto hasBgcolor = [](std::string_view cell) { return cell.find(" bgcolor=") != std::string_view::npos; };
  const auto hasWidth = [](std::string_view picture) { return !AttributeValue(picture, "width=").empty(); };
  for (const fs::path& path : CorpusDocuments()) {
    const LoadedDocument loaded = LoadDocumentFile(path);
    if (!HasClosingHtmlTag(loaded.text)) continue;
    const std::string body = SourceBody(loaded.text);
    const std::vector<std::string_view> bodyTags = Tags(body, "body");
    const std::string_view background = bodyTags.empty() ? "" : AttributeValue(bodyTags[0], "background=");
    for (FormattingMode mode : kModes) {
      OptimizeContext context;
      context.mode = mode;
      std::string text = loaded.text;
      OptimizeDocument(text, "", context);
      const std::string where = path.string() + " mode " + std::to_string(static_cast<int>(mode));
      const std::string folded = FoldBlanks(text);
      for (std::string_view link : Tags(body, "a")) {
        const std::string_view target = AttributeValue(link, "href=");
        if (!target.empty()) {
          EXPECT_NE(folded.find(FoldBlanks(target)), std::string::npos) << where << ": " << target;
        }
      }
      EXPECT_GE(Count(text, "<br>"), LineBreaksInTextParagraphs(body)) << where;
      if (mode != FormattingMode::DocumentCleaning) {
        EXPECT_TRUE(KeptInOrder(Tags(body, "td"), Tags(text, "td"), IsShadedCell, hasBgcolor, shadedCompared))
            << where;
      }
      EXPECT_TRUE(KeptInOrder(Tags(body, "img"), Tags(text, "img"), hasWidth, hasWidth, sizesCompared)) << where;
      if (!background.empty()) {
        EXPECT_NE(text.find(" background=" + std::string(background)), std::string::npos) << where;
      }
      EXPECT_EQ(LowerAscii(text).find("<script"), std::string::npos) << where;
    }
  }
  // Most shaded cells and sized pictures of the corpus are paired, so the checks above are not empty.
  EXPECT_GT(shadedCompared, 2u * 120);
  EXPECT_GT(sizesCompared, 3u * 400);
}

TEST(Corpus, RefusedDocuments) {
  // Word's "Unicode" page is read as UTF-8, with the byte-order mark that names its charset.
  const LoadedDocument utf16 = LoadDocumentFile(CorpusDocs() / "041" / "help.html");
  EXPECT_TRUE(utf16.fromUtf16);
  EXPECT_TRUE(utf16.text.starts_with("\xEF\xBB\xBF<html"));
  EXPECT_TRUE(HasClosingHtmlTag(utf16.text));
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
    EXPECT_EQ(context.counters.keptTagTally, c.kept);
  }
}

}  // namespace
}  // namespace velldoc

#include "code_page.hpp"
#include "documents.hpp"
#include "folder_ops.hpp"
#include "head_rebuild.hpp"
#include "markup_primitives.hpp"
#include "temporary_folder.hpp"

namespace velldoc {
namespace {

// The decoded src values of the img tags of text, and its body's background.
std::vector<std::string> PictureSources(std::string_view text) {
  std::vector<std::string> sources;
  const std::string lowered = LowerAscii(text);
  const std::size_t body = lowered.find("<body");
  const std::size_t bodyEnd = lowered.find('>', body);
  const std::size_t background = lowered.find(" background=\"", body);
  if (body != std::string::npos && background < bodyEnd) {
    const std::size_t start = background + 13;
    std::string value(text.substr(start, text.find('"', start) - start));
    ReplaceAll(value, "%20", " ");
    sources.push_back(value);
  }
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
    if (!HasClosingHtmlTag(loaded.text)) continue;
    std::string body = SourceBody(loaded.text);
    const bool utf8 = DeclaresUtf8(loaded.text);
    const int before = Resolving(PictureSources(body), path.parent_path(), utf8);
    Documents documents;
    documents.State().saveFolder = out.path() / path.parent_path().filename();
    fs::create_directories(documents.State().saveFolder);
    documents.List({path});
    RunRequest request;
    request.policy = BatchSavePolicy::SaveToFolder;
    const RunResult run = documents.Run(request);
    ASSERT_TRUE(run.files[0].written) << path << ": " << run.files[0].detail;
    const std::string written = TemporaryFolder::Read(*run.files[0].written);
    EXPECT_EQ(Resolving(PictureSources(written), documents.State().saveFolder, utf8), before) << path;
  }
}

}  // namespace
}  // namespace velldoc
