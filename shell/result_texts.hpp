// The words for what the document commands did, in either interface language: why a document was refused or
// not written, and which of its pictures were not copied. The window and the command line share them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "document_results.hpp"
#include "ui_texts.hpp"

namespace velldoc {

// Why a document was not opened, optimized or written, as a sentence without a final full stop; detail (the
// system's own words) follows where the problem has one, and stands alone where a file could not be read or
// written. Empty for FileProblem::None.
//   NotHtml in English: "it is not an HTML page, or it is cut short (no </html> at its end)".
std::string ProblemText(InterfaceLanguage language, FileProblem problem, std::string_view detail = {});

// One line for each cause of the pictures that were not copied: pictures not found, references left as
// written, copies that failed for one reason. Each line gives how many pictures it concerns and names the
// first few. "3 pictures not found: a.files/image001.gif, a.files/image002.gif, a.files/image003.gif".
std::vector<std::string> PictureProblemLines(InterfaceLanguage language, const std::vector<PictureProblem>& pictures);

}  // namespace velldoc
