// The window's own state between runs, apart from velldoc.ini (whose one line keeps its fixed format): the
// last folder used and the window's place. A file of "key=value" lines, UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velldoc::shell {

struct WindowPlace {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct WindowState {
  std::string lastFolder;  // UTF-8; empty when none was used yet
  std::optional<WindowPlace> place;
  bool utf8 = false;  // results are written in UTF-8
};

// The state a file's text gives. Unknown keys, and lines that are not "key=value", are passed over; a place
// that is not four whole numbers with a positive width and height is none. Nothing gives the defaults.
WindowState DecodeWindowState(std::string_view text);

// "folder=/home/ann/docs", "place=10,20,640,480" and "utf8=1" lines, each ended by LF; a line only for what
// is known or set.
std::string EncodeWindowState(const WindowState& state);

}  // namespace velldoc::shell
