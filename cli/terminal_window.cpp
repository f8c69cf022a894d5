// The command line's document window.
#include "terminal_window.hpp"

#include "labels.hpp"

namespace velldoc::cli {

// Records each finished file and adds its counts to running totals, so that the progress line,
// redrawn in place by a carriage return and an erase, covers the batch so far. The record is kept
// even when progress is not shown.
void TerminalWindow::BatchFileDone(const BatchFileOutcome& outcome, std::size_t done, std::size_t total) {
  done_.push_back(outcome);
  totals_.tagCount += outcome.counters.tagCount;
  totals_.keptTagCount += outcome.counters.keptTagCount;
  totals_.sizeBefore += outcome.counters.sizeBefore;
  totals_.sizeAfter += outcome.counters.sizeAfter;
  if (!showProgress_) return;
  err_ << "\r\x1b[K[" << done << "/" << total << "] " << NameText(outcome.name) << "  " << totals_.tagCount
       << " tags, " << totals_.RemovedTags() << " removed; " << totals_.sizeBefore << " -> " << totals_.sizeAfter
       << " bytes";
  if (done == total) err_ << "\n";
  err_.flush();
}

}  // namespace velldoc::cli
