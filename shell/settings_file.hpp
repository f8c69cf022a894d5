// The settings file: one line of a header, the language, mode and policy digits, "*" and the target folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "optimizer.hpp"
#include "ui_texts.hpp"

namespace velldoc::shell {

struct Settings {
  InterfaceLanguage language = InterfaceLanguage::English;
  FormattingMode mode = FormattingMode::ApproximateCorrespondence;
  BatchSavePolicy policy = BatchSavePolicy::ReplaceOldFile;
  std::string saveFolder;  // as stored: windows-1251 bytes, or UTF-8 for a name windows-1251 cannot spell
};

// The settings a file's loaded text gives (its lines by the document line rule), or the defaults when there
// is no file. The text after the first "*" holds the language ("0" Russian, else English), the mode ("0"
// maximum, "1" approximate, else cleaning) and the policy ("0" replace, "1" each separately, "2" prefix, else
// to a folder), a separator, and the folder up to the final CR LF. A text without "*" is read whole.
Settings DecodeSettings(const std::optional<std::string>& loadedText);

// The file's one line, without its line end: "Program Velldoc v1.0 *", the three digits, "*" and the folder.
std::string EncodeSettings(const Settings& settings);

// The folder as a UTF-8 path text, and back: stored windows-1251 unless windows-1251 cannot spell it.
std::string FolderFromStored(std::string_view stored);
std::string StoredFromFolder(std::string_view utf8Folder);

}  // namespace velldoc::shell
