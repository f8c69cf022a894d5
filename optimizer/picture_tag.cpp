// Picture references in img tags.
#include "picture_tag.hpp"

#include "markup_primitives.hpp"
#include "text_primitives.hpp"
#include "text_search.hpp"

namespace velldoc {

namespace {

// The reference inside a src token.
std::string_view ReferenceValue(std::string_view src) {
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
  if (reference.front() == '/' || reference.front() == '\\') return true;
  if (reference.find(':') != std::string_view::npos) return true;
  std::size_t start = 0;
  while (start <= reference.size()) {
    std::size_t end = reference.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = reference.size();
    if (reference.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

std::string PictureFolderName(std::string_view fileName) {
  const std::size_t dot = fileName.find('.');
  return dot == std::string_view::npos ? std::string(fileName) + "_files" : std::string(fileName.substr(0, dot));
}

RelocationPlan PlanRelocation(std::string_view src, std::string_view documentName,
                              std::string_view batchSourceFolder, std::string_view saveFolder) {
  RelocationPlan plan;
  const std::string_view value = ReferenceValue(src);
  if (value.empty()) return plan;
  if (PointsOutsideFolder(value)) {
    plan.refused = true;
    return plan;
  }
  const std::size_t slash = value.find('/');
  plan.copy.subFolder = slash == std::string_view::npos ? std::string() : std::string(value.substr(0, slash));
  plan.copy.file = std::string(slash == std::string_view::npos ? value : value.substr(slash + 1));
  plan.copy.sourceFolder = std::string(batchSourceFolder);
  plan.copy.saveFolder = std::string(saveFolder);
  plan.copy.stem = PictureFolderName(documentName);
  plan.newSrc = "src=\"" + plan.copy.stem + "/" + plan.copy.file + "\"";
  plan.relocate = true;
  return plan;
}

void RelocatePicture(std::string& src, std::string_view documentName, PictureStep& step, bool utf8) {
  if (step.saveFolder.empty()) step.saveFolder = step.batchSourceFolder;
  RelocationPlan plan = PlanRelocation(src, documentName, step.batchSourceFolder, step.saveFolder);
  plan.copy.utf8 = utf8;
  if (plan.refused) ++step.refusedReferences;
  if (!plan.relocate) return;
  if (step.copyPicture) step.copyPicture(plan.copy);
  src = std::move(plan.newSrc);
}

void AppendPictureTag(std::string_view tag, bool ignoringCase, PassContext& context, std::string& out) {
  const std::string_view src = AttributeToken(tag, "src", ignoringCase);
  if (src.empty()) return;
  const std::string_view width = AttributeToken(tag, "width", ignoringCase);
  const std::string_view height = AttributeToken(tag, "height", ignoringCase);
  const bool sized = context.mode == FormattingMode::MaximumCorrespondence;
  ReserveToAppend(out, src.size() + (sized ? width.size() + height.size() + 2 : 0) + 8);
  out.append("<img ");
  PictureStep* step = context.pictures;
  if (step != nullptr && !step->singleDocumentMode && step->policy == BatchSavePolicy::SaveToFolder) {
    std::string relocated(src);
    ReplaceAll(relocated, "%20", " ");
    RelocatePicture(relocated, context.documentName, *step, context.utf8);
    out.append(relocated);
  } else {
    // "<img " holds no part of "%20", so no replacement reaches back into it.
    AppendReplacing(out, src, "%20", " ");
  }
  if (sized) {
    for (std::string_view token : {width, height}) {
      if (token.empty()) continue;
      out.append(" ");
      if (ignoringCase) {
        AppendLowered(out, token);
      } else {
        out.append(token);
      }
    }
  }
  out.append(">\r\n");
}

std::string RewritePictureTag(std::string_view tag, PassContext& context) {
  std::string rebuilt;
  AppendPictureTag(tag, false, context, rebuilt);
  return rebuilt;
}

}  // namespace velldoc
