#pragma once

#include <string>
#include <string_view>

// Writing a whole file so that a reader sees either the old content or the
// new one, never a mixture: the bytes go to a new file beside the target,
// are flushed to the disk and checked, and only then does the new file take
// the target's name. Whatever fails, the old file is left as it was and the
// new one is removed. Paths are taken byte for byte, as the system names
// them (no text encoding is assumed).

enum class SaveProblem {
  kNone,
  kNoSpace,       // the disk (or the user's quota) is full
  kNoPermission,  // the folder or the file may not be written by this user
  kReadOnlyDisk,  // the disk is mounted read-only
  kNoFolder,      // a folder on the way does not exist
  kNotAFolder,    // a name on the way is not a folder
  kFolder,        // the target is a folder
  kSpecialFile,   // the target is a pipe, a device, a socket
  kBrokenLink,    // the target is a symbolic link to nothing
  kNameTooLong,
  kInputOutput,  // the disk reported an error
  kOther,
};

struct SaveResult {
  SaveProblem problem = SaveProblem::kNone;
  // The system's error number behind the problem (0 when there is none).
  int system_error = 0;
  // The file or folder the problem is about.
  std::string where;

  bool ok() const { return problem == SaveProblem::kNone; }
};

// Whether `path` may be replaced: it names a regular file or nothing (a
// symbolic link to a regular file counts as that file), in a folder this
// user may write in. `resolved` receives the file that would be written
// (the link's target for a link).
SaveResult CheckSaveTarget(const std::string& path, std::string* resolved = nullptr);

// Writes `bytes` as the whole content of `path` (see above). An existing
// file keeps its permissions; a symbolic link stays a link, and the file it
// points to gets the new content.
SaveResult SaveWholeFile(const std::string& path, std::string_view bytes);
