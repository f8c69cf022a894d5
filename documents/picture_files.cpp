// Picture folders.
#include "picture_files.hpp"

#include <algorithm>

#include "code_page.hpp"
#include "document_file.hpp"
#include "folder_ops.hpp"
#include "head_rebuild.hpp"
#include "labels.hpp"
#include "markup_primitives.hpp"
#include "picture_tag.hpp"
#include "text_search.hpp"

namespace velldoc {

namespace {

namespace fs = std::filesystem;

fs::path StemOf(const fs::path& documentPath) {
  const std::u8string name = documentPath.filename().u8string();
  return PathFromUtf8(PictureFolderName(std::string_view(reinterpret_cast<const char*>(name.data()), name.size())));
}

// Adds a problem once: a picture referenced many times, or a folder that cannot be written, is one line.
void AddOnce(std::vector<std::string>& problems, std::string problem) {
  if (std::find(problems.begin(), problems.end(), problem) == problems.end()) problems.push_back(std::move(problem));
}

// Copies one picture from below sourceFolder to pictureFolder / file, creating the sub-folder that a
// reference with two "/" needs. The source must be a regular file inside sourceFolder reached through no
// link, and the folders written into must be no links.
void CopyPicture(const fs::path& sourceFolder, const fs::path& relativeSource, const fs::path& pictureFolder,
                 const fs::path& file, std::vector<std::string>& problems, int* copied) {
  const platform::FileResult folder = platform::CreateFoldersWithoutLinks(pictureFolder, file.parent_path());
  if (!folder.ok) {
    AddOnce(problems, folder.error);
    return;
  }
  const std::optional<fs::path> source = platform::FindIgnoringCase(sourceFolder, relativeSource);
  if (!source) {
    AddOnce(problems, "picture not found: " + platform::DisplayPath(sourceFolder / relativeSource));
    return;
  }
  const platform::FileResult result =
      platform::CopyConfinedFile(sourceFolder, source->lexically_relative(sourceFolder), pictureFolder / file);
  if (!result.ok) {
    AddOnce(problems, result.error);
  } else if (copied != nullptr) {
    ++*copied;
  }
}

// Where a reference value lies in the text: between the quotes of a src="..." or a background="...".
struct QuotedReference {
  std::size_t valueStart = kNone;
  std::size_t valueEnd = kNone;
};

// The value of the first attribute + "=\"" in tag, closed by a quote within the tag; none when the tag does
// not have that shape, which is then left as written.
QuotedReference FindQuotedValue(std::string_view text, std::size_t tagStart, std::string_view attribute) {
  const std::size_t tagEnd = std::min(FindCharFrom(text, '>', tagStart), text.size());
  const std::string_view tag = text.substr(tagStart, tagEnd - tagStart);
  const std::size_t at = FindFrom(tag, attribute);
  if (at == kNone || at + attribute.size() >= tag.size() || tag[at + attribute.size()] != '"') return {};
  const std::size_t close = FindCharFrom(tag, '"', at + attribute.size() + 1);
  if (close == kNone) return {};
  return {tagStart + at + attribute.size() + 1, tagStart + close};
}

// The pictures of a document in the order they are copied: the body's background, then every img's src.
std::vector<QuotedReference> PictureReferences(std::string_view text) {
  std::vector<QuotedReference> references;
  const std::size_t body = FindFrom(text, "<body");
  if (body != kNone) {
    const QuotedReference background = FindQuotedValue(text, body, "background=");
    if (background.valueStart != kNone) references.push_back(background);
  }
  for (std::size_t picture = FindFrom(text, "<img"); picture != kNone; picture = FindFrom(text, "<img", picture + 4)) {
    const QuotedReference source = FindQuotedValue(text, picture, "src=");
    if (source.valueStart != kNone) references.push_back(source);
  }
  return references;
}

// The new reference of one picture, after copying it; the value as written when it is not copied.
std::string RelocateReference(std::string_view value, const std::string& stem, const fs::path& pictureFolder,
                              const fs::path& sourceFolder, bool utf8, SaveOutcome& outcome) {
  std::string decoded(value);
  ReplaceAll(decoded, "%20", " ");
  const std::size_t slash = value.find('/');
  const std::string_view file = slash == std::string_view::npos ? value : value.substr(slash + 1);
  const std::optional<fs::path> source = platform::PathFromReference(decoded, utf8);
  const std::optional<fs::path> target = platform::PathFromReference(file, utf8);
  if (PointsOutsideFolder(value) || !source || !target) {
    AddOnce(outcome.problems, RefusedReferenceProblem(value));
    return std::string(value);
  }
  CopyPicture(sourceFolder, *source, pictureFolder, *target, outcome.problems, &outcome.copied);
  return stem + "/" + std::string(file);
}

}  // namespace

std::string RefusedReferenceProblem(std::string_view reference) {
  return "left as written, it points outside the document's folder or is no plain path: " +
         platform::Utf8FromWindows1251(reference);
}

fs::path PictureFolderFor(const fs::path& documentPath) { return documentPath.parent_path() / StemOf(documentPath); }

SaveOutcome SaveWithPictures(std::string& text, const fs::path& path, const fs::path& sourceFolder) {
  SaveOutcome outcome;
  const bool utf8 = DeclaresUtf8(text);
  const std::optional<std::string> stem = platform::ReferenceFromName(StemOf(path), utf8);
  if (!stem) {
    outcome.error = "cannot save as " + platform::DisplayPath(path) +
                    ": a windows-1251 document cannot spell that name in its picture references";
    return outcome;
  }
  const fs::path pictureFolder = PictureFolderFor(path);
  if (platform::IsLink(pictureFolder)) {
    outcome.error = "cannot save as " + platform::DisplayPath(path) + ": its picture folder " +
                    platform::DisplayPath(pictureFolder) + " is a link to another folder";
    return outcome;
  }
  std::string result;
  result.reserve(text.size() + 1024);
  std::size_t copiedUpTo = 0;
  bool created = false;
  for (const QuotedReference& reference : PictureReferences(text)) {
    if (!created) {
      const platform::FileResult folder = platform::CreateFoldersWithoutLinks(pictureFolder);
      if (!folder.ok) AddOnce(outcome.problems, folder.error);
      created = true;
    }
    result.append(text, copiedUpTo, reference.valueStart - copiedUpTo);
    const std::string_view value = std::string_view(text).substr(reference.valueStart,
                                                                 reference.valueEnd - reference.valueStart);
    result.append(RelocateReference(value, *stem, pictureFolder, sourceFolder, utf8, outcome));
    copiedUpTo = reference.valueEnd;
  }
  result.append(text, copiedUpTo, std::string::npos);
  text = std::move(result);
  const platform::FileResult written = StoreDocumentFile(text, path);
  outcome.written = written.ok;
  outcome.error = written.error;
  return outcome;
}

void CopyRelocatedPicture(const PictureRelocation& copy, std::vector<std::string>& problems) {
  const std::optional<fs::path> stem = platform::PathFromReference(copy.stem, copy.utf8);
  const std::optional<fs::path> file = platform::PathFromReference(copy.file, copy.utf8);
  const std::optional<fs::path> subFolder = copy.subFolder.empty() ? std::optional<fs::path>(fs::path())
                                                                   : platform::PathFromReference(copy.subFolder, copy.utf8);
  if (!stem || !file || !subFolder) {
    AddOnce(problems, "picture not copied, its reference is not a plain path: " +
                          platform::Utf8FromWindows1251(copy.subFolder + "/" + copy.file));
    return;
  }
  const fs::path pictureFolder = PathFromUtf8(copy.saveFolder) / *stem;
  CopyPicture(PathFromUtf8(copy.sourceFolder), *subFolder / *file, pictureFolder, *file, problems, nullptr);
}

}  // namespace velldoc
