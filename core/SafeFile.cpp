#include "core/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

namespace {

SaveProblem ProblemOf(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return SaveProblem::kNoSpace;
    case EACCES:
    case EPERM:
      return SaveProblem::kNoPermission;
    case EROFS:
      return SaveProblem::kReadOnlyDisk;
    case ENOENT:
      return SaveProblem::kNoFolder;
    case ENOTDIR:
      return SaveProblem::kNotAFolder;
    case EISDIR:
      return SaveProblem::kFolder;
    case ENAMETOOLONG:
      return SaveProblem::kNameTooLong;
    case EIO:
      return SaveProblem::kInputOutput;
    default:
      return SaveProblem::kOther;
  }
}

SaveResult Failed(int error, std::string where) {
  return {ProblemOf(error), error, std::move(where)};
}

// The folder that holds `path`, as the system reads the path.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Removes the new file unless it has taken the target's name.
class TemporaryFile {
 public:
  TemporaryFile() = default;
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!name_.empty()) ::unlink(name_.c_str());
  }

  // Creates a file of a name no other file has, in `folder`, with `mode`
  // (less the user's mask). Returns the error number, 0 on success.
  int Create(const std::string& folder, const std::string& base, mode_t mode) {
    // A name far below the system's limit whatever the target's length.
    const std::string stem = folder + "/." + base.substr(0, 160) + ".";
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
      std::string name =
          stem + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".part";
      const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
      if (fd >= 0) {
        fd_ = fd;
        name_ = std::move(name);
        return 0;
      }
      if (errno != EEXIST) return errno;
    }
    return EEXIST;
  }

  int fd() const { return fd_; }
  const std::string& name() const { return name_; }

  // Closes the file, reporting what the close reports (some file systems
  // tell of a full disk only then).
  int Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
  }
  // The new file now has the target's name: nothing is left to remove.
  void Keep() { name_.clear(); }

 private:
  int fd_ = -1;
  std::string name_;
};

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return ENOSPC;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

}  // namespace

SaveResult CheckSaveTarget(const std::string& path, std::string* resolved) {
  if (path.empty()) return Failed(ENOENT, path);
  std::string target = path;
  struct stat st {};
  bool exists = false;
  if (::lstat(path.c_str(), &st) == 0) {
    exists = true;
    if (S_ISLNK(st.st_mode)) {
      if (::stat(path.c_str(), &st) != 0) {
        const int error = errno;
        return error == ENOENT ? SaveResult{SaveProblem::kBrokenLink, error, path}
                               : Failed(error, path);
      }
      const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr),
                                                             &std::free);
      if (!real) {
        const int error = errno;
        return Failed(error, path);
      }
      target = real.get();
    }
  } else if (const int error = errno; error == ENOENT || error == ENOTDIR) {
    // A new file: its folder must be there.
    const std::string folder = FolderOf(path);
    struct stat fs {};
    if (::stat(folder.c_str(), &fs) != 0) {
      const int folder_error = errno;
      return Failed(folder_error, folder);
    }
    if (!S_ISDIR(fs.st_mode)) return Failed(ENOTDIR, folder);
  } else {
    return Failed(error, error == EACCES ? FolderOf(path) : path);
  }
  if (exists) {
    if (S_ISDIR(st.st_mode)) return {SaveProblem::kFolder, EISDIR, path};
    if (!S_ISREG(st.st_mode)) return {SaveProblem::kSpecialFile, 0, path};
    if (::access(target.c_str(), W_OK) != 0) {
      const int error = errno;
      return Failed(error, path);
    }
  }
  const std::string folder = FolderOf(target);
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    const int error = errno;
    return Failed(error, folder);
  }
  if (resolved) *resolved = target;
  return {};
}

SaveResult SaveWholeFile(const std::string& path, std::string_view bytes) {
  std::string target;
  if (SaveResult checked = CheckSaveTarget(path, &target); !checked.ok()) return checked;
  struct stat old {};
  const bool replacing = ::stat(target.c_str(), &old) == 0;
  const std::string folder = FolderOf(target);

  TemporaryFile file;
  if (const int error = file.Create(folder, NameOf(target), replacing ? 0600 : 0666))
    return Failed(error, folder);
  if (replacing) {
    // The new file takes the old one's place with its permissions (and, for
    // the administrator, its owner, when the owner can be given).
    if (::geteuid() == 0 && (old.st_uid != 0 || old.st_gid != 0) &&
        ::fchown(file.fd(), old.st_uid, old.st_gid) != 0) {
    }
    if (::fchmod(file.fd(), old.st_mode & 07777) != 0) {
      const int error = errno;
      return Failed(error, path);
    }
  }
  if (const int error = WriteAll(file.fd(), bytes)) return Failed(error, path);
  // Every byte on the disk before the name moves: a full disk that took the
  // writes into its cache reports here.
  if (::fsync(file.fd()) != 0 && errno != EINVAL) {
    const int error = errno;
    return Failed(error, path);
  }
  if (const int error = file.Close()) return Failed(error, path);
  if (::rename(file.name().c_str(), target.c_str()) != 0) {
    const int error = errno;
    return Failed(error, path);
  }
  file.Keep();
  // The new name on the disk too; a folder that cannot be synced changes
  // nothing of the result.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    static_cast<void>(::fsync(dir));
    ::close(dir);
  }
  return {};
}
