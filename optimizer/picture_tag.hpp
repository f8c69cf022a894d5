// Rebuilds img start tags from their src, and points the src into the picture folder of a batch that is
// saved into another folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "optimizer_types.hpp"

namespace velldoc {

// Appends an img tag rewritten to "<img " + its src token (every "%20" a blank), its width and height tokens
// and its alt token (AltToken) + ">" + CR LF; nothing when the tag has no "src". With
// ignoringCase the attribute names are found in any letter case, as in the lowercased tag, and the width and
// height are written lowercased, while the reference keeps its letter case ("Report_files/Image1.gif" is not
// "report_files/image1.gif" to a web server). In a batch saved into another folder the picture is relocated
// first.
//   "<img width=20 src=\"a.files/x.gif\" v:shapes=\"_x0000_i1025\">" gives "<img src=\"a.files/x.gif\" width=20>\r\n".
// Returns CountStartTagsOfTag of what it appended.
std::optional<std::int64_t> AppendPictureTag(std::string_view tag, bool ignoringCase, PassContext& context,
                                             std::string& out);
// The same as a text of its own, with the attribute names found as written.
std::string RewritePictureTag(std::string_view tag, PassContext& context);

// The alt attribute of a picture tag as written, from the "a" of its first " alt=": a quoted value through
// its closing quote, else up to the next blank or ">". Empty when there is none, when its value is empty
// ("alt=\"\""), or when a quote opens a value that nothing closes. "<img alt=\"A map\" src=x>" gives
// "alt=\"A map\"".
std::string_view AltToken(std::string_view tag, bool ignoringCase);

// What relocating one src token means: the copy to make and the token that replaces src.
struct RelocationPlan {
  bool relocate = false;  // false: the reference is left as written and nothing is copied
  bool refused = false;   // the reference points outside the document's folder
  PictureRelocation copy;
  std::string newSrc;
};

// The reference is the text between the token's first two double quotes (else its first two single quotes,
// else everything after its first "="); a reference with a ".." segment, a leading "/" or "\", or a ":"
// (a drive letter or a scheme) is refused. The picture goes into saveFolder/stem, where stem is the picture
// folder name of the document, and src becomes src="stem/file".
RelocationPlan PlanRelocation(std::string_view src, std::string_view documentName,
                              std::string_view batchSourceFolder, std::string_view saveFolder,
                              std::string_view attribute = "src");

// PictureFolderName and PointsOutsideFolder (optimizer.hpp) name the folder and judge the reference.

// Relocates one picture of a batch saved into another folder: an empty step.saveFolder becomes
// step.batchSourceFolder, the copy is requested, and src is rewritten to attribute="stem/file". A refused
// reference stays as it is.
void RelocatePicture(std::string& src, std::string_view documentName, PictureStep& step, bool utf8 = false,
                     std::string_view attribute = "src");

// Whether the pictures of this document are copied while it is optimized: a batch into another folder.
bool RelocatesPictures(const PassContext& context);
// Appends a picture's src or background token, relocated (its "%20" blanks) as a batch into another folder
// relocates it: attribute="stem/file".
void RelocatePictureToken(std::string_view token, std::string_view attribute, PassContext& context,
                          std::string& out);

// The background token of a body start tag as written: from its first "background=" to the next blank, CR,
// LF or ">", a value in double quotes through its closing quote. Empty when there is none, its value is
// empty, or its quote is never closed. A "style='background:...'" is none.
//   "<body lang=RU background=\"a.files/image001.jpg\">" gives "background=\"a.files/image001.jpg\"".
std::string_view BackgroundToken(std::string_view bodyTag);

}  // namespace velldoc
