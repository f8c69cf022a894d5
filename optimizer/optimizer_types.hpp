// The values that the optimizer's passes share besides those of its door: the Normal paragraph style and
// the context of one pass.
#pragma once

#include <cstdint>
#include <string>

#include "optimizer.hpp"

namespace velldoc {

class TagMemo;

// Four declarations of the old head's "p.MsoNormal" rule, each a whole declaration such as
// "font-size:12.0pt", or empty.
struct ParagraphDefaults {
  std::string fontSize;
  std::string fontFamily;
  std::string marginLeft;
  std::string textIndent;
};

// What the passes below the pipeline read and write for one document.
struct PassContext {
  FormattingMode mode = FormattingMode::ApproximateCorrespondence;
  ParagraphDefaults defaults;
  std::string documentName;
  PictureStep* pictures = nullptr;  // null: a single document, nothing is relocated
  bool utf8 = false;                // the META line names utf-8
  std::int64_t keptTagTally = 0;    // as ProcessingCounters::keptTagTally counts
  TagMemo* memo = nullptr;          // the document's rebuilt tags; null: each tag is rebuilt where it stands
  // The tally counts each rule's output by a scan of it, instead of taking the count that the rule tells,
  // and every paragraph is searched for empty spans, even where its walk knows that it holds none: for the
  // tests, which check what the walks tell against it.
  bool countByScan = false;
};

}  // namespace velldoc
