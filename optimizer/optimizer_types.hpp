// The values that the optimizer's passes share: modes, counters, the Normal paragraph style and the context
// through which a call of OptimizeDocument reaches its surroundings.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velldoc {

// The digits are those of the settings file.
enum class FormattingMode { MaximumCorrespondence = 0, ApproximateCorrespondence = 1, DocumentCleaning = 2 };
enum class BatchSavePolicy { ReplaceOldFile = 0, SaveEachSeparately = 1, PrefixNames = 2, SaveToFolder = 3 };

// Counts of one run, summed over a batch. They are 64-bit so that a batch of many large documents cannot
// overflow them.
struct ProcessingCounters {
  std::int64_t tagCount = 0;
  std::int64_t keptTagCount = 0;
  std::int64_t sizeBefore = 0;
  std::int64_t sizeAfter = 0;

  std::int64_t RemovedTags() const { return tagCount - keptTagCount; }
  std::int64_t RemovedBytes() const { return sizeBefore - sizeAfter; }
};

// Four declarations of the old head's "p.MsoNormal" rule, each a whole declaration such as
// "font-size:12.0pt", or empty.
struct ParagraphDefaults {
  std::string fontSize;
  std::string fontFamily;
  std::string marginLeft;
  std::string textIndent;
};

// One picture that a batch into another folder copies while its document is optimized. The folders are
// the caller's own path strings, handed back as they came; the other parts are windows-1251 bytes from the
// document, with "/" as separator. The copy reads sourceFolder/subFolder/file (sourceFolder/file when
// subFolder is empty) and writes saveFolder/stem/file.
struct PictureRelocation {
  std::string sourceFolder;
  std::string subFolder;
  std::string file;
  std::string saveFolder;
  std::string stem;
  bool utf8 = false;  // the document, and so its references, are UTF-8 rather than windows-1251
};

// What the picture step reads and writes. saveFolder is in/out: an empty one becomes batchSourceFolder at
// the first relocated picture, and keeps that value.
struct PictureStep {
  bool singleDocumentMode = true;
  BatchSavePolicy policy = BatchSavePolicy::ReplaceOldFile;
  std::string batchSourceFolder;
  std::string saveFolder;
  // Creates the picture folder with its parents and copies the picture over any older copy. May be empty.
  std::function<void(const PictureRelocation&)> copyPicture;
  // References left as written because they point outside the document's folder or are no plain path,
  // as written, in the order met.
  std::vector<std::string> refusedReferences;
};

// The surroundings of one OptimizeDocument call. progress receives positions from 0 to 25 (larger values
// mean a full bar); it may be empty.
struct OptimizeContext {
  FormattingMode mode = FormattingMode::ApproximateCorrespondence;
  std::function<void(int)> progress;
  ProcessingCounters counters;
  PictureStep pictures;
};

// What became of a document: optimized, or left as it was because it has no body start tag.
enum class OptimizeStatus { Optimized, NoBodyStartTag };

// What the passes below the pipeline read and write for one document.
struct PassContext {
  FormattingMode mode = FormattingMode::ApproximateCorrespondence;
  ParagraphDefaults defaults;
  std::string documentName;
  PictureStep* pictures = nullptr;  // null: a single document, nothing is relocated
  bool utf8 = false;                // the META line names utf-8
  std::int64_t keptTagCount = 0;
};

}  // namespace velldoc
