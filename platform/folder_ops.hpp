// Folders and copies: creating a folder with its parents, copying a file over an older copy, and finding
// a file as Windows finds it, whatever the letter case.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "file_io.hpp"

namespace velldoc::platform {

// Creates the folder and every missing parent; an existing folder is no error.
FileResult CreateFolders(const std::filesystem::path& folder);

// Creates folder (with its missing parents) and then each folder of below inside it. folder itself and the
// folders of below must be real folders where they exist already, never links: pictures are written there,
// and a link would lead them over the files of another folder. The parents of folder are the user's own path.
FileResult CreateFoldersWithoutLinks(const std::filesystem::path& folder, const std::filesystem::path& below = {});

// Removes, from folder, the temporary files of atomic writes last changed before notAfter: those of a run
// that was killed. Returns how many went.
int RemoveStaleTemporaries(const std::filesystem::path& folder, std::filesystem::file_time_type notAfter);

// Whether path is a symbolic link (or a junction), whatever it points to.
bool IsLink(const std::filesystem::path& path);

// Copies source onto target, replacing a target that exists; the target is never left half-written.
FileResult CopyFileReplacing(const std::filesystem::path& source, const std::filesystem::path& target);
// The same for base / relative read as ReadConfinedFile reads it: a regular file inside base, reached
// through no link. The bytes pass through buffer, which the next copy uses again.
FileResult CopyConfinedFile(const std::filesystem::path& base, const std::filesystem::path& relative,
                            const std::filesystem::path& target, std::string& buffer);

// base / relative when it exists; else the one existing path below base that matches it with ASCII letters
// compared case-insensitively, part by part; nothing when there is none, or more than one.
//   "gnu%20general%20public%20license.files/image001.jpg", once decoded, finds
//   "GNU General Public License.files/image001.jpg".
std::optional<std::filesystem::path> FindIgnoringCase(const std::filesystem::path& base,
                                                      const std::filesystem::path& relative);

// The names in the folders that one document's pictures were looked for in, each folder read once: a
// document whose pictures are missing would otherwise read its folder again for every one of them.
class FolderListings {
 public:
  const std::vector<std::string>& NamesIn(const std::filesystem::path& folder);

 private:
  std::map<std::filesystem::path, std::vector<std::string>> names_;
};

// FindIgnoringCase with the folders it reads kept in listings.
std::optional<std::filesystem::path> FindIgnoringCase(const std::filesystem::path& base,
                                                      const std::filesystem::path& relative,
                                                      FolderListings& listings);

}  // namespace velldoc::platform
