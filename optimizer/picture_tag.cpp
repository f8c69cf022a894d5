// Picture references in img tags.
#include "picture_tag.hpp"

#include "markup_primitives.hpp"
#include "tag_memo.hpp"
#include "text_search.hpp"

namespace velldoc {

namespace {

// The reference inside a src token.
std::string_view ReferenceValue(std::string_view src) {
  // Double quotes are tried before single ones, and an opening quote without a partner falls
  // through. So src="a.gif with no closing quote yields the text after "=", its quote still in
  // front, and PointsOutsideFolder then turns it down for that quote.
  for (char quote : {'"', '\''}) {
    const std::size_t open = src.find(quote);
    if (open == std::string_view::npos) continue;
    const std::size_t close = src.find(quote, open + 1);
    if (close != std::string_view::npos) return src.substr(open + 1, close - open - 1);
  }
  const std::size_t equals = src.find('=');
  return equals == std::string_view::npos ? std::string_view() : src.substr(equals + 1);
}

}  // namespace

bool PointsOutsideFolder(std::string_view reference) {
  if (reference.empty()) return false;
  // A line break, a quote or an angle bracket would break the tag it is written back into, and names no
  // picture that Word wrote.
  if (reference.find_first_of("\r\n\"'<>") != std::string_view::npos) return true;
  if (reference.front() == '/' || reference.front() == '\\') return true;
  if (reference.find(':') != std::string_view::npos) return true;
  std::size_t start = 0;
  // The bound is <= so that the segment after the last separator is judged too: in "a/.." the
  // second segment starts at 2 and runs to the end. With end set to the size, start becomes size +
  // 1 and the loop stops.
  while (start <= reference.size()) {
    std::size_t end = reference.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = reference.size();
    // Whole segments are compared, so "a..b/x.gif" passes while "a/../x.gif" does not.
    if (reference.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

std::string PictureFolderName(std::string_view fileName) {
  const std::size_t dot = fileName.find('.');
  // ".hidden.htm" has nothing before its first ".": its pictures would spill into the document's own folder.
  if (dot == std::string_view::npos || dot == 0) return std::string(fileName) + "_files";
  // The name is cut at the first dot, not the last: "report.v2.htm" gives "report".
  return std::string(fileName.substr(0, dot));
}

RelocationPlan PlanRelocation(std::string_view src, std::string_view documentName,
                              std::string_view batchSourceFolder, std::string_view saveFolder,
                              std::string_view attribute) {
  RelocationPlan plan;
  const std::string_view value = ReferenceValue(src);
  // An empty reference leaves both flags false, so the caller neither copies, rewrites nor records
  // it.
  if (value.empty()) return plan;
  if (PointsOutsideFolder(value)) {
    plan.refused = true;
    return plan;
  }
  // Only the first "/" splits. For "Report_files/image1.gif" in "Report.htm", subFolder is
  // "Report_files", file is "image1.gif" and newSrc is src="Report/image1.gif". Of "a/b/c.gif",
  // file keeps "b/c.gif".
  const std::size_t slash = value.find('/');
  plan.copy.subFolder = slash == std::string_view::npos ? std::string() : std::string(value.substr(0, slash));
  plan.copy.file = std::string(slash == std::string_view::npos ? value : value.substr(slash + 1));
  plan.copy.sourceFolder = std::string(batchSourceFolder);
  plan.copy.saveFolder = std::string(saveFolder);
  plan.copy.stem = PictureFolderName(documentName);
  plan.newSrc = std::string(attribute).append("=\"").append(plan.copy.stem).append("/").append(plan.copy.file).append("\"");
  plan.relocate = true;
  return plan;
}

void RelocatePicture(std::string& src, std::string_view documentName, PictureStep& step, bool utf8,
                     std::string_view attribute) {
  // The default is stored in the step itself, so later pictures of the same step see it as well.
  if (step.saveFolder.empty()) step.saveFolder = step.batchSourceFolder;
  RelocationPlan plan = PlanRelocation(src, documentName, step.batchSourceFolder, step.saveFolder, attribute);
  plan.copy.utf8 = utf8;
  // src still holds its old text here, so the reference is recorded as it was judged.
  if (plan.refused) step.refusedReferences.emplace_back(ReferenceValue(src));
  if (!plan.relocate) return;
  // The callback may be unset. The token is rewritten either way, and no outcome of the copy is
  // consulted.
  if (step.copyPicture) step.copyPicture(plan.copy);
  src = std::move(plan.newSrc);
}

bool RelocatesPictures(const PassContext& context) {
  const PictureStep* step = context.pictures;
  return step != nullptr && !step->singleDocumentMode && step->policy == BatchSavePolicy::SaveToFolder;
}

void RelocatePictureToken(std::string_view token, std::string_view attribute, PassContext& context,
                          std::string& out) {
  std::string relocated(token);
  // Blanks are restored before the plan is made, so the requested file name and the new token both
  // carry them. A refused reference is also written out with its blanks.
  ReplaceAll(relocated, "%20", " ");
  // The dereference relies on the caller having seen RelocatesPictures return true, which rules
  // out a null context.pictures.
  RelocatePicture(relocated, context.documentName, *context.pictures, context.utf8, attribute);
  out.append(relocated);
}

std::string_view BackgroundToken(std::string_view bodyTag) {
  constexpr std::string_view kName = "background=";
  const std::size_t at = FindPattern(bodyTag, kName);
  if (at == kNone) return {};
  const std::string_view token = bodyTag.substr(at);
  std::size_t end;
  if (token.size() > kName.size() && token[kName.size()] == '"') {
    end = token.find('"', kName.size() + 1);
    if (end == std::string_view::npos) return {};
    ++end;
  } else {
    // Without a delimiter the search returns npos, the largest size_t, and the minimum then picks
    // the end of the token.
    end = std::min(token.find_first_of(" \r\n>"), token.size());
  }
  const std::string_view value = token.substr(kName.size(), end - kName.size());
  // The quotes are part of value here, so an empty quoted value is two characters long, not zero.
  if (value.empty() || value == "\"\"") return {};
  return token.substr(0, end);
}

std::string_view AltToken(std::string_view tag, bool ignoringCase) {
  const std::size_t at = ignoringCase ? FindLowered(tag, " alt=") : FindPattern(tag, " alt=");
  if (at == kNone) return {};
  // The + 1 skips the blank that the pattern requires before the name, so the token starts at its
  // "a".
  const std::string_view token = tag.substr(at + 1);
  constexpr std::size_t kValue = 4;  // after "alt="
  if (token.size() > kValue && (token[kValue] == '"' || token[kValue] == '\'')) {
    const std::size_t close = token.find(token[kValue], kValue + 1);
    if (close == std::string_view::npos || close == kValue + 1) return {};
    return token.substr(0, close + 1);
  }
  const std::size_t end = token.find_first_of(" >", kValue);
  // An unquoted value must be ended by a blank or ">" within the tag, and "alt=>" ends at 4, where
  // the value would begin, so it counts as empty.
  if (end == kValue || end == std::string_view::npos) return {};
  return token.substr(0, end);
}

namespace {

void BuildPictureTag(std::string_view tag, bool ignoringCase, PassContext& context, std::string& out) {
  const std::string_view src = AttributeToken(tag, "src", ignoringCase);
  if (src.empty()) return;
  const std::string_view width = AttributeToken(tag, "width", ignoringCase);
  const std::string_view height = AttributeToken(tag, "height", ignoringCase);
  const std::string_view alt = AltToken(tag, ignoringCase);
  // The 11 are "<img " (5), one blank before each of the three optional tokens (3) and ">" with CR
  // LF (3). A relocated src can differ in length, so this is an estimate there.
  ReserveToAppend(out, src.size() + width.size() + height.size() + alt.size() + 11);
  out.append("<img ");
  if (RelocatesPictures(context)) {
    RelocatePictureToken(src, "src", context, out);
  } else {
    // "<img " holds no part of "%20", so no replacement reaches back into it.
    AppendReplacing(out, src, "%20", " ");
  }
  // Word scales pictures, so every mode keeps the size it shows them at.
  for (std::string_view token : {width, height}) {
    if (token.empty()) continue;
    out.append(" ");
    if (ignoringCase) {
      AppendLowered(out, token);
    } else {
      out.append(token);
    }
  }
  if (!alt.empty()) out.append(" ").append(alt);
  out.append(">\r\n");
}

}  // namespace

std::optional<std::int64_t> AppendPictureTag(std::string_view tag, bool ignoringCase, PassContext& context,
                                             std::string& out) {
  // out may already hold earlier output, so the count and the remembered text must start here.
  const std::size_t start = out.size();
  // A relocated picture is copied, and its reference checked, each time it is met.
  if (context.memo == nullptr || RelocatesPictures(context)) {
    BuildPictureTag(tag, ignoringCase, context, out);
    return CountStartTagsOfTag(std::string_view(out).substr(start));
  }
  // The two modes need separate entries, since one tag can give two results: "<img SRC=x>" is
  // rebuilt when case is ignored and gives nothing otherwise.
  const MemoRule rule = ignoringCase ? MemoRule::PictureIgnoringCase : MemoRule::Picture;
  const TagMemo::Place place = context.memo->Find(rule, tag);
  if (place.entry != nullptr) {
    out.append(place.entry->rebuilt);
    return place.entry->startTags;
  }
  // place stays in use across this call. On this path BuildPictureTag does not touch the memo, and
  // a change that made it do so could invalidate place before Remember gets it.
  BuildPictureTag(tag, ignoringCase, context, out);
  // The view is taken only after the appending is done, because growing out may move its text.
  const std::string_view built = std::string_view(out).substr(start);
  if (context.memo->MetBefore(rule, tag)) return context.memo->Remember(place, rule, tag, built);
  return CountStartTagsOfTag(built);
}

std::string RewritePictureTag(std::string_view tag, PassContext& context) {
  std::string rebuilt;
  AppendPictureTag(tag, false, context, rebuilt);
  return rebuilt;
}

}  // namespace velldoc
