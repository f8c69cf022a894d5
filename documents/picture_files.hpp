// Copying the pictures of a saved document into its picture folder.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document_results.hpp"
#include "folder_ops.hpp"
#include "optimizer.hpp"

namespace velldoc {


// The picture folder beside a saved document: its folder and its file name before the first "." (the name
// and "_files" when it has none).
std::filesystem::path PictureFolderFor(const std::filesystem::path& documentPath);

// Writes text to path after copying its pictures (the body's background="...", then every "<img" tag's
// src="...") into the picture folder beside path,
// each src rewritten to the folder's name, "/" and the picture's file name. Sources are resolved against
// sourceFolder, found case-insensitively when the exact name does not exist; they are windows-1251, or UTF-8
// in a document whose head says so. A reference that points outside
// sourceFolder, or reaches its picture through a link, is left as written and not copied; each problem is
// named once. text is left with the rewritten references. A file name that windows-1251 cannot spell, or a
// picture folder that is a link, is refused before anything is written.
SaveResult SaveWithPictures(std::string& text, const std::filesystem::path& path,
                             const std::filesystem::path& sourceFolder);

// Adds, once, a reference left as written: one that points outside the document's folder, or holds a line
// break, a quote or an angle bracket.
void AddRefusedReference(std::vector<PictureProblem>& problems, std::string_view reference);

// The copies one document has asked for, so that a picture it references many times is read and written
// once (a tutorial may show the same icon on every page).
class PictureCopies {
 public:
  // Whether the copy from source to target is asked for the first time; it is remembered.
  bool First(const std::filesystem::path& source, const std::filesystem::path& target);
  // The bytes of one picture at a time pass through here.
  std::string& Buffer() { return buffer_; }
  // The folders that pictures were looked for in, whatever their letter case.
  platform::FolderListings& Listings() { return listings_; }

 private:
  std::set<std::pair<std::filesystem::path, std::filesystem::path>> asked_;
  std::string buffer_;
  platform::FolderListings listings_;
};

// Makes the copy that a batch saved into another folder asks for while a document is optimized, unless
// copies holds it already; problems collects what failed, each problem once. Neither the source nor the
// folders written into may be links. folderName is the picture folder's own name on disk, whose spelling in
// the document is copy.stem.
void CopyRelocatedPicture(const PictureRelocation& copy, const std::filesystem::path& folderName,
                          PictureCopies& copies, std::vector<PictureProblem>& problems);

}  // namespace velldoc
