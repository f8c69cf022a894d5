// The window's state file.
#include "window_state.hpp"

#include <charconv>
#include <vector>

namespace velldoc::shell {

namespace {

// Converts the window's state to and from lines of text. DecodeWindowState splits the text into
// lines and each line into key and value, and leaves the place to PlaceFrom, which accepts it
// whole or not at all. EncodeWindowState writes the same three keys.
std::optional<WindowPlace> PlaceFrom(std::string_view value) {
  std::vector<int> numbers;
  while (!value.empty()) {
    const std::size_t comma = value.find(',');
    const std::string_view part = value.substr(0, comma);
    int number = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), number);
    // The number must fill its part: "10px", " 10", an empty part and a value too large for int
    // each make the whole place none.
    if (error != std::errc() || end != part.data() + part.size()) return std::nullopt;
    numbers.push_back(number);
    value = comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1);
  }
  if (numbers.size() != 4 || numbers[2] <= 0 || numbers[3] <= 0) return std::nullopt;
  return WindowPlace{numbers[0], numbers[1], numbers[2], numbers[3]};
}

}  // namespace

WindowState DecodeWindowState(std::string_view text) {
  WindowState state;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Lines ended by CR LF are read too; a CR left on would make "1" differ for utf8.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The first "=" divides the line, so a folder name may hold others.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key = line.substr(0, equals);
    const std::string_view value = line.substr(equals + 1);
    if (key == "folder") state.lastFolder = std::string(value);
    // If a key is repeated the last line counts, and a malformed last place clears an earlier good
    // one.
    if (key == "place") state.place = PlaceFrom(value);
    if (key == "utf8") state.utf8 = value == "1";
  }
  return state;
}

std::string EncodeWindowState(const WindowState& state) {
  std::string text;
  // A folder whose name holds a line break cannot stand on a line of its own; it is not kept.
  const bool oneLine = state.lastFolder.find_first_of("\r\n") == std::string::npos;
  if (!state.lastFolder.empty() && oneLine) text.append("folder=").append(state.lastFolder).append("\n");
  if (state.place) {
    const WindowPlace& p = *state.place;
    text.append("place=")
        .append(std::to_string(p.x)).append(",").append(std::to_string(p.y)).append(",")
        .append(std::to_string(p.width)).append(",").append(std::to_string(p.height)).append("\n");
  }
  // False is the default on reading, so it needs no line.
  if (state.utf8) text.append("utf8=1\n");
  return text;
}

}  // namespace velldoc::shell
