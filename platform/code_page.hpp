// Conversion between windows-1251 bytes, in which documents spell their picture references, and the
// native encodings of file names and of the interface (UTF-8).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velldoc::platform {

// The UTF-8 form of windows-1251 text. The one byte that windows-1251 leaves unassigned (98) becomes
// U+0098, so that every text comes back as it was.
std::string Utf8FromWindows1251(std::string_view bytes);

// The length of the valid UTF-8 sequence that starts text[at], or 0 when none starts there.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

// Whether text is valid UTF-8.
bool IsValidUtf8(std::string_view text);

// The windows-1251 form of UTF-8 text, or nothing when it holds a character that windows-1251 cannot
// spell, or is not valid UTF-8.
std::optional<std::string> Windows1251FromUtf8(std::string_view text);

// A path from a picture reference, "/" separating its folders, or nothing when a part is not a plain name
// (empty, "." or ".."). The reference is windows-1251, or UTF-8 in a document that says so.
std::optional<std::filesystem::path> PathFromReference(std::string_view reference, bool utf8 = false);

// A file name's spelling in the picture references of a document in charset: its UTF-8 bytes in a UTF-8
// document, windows-1251 bytes in a windows-1251 one that can spell it; else the name with every byte that
// is not ASCII percent-encoded from UTF-8 ("Урок" gives "%D0%A3%D1%80%D0%BE%D0%BA"), which reads the same in
// any charset and which a browser takes for the name.
std::string ReferenceFromName(const std::filesystem::path& name, std::string_view charset = "windows-1251");

}  // namespace velldoc::platform
