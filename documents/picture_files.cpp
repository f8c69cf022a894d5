// Picture folders.
#include "picture_files.hpp"

#include <algorithm>

#include "code_page.hpp"
#include "document_file.hpp"
#include "folder_ops.hpp"
#include "optimizer.hpp"
#include "path_text.hpp"

namespace velldoc {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kNone = std::string_view::npos;

fs::path StemOf(const fs::path& documentPath) {
  const std::u8string name = documentPath.filename().u8string();
  return PathFromUtf8(PictureFolderName(std::string_view(reinterpret_cast<const char*>(name.data()), name.size())));
}

// Adds a problem once: a picture referenced many times is one problem.
void AddOnce(std::vector<PictureProblem>& problems, PictureProblem::Kind kind, std::string_view reference,
             std::string detail = {}) {
  const std::string name = platform::Utf8FromWindows1251(reference);
  for (const PictureProblem& problem : problems) {
    if (problem.kind == kind && problem.reference == name) return;
  }
  problems.push_back({kind, name, std::move(detail)});
}

// Copies one picture from below sourceFolder to pictureFolder / file, creating the sub-folder that a
// reference with two "/" needs, unless copies holds that copy already. The source must be a regular file
// inside sourceFolder reached through no link, and the folders written into must be no links.
void CopyPicture(const fs::path& sourceFolder, const fs::path& relativeSource, const fs::path& pictureFolder,
                 const fs::path& file, std::string_view reference, PictureCopies& copies,
                 std::vector<PictureProblem>& problems, int* copied) {
  if (!copies.First(sourceFolder / relativeSource, pictureFolder / file)) return;
  // A picture that is not there makes no folder: a save of missing pictures leaves no empty one behind.
  const std::optional<fs::path> source = platform::FindIgnoringCase(sourceFolder, relativeSource, copies.Listings());
  if (!source) {
    AddOnce(problems, PictureProblem::Kind::NotFound, reference,
            "not found: " + platform::DisplayPath(sourceFolder / relativeSource));
    return;
  }
  const platform::FileResult folder = platform::CreateFoldersWithoutLinks(pictureFolder, file.parent_path());
  if (!folder.ok) {
    AddOnce(problems, PictureProblem::Kind::NotCopied, reference, folder.error);
    return;
  }
  const platform::FileResult result =
      platform::CopyConfinedFile(sourceFolder, source->lexically_relative(sourceFolder), pictureFolder / file,
                                 copies.Buffer());
  if (!result.ok) {
    AddOnce(problems, PictureProblem::Kind::NotCopied, reference, result.error);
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
  const std::size_t tagEnd = std::min(text.find('>', tagStart), text.size());
  const std::string_view tag = text.substr(tagStart, tagEnd - tagStart);
  const std::size_t at = tag.find(attribute);
  if (at == kNone || at + attribute.size() >= tag.size() || tag[at + attribute.size()] != '"') return {};
  const std::size_t close = tag.find('"', at + attribute.size() + 1);
  if (close == kNone) return {};
  return {tagStart + at + attribute.size() + 1, tagStart + close};
}

// The pictures of a document in the order they are copied: the body's background, then every img's src.
std::vector<QuotedReference> PictureReferences(std::string_view text) {
  std::vector<QuotedReference> references;
  const std::size_t body = text.find("<body");
  if (body != kNone) {
    const QuotedReference background = FindQuotedValue(text, body, "background=");
    if (background.valueStart != kNone) references.push_back(background);
  }
  for (std::size_t picture = text.find("<img"); picture != kNone; picture = text.find("<img", picture + 4)) {
    const QuotedReference source = FindQuotedValue(text, picture, "src=");
    if (source.valueStart != kNone) references.push_back(source);
  }
  return references;
}

// The new reference of one picture, after copying it; the value as written when it is not copied.
std::string RelocateReference(std::string_view value, const std::string& stem, const fs::path& pictureFolder,
                              const fs::path& sourceFolder, bool utf8, PictureCopies& copies,
                              SaveResult& outcome) {
  // Every "%20" is a blank; a blank can begin no new "%20".
  std::string decoded;
  for (std::size_t from = 0; from < value.size();) {
    const std::size_t escape = value.find("%20", from);
    decoded.append(value.substr(from, escape == kNone ? kNone : escape - from));
    if (escape == kNone) break;
    decoded.push_back(' ');
    from = escape + 3;
  }
  const std::size_t slash = value.find('/');
  const std::string_view file = slash == std::string_view::npos ? value : value.substr(slash + 1);
  const std::optional<fs::path> source = platform::PathFromReference(decoded, utf8);
  const std::optional<fs::path> target = platform::PathFromReference(file, utf8);
  if (PointsOutsideFolder(value) || !source || !target) {
    AddOnce(outcome.pictures, PictureProblem::Kind::Refused, value);
    return std::string(value);
  }
  CopyPicture(sourceFolder, *source, pictureFolder, *target, value, copies, outcome.pictures, &outcome.copied);
  return stem + "/" + std::string(file);
}

}  // namespace

void AddRefusedReference(std::vector<PictureProblem>& problems, std::string_view reference) {
  AddOnce(problems, PictureProblem::Kind::Refused, reference);
}

fs::path PictureFolderFor(const fs::path& documentPath) { return documentPath.parent_path() / StemOf(documentPath); }

SaveResult SaveWithPictures(std::string& text, const fs::path& path, const fs::path& sourceFolder) {
  SaveResult outcome;
  outcome.target = path;
  const std::string charset = DeclaredCharset(text);
  const bool utf8 = DeclaresUtf8(text);
  const std::string stem = platform::ReferenceFromName(StemOf(path), charset);
  const fs::path pictureFolder = PictureFolderFor(path);
  if (platform::IsLink(pictureFolder)) {
    outcome.problem = FileProblem::PictureFolderIsLink;
    outcome.detail = platform::DisplayPath(pictureFolder);
    return outcome;
  }
  std::string result;
  result.reserve(text.size() + 1024);
  std::size_t copiedUpTo = 0;
  PictureCopies copies;
  for (const QuotedReference& reference : PictureReferences(text)) {
    result.append(text, copiedUpTo, reference.valueStart - copiedUpTo);
    const std::string_view value = std::string_view(text).substr(reference.valueStart,
                                                                 reference.valueEnd - reference.valueStart);
    result.append(RelocateReference(value, stem, pictureFolder, sourceFolder, utf8, copies, outcome));
    copiedUpTo = reference.valueEnd;
  }
  result.append(text, copiedUpTo, std::string::npos);
  text = std::move(result);
  const platform::FileResult written = StoreDocumentFile(text, path);
  outcome.written = written.ok;
  if (!written.ok) {
    outcome.problem = FileProblem::NotWritten;
    outcome.detail = written.error;
  }
  return outcome;
}

bool PictureCopies::First(const fs::path& source, const fs::path& target) {
  return asked_.emplace(source, target).second;
}

void CopyRelocatedPicture(const PictureRelocation& copy, const fs::path& folderName, PictureCopies& copies,
                          std::vector<PictureProblem>& problems) {
  const std::optional<fs::path> file = platform::PathFromReference(copy.file, copy.utf8);
  const std::optional<fs::path> subFolder = copy.subFolder.empty() ? std::optional<fs::path>(fs::path())
                                                                   : platform::PathFromReference(copy.subFolder, copy.utf8);
  const std::string reference = copy.subFolder.empty() ? copy.file : copy.subFolder + "/" + copy.file;
  if (!file || !subFolder) {
    AddOnce(problems, PictureProblem::Kind::Refused, reference);
    return;
  }
  const fs::path pictureFolder = PathFromUtf8(copy.saveFolder) / folderName;
  CopyPicture(PathFromUtf8(copy.sourceFolder), *subFolder / *file, pictureFolder, *file, reference, copies,
              problems, nullptr);
}

}  // namespace velldoc
