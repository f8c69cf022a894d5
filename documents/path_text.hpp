// Paths and names as texts: UTF-8 for the interface and the command line, and the preview of a document.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace velldoc {

// A folder as the folder label shows it: UTF-8, ending with the separator.
std::string FolderText(const std::filesystem::path& folder);

// A file name as a label shows it: UTF-8.
std::string NameText(const std::filesystem::path& name);

// A path from its UTF-8 text, as the command line and the settings file give it.
std::filesystem::path PathFromUtf8(std::string_view text);

// The start of a document that the preview box shows: at most its first 40000 characters.
std::string_view PreviewOf(std::string_view document);

}  // namespace velldoc
