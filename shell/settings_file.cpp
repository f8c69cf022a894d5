// The settings file format.
#include "settings_file.hpp"

#include <algorithm>

#include "code_page.hpp"

namespace velldoc::shell {

namespace {

// The character at index, or a zero byte past the end, which counts as "anything else".
char At(std::string_view text, std::size_t index) { return index < text.size() ? text[index] : '\0'; }

// A windows-1251 folder name practically never reads as UTF-8: its letters are lone high bytes.
bool IsUtf8WithHighBytes(std::string_view text) {
  // The cast matters where char is signed: the byte 0xC0 would be negative there and never reach
  // 0x80.
  const bool high = std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  return high && platform::IsValidUtf8(text);
}

}  // namespace

Settings DecodeSettings(const std::optional<std::string>& loadedText) {
  // These digits give the same values as the member defaults of Settings: English, approximate,
  // replace.
  std::string_view text = "110";
  if (loadedText) {
    text = *loadedText;
    const std::size_t star = text.find('*');
    // Only the first "*" ends the header, so the one before the folder stays in the text as its
    // separator.
    if (star != std::string_view::npos) text.remove_prefix(star + 1);
  }
  Settings settings;
  settings.language = At(text, 0) == '0' ? InterfaceLanguage::Russian : InterfaceLanguage::English;
  const char mode = At(text, 1);
  settings.mode = mode == '0'   ? FormattingMode::MaximumCorrespondence
                  : mode == '1' ? FormattingMode::ApproximateCorrespondence
                                : FormattingMode::DocumentCleaning;
  const char policy = At(text, 2);
  settings.policy = policy == '0'   ? BatchSavePolicy::ReplaceOldFile
                    : policy == '1' ? BatchSavePolicy::SaveEachSeparately
                    : policy == '2' ? BatchSavePolicy::PrefixNames
                                    : BatchSavePolicy::SaveToFolder;
  // Three digits, the separator and the two characters of the line end make 6, so a folder needs
  // at least 7. "110*ab" with CR LF has 8 characters, and substr(4, 2) gives "ab".
  if (text.size() >= 7) settings.saveFolder = std::string(text.substr(4, text.size() - 6));
  return settings;
}

std::string EncodeSettings(const Settings& settings) {
  std::string line = "Program Velldoc v1.0 *";
  line.push_back(settings.language == InterfaceLanguage::English ? '1' : '0');
  // The digit is the enum's own value, so the values of both enums must agree with the digits that
  // DecodeSettings compares.
  line.push_back(static_cast<char>('0' + static_cast<int>(settings.mode)));
  line.push_back(static_cast<char>('0' + static_cast<int>(settings.policy)));
  line.push_back('*');
  return line.append(settings.saveFolder);
}

std::string FolderFromStored(std::string_view stored) {
  // A plain ASCII folder takes the windows-1251 branch, which leaves it the same, as both
  // encodings share those bytes.
  return IsUtf8WithHighBytes(stored) ? std::string(stored) : platform::Utf8FromWindows1251(stored);
}

std::string StoredFromFolder(std::string_view utf8Folder) {
  // A name that has no windows-1251 form is stored as the UTF-8 it came in, which FolderFromStored
  // recognizes by its high bytes.
  return platform::Windows1251FromUtf8(utf8Folder).value_or(std::string(utf8Folder));
}

}  // namespace velldoc::shell
