// The state of one program run that the document commands share.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "optimizer.hpp"

namespace velldoc {

struct ApplicationState {
  // The document in work: the loaded text of a single document, its optimized text after a run, the last
  // file's text after a batch. windows-1251 bytes.
  std::string currentDocument;
  // True after one document was opened; false after several were opened, and after a single run.
  bool singleDocumentMode = false;
  // True from a single run until the next open: currentDocument then holds an optimized document to save.
  bool optimizedDocument = false;
  // The folder of the opened documents; picture references are resolved against it.
  std::filesystem::path sourceFolder;
  // The target folder of a batch saved into another folder; an empty one becomes sourceFolder when a batch
  // needs a target, and keeps that value.
  std::filesystem::path saveFolder;
  // The bare names of the files of a batch, in list order.
  std::vector<std::filesystem::path> fileList;
  ProcessingCounters counters;
};

}  // namespace velldoc
