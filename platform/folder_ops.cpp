// Folders and copies, through the standard file system library.
#include "folder_ops.hpp"

#include <fstream>
#include <system_error>

namespace velldoc::platform {

namespace {

FileResult Failure(std::string_view what, const std::filesystem::path& path, const std::error_code& error) {
  return {false, std::string(what) + " " + DisplayPath(path) + ": " + error.message()};
}

// Compares byte by byte and folds only A to Z: "Pic.PNG" matches "pic.png", but letters outside
// ASCII must agree exactly.
bool SameIgnoringAsciiCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The one entry of folder whose name matches name case-insensitively.
std::optional<std::filesystem::path> MatchEntry(const std::filesystem::path& folder, const std::filesystem::path& name,
                                                FolderListings& listings) {
  std::optional<std::filesystem::path> found;
  const std::string wanted = name.string();
  for (const std::string& entry : listings.NamesIn(folder)) {
    if (!SameIgnoringAsciiCase(entry, wanted)) continue;
    // Two entries that differ only in case, such as "A.png" and "a.png" for "A.PNG", leave no way
    // to choose, so neither is taken.
    if (found) return std::nullopt;
    found = folder / entry;
  }
  return found;
}

}  // namespace

FileResult CreateFolders(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return Failure("cannot create the folder", folder, error);
  // Makes sure that what now stands there is a folder and not a file of that name. The test
  // follows links, so a link to a folder is accepted here, unlike in CreateFoldersWithoutLinks.
  if (!std::filesystem::is_directory(folder, error)) {
    return Failure("cannot create the folder", folder, std::make_error_code(std::errc::not_a_directory));
  }
  return {};
}

FileResult CreateFoldersWithoutLinks(const std::filesystem::path& folder, const std::filesystem::path& below) {
  std::error_code error;
  // Links are allowed above folder, so its parents go through CreateFolders; from folder itself
  // downwards none is.
  if (folder.has_parent_path()) {
    const FileResult parents = CreateFolders(folder.parent_path());
    if (!parents.ok) return parents;
  }
  std::filesystem::path reached = folder;
  // Each round checks or creates reached before the next part is added, so the last part is
  // checked too. For "a/b" below "out" the rounds handle out, out/a and out/a/b; an empty below
  // handles only out.
  for (auto part = below.begin(); ; ++part) {
    // symlink_status looks at the link itself; status would follow it and report the folder behind
    // it.
    const std::filesystem::file_status status = std::filesystem::symlink_status(reached, error);
    if (std::filesystem::is_symlink(status)) {
      return {false, "cannot write pictures into " + DisplayPath(reached) + ": it is a link to another folder"};
    }
    if (!std::filesystem::exists(status)) {
      std::filesystem::create_directory(reached, error);
      if (error) return Failure("cannot create the folder", reached, error);
    } else if (!std::filesystem::is_directory(status)) {
      return Failure("cannot create the folder", reached, std::make_error_code(std::errc::not_a_directory));
    }
    if (part == below.end()) return {};
    // The test comes before the part is appended, since ".." would climb out of folder and a root
    // would replace the path.
    if (*part == ".." || part->has_root_path()) {
      return {false, "cannot create the folder " + DisplayPath(folder / below) + ": it lies outside " +
                         DisplayPath(folder)};
    }
    reached /= *part;
  }
}

// Removes the files that interrupted atomic writes left directly in folder and returns how many
// went. A folder that cannot be opened gives 0, and an entry that fails is skipped without
// stopping the others.
int RemoveStaleTemporaries(const std::filesystem::path& folder, std::filesystem::file_time_type notAfter) {
  std::error_code error;
  int removed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::u8string name = entry.path().filename().u8string();
    const std::u8string prefix(kTemporaryPrefix.begin(), kTemporaryPrefix.end());
    // The name must be the 13 characters of the prefix and exactly six more, so a longer name that
    // merely begins alike is kept.
    if (!name.starts_with(prefix) || name.size() != prefix.size() + 6) continue;
    std::error_code entryError;
    if (entry.is_symlink(entryError) || !entry.is_regular_file(entryError)) continue;
    const auto changed = entry.last_write_time(entryError);
    // A file changed after notAfter may belong to a write that is still running, so it stays.
    if (entryError || changed > notAfter) continue;
    if (std::filesystem::remove(entry.path(), entryError)) ++removed;
  }
  return removed;
}

// A link whose target is missing still counts as a link, and a path that does not exist does not.
bool IsLink(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_symlink(std::filesystem::symlink_status(path, error));
}

// buffer is lent to the read and taken back with the bytes in it, even when the write fails, so
// that the next copy can use its room. Its content means nothing to the caller.
FileResult CopyConfinedFile(const std::filesystem::path& base, const std::filesystem::path& relative,
                            const std::filesystem::path& target, std::string& buffer) {
  FileRead read = ReadConfinedFile(base, relative, std::move(buffer));
  if (!read.ok) return {false, read.error};
  const FileResult written = WriteFileAtomically(target, read.bytes);
  buffer = std::move(read.bytes);
  return written;
}

// The source is read completely before the target is touched, so a failed read leaves the target
// as it was.
FileResult CopyFileReplacing(const std::filesystem::path& source, const std::filesystem::path& target) {
  const FileRead read = ReadWholeFile(source);
  if (!read.ok) return {false, read.error};
  return WriteFileAtomically(target, read.bytes);
}

// Each folder is read once and remembered under the path as given, so entries added or removed
// later are not seen through the same listings. A folder that cannot be read is remembered as
// empty.
const std::vector<std::string>& FolderListings::NamesIn(const std::filesystem::path& folder) {
  const auto known = names_.find(folder);
  if (known != names_.end()) return known->second;
  std::vector<std::string>& names = names_[folder];
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) names.push_back(entry.path().filename().string());
  return names;
}

std::optional<std::filesystem::path> FindIgnoringCase(const std::filesystem::path& base,
                                                      const std::filesystem::path& relative) {
  FolderListings listings;
  return FindIgnoringCase(base, relative, listings);
}

std::optional<std::filesystem::path> FindIgnoringCase(const std::filesystem::path& base,
                                                      const std::filesystem::path& relative,
                                                      FolderListings& listings) {
  std::error_code error;
  // A path that exists as spelled is returned at once, without listing any folder.
  if (std::filesystem::exists(base / relative, error)) return base / relative;
  std::filesystem::path found = base;
  for (const std::filesystem::path& part : relative) {
    // A part that exists as spelled is preferred to one that differs in case, and a folder is
    // listed only when there is none. For "Img/A.png" with "img/a.png" on a case-sensitive disk,
    // both parts are matched through the listings.
    if (std::filesystem::exists(found / part, error)) {
      found /= part;
      continue;
    }
    const std::optional<std::filesystem::path> match = MatchEntry(found, part, listings);
    // One part without a single match ends the search; folders chosen earlier are not tried again.
    if (!match) return std::nullopt;
    found = *match;
  }
  return found;
}

}  // namespace velldoc::platform
