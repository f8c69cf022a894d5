// Compiled as C++23 where the compiler knows it, for resize_and_overwrite; as C++20 the room is cleared.
#include "string_room.hpp"

namespace velldoc::platform {

void ResizeForOverwrite(std::string& text, std::size_t size) {
#if defined(__cpp_lib_string_resize_and_overwrite)
  text.resize_and_overwrite(size, [](char*, std::size_t room) { return room; });
#else
  text.resize(size);
#endif
}

}  // namespace velldoc::platform
