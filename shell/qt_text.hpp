// UTF-8 texts of the interface as Qt strings.
#pragma once

#include <QString>
#include <string_view>

namespace velldoc::shell {

inline QString Qt8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace velldoc::shell
