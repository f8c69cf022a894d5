// The Help and About texts of each interface language: lines of at most 72 characters, each ended by CR LF,
// headings centred by leading blanks, items indented by blanks. UTF-8.
#pragma once

#include <string>

#include "ui_texts.hpp"

namespace velldoc::shell {

std::string HelpText(InterfaceLanguage language = InterfaceLanguage::Russian);
std::string AboutText(InterfaceLanguage language = InterfaceLanguage::Russian);

}  // namespace velldoc::shell
