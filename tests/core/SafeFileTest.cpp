/*
 * Checks on a real file system that SaveWholeFile either puts exactly the given bytes under the
 * given name or refuses and changes nothing. Each case works in its own Folder, whose listing
 * before and after shows whether a stray file was left. Refused targets are described by a
 * SaveProblem and a function that creates them, and CheckSaveTarget must give the same verdict as
 * the save itself. The last cases cover missing folders and permissions.
 */
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "core/SafeFile.h"

namespace {

// A fresh folder for each case, removed with what it holds.
class Folder {
 public:
  Folder() {
    // A writable array, because mkdtemp replaces the six X in place to make the name unique.
    char name[] = "/tmp/orbela-safefile-XXXXXX";
    path_ = ::mkdtemp(name);
  }
  // A copy would remove the same folder a second time, while the other object still uses it.
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  // Clears one level only. unlink fails on a subfolder and rmdir then removes it, but only if it
  // is empty, so a test that puts a file into a subfolder has to delete it itself. A symbolic link
  // is unlinked without touching what it points to, which matters for the links to /tmp and
  // /dev/null.
  ~Folder() {
    for (const std::string& name : Names())
      if (::unlink((path_ + "/" + name).c_str()) != 0) ::rmdir((path_ + "/" + name).c_str());
    ::rmdir(path_.c_str());
  }

  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  // Only "." and ".." are left out, so a hidden temporary file left by a save would be seen too.
  // The set makes the result independent of the order in which readdir delivers the names.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    DIR* dir = ::opendir(path_.c_str());
    // If the folder could not be opened the loop does not run and the set stays empty.
    while (dirent* e = dir ? ::readdir(dir) : nullptr)
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.insert(e->d_name);
    if (dir) ::closedir(dir);
    return names;
  }

 private:
  std::string path_;
};

// A file that cannot be opened reads as an empty string.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The stream is a temporary, so the file is closed, with its bytes written out, before the
// function returns.
void Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Looks at a link itself unless follow is set. The result 0 means that nothing is there, since an
// existing file has type bits in its mode.
mode_t ModeOf(const std::string& path, bool follow = false) {
  struct stat st {};
  if ((follow ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0) return 0;
  return st.st_mode;
}

TEST(SafeFile, NewFileHoldsExactlyTheBytesUnderExactlyTheName) {
  Folder dir;
  // Not UTF-8: the name is the system's bytes and nothing else.
  const std::string name = "\xfe\x80 figura.png";
  // The length is given because the bytes contain a zero, at which a plain literal would end. The
  // 16 bytes include the literal's closing zero.
  const std::string bytes("\x89PNG\r\n\x1a\n\0\xff tail", 16);
  const SaveResult r = SaveWholeFile(dir / name, bytes);
  ASSERT_TRUE(r.ok()) << r.system_error;
  EXPECT_EQ(Read(dir / name), bytes);
  EXPECT_EQ(dir.Names(), std::set<std::string>{name});
}

TEST(SafeFile, ReplacedFileKeepsItsPermissionsAndNothingIsLeftBeside) {
  Folder dir;
  // Longer than the new content, so that bytes left over from an overwrite in place would show.
  Write(dir / "f.svg", "old content, longer than the new");
  ASSERT_EQ(::chmod((dir / "f.svg").c_str(), 0640), 0);
  ASSERT_TRUE(SaveWholeFile(dir / "f.svg", "new").ok());
  EXPECT_EQ(Read(dir / "f.svg"), "new");
  // The mask removes the file type and keeps the permission bits.
  EXPECT_EQ(ModeOf(dir / "f.svg") & 07777, 0640u);
  EXPECT_EQ(dir.Names(), std::set<std::string>{"f.svg"});
}

TEST(SafeFile, LinkToAFileStaysALinkAndItsFileGetsTheBytes) {
  Folder dir;
  ASSERT_EQ(::mkdir((dir / "sub").c_str(), 0755), 0);
  Write(dir / "sub/real.png", "old");
  // The target is relative to the folder of the link, not to the working directory of the test.
  ASSERT_EQ(::symlink("sub/real.png", (dir / "link.png").c_str()), 0);
  ASSERT_TRUE(SaveWholeFile(dir / "link.png", "new").ok());
  EXPECT_TRUE(S_ISLNK(ModeOf(dir / "link.png")));
  EXPECT_EQ(Read(dir / "sub/real.png"), "new");
  ::unlink((dir / "sub/real.png").c_str());
}

struct Refused {
  const char* name;
  SaveProblem problem;
  // Returns void because ASSERT macros leave a function with a plain return. A failed one ends
  // only this function, not the test that called it.
  std::function<void(const Folder&)> make;  // makes dir/"x.png" what the case is about
};

class SafeFileRefuses : public ::testing::TestWithParam<Refused> {};

// Nothing but a regular file or nothing is replaced: the thing at the path
// is still what it was, and no file is left beside it.
TEST_P(SafeFileRefuses, AnythingButARegularFile) {
  const Refused& c = GetParam();
  Folder dir;
  c.make(dir);
  const std::string path = dir / "x.png";
  // Taken without following links, so that a link replaced by a regular file would be noticed.
  const mode_t before = ModeOf(path);
  const std::set<std::string> names = dir.Names();
  EXPECT_EQ(CheckSaveTarget(path).problem, c.problem);
  const SaveResult r = SaveWholeFile(path, "picture");
  EXPECT_EQ(r.problem, c.problem);
  // For a link the path reported is that of the link, not of its target.
  EXPECT_EQ(r.where, path);
  EXPECT_EQ(ModeOf(path), before);
  EXPECT_EQ(dir.Names(), names);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SafeFileRefuses,
    ::testing::Values(
        Refused{"pipe", SaveProblem::kSpecialFile,
                [](const Folder& d) { ASSERT_EQ(::mkfifo((d / "x.png").c_str(), 0644), 0); }},
        Refused{"folder", SaveProblem::kFolder,
                [](const Folder& d) { ASSERT_EQ(::mkdir((d / "x.png").c_str(), 0755), 0); }},
        Refused{"socket", SaveProblem::kSpecialFile,
                [](const Folder& d) {
                  // Binding a Unix socket creates its file, which stays after the descriptor is
                  // closed.
                  const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
                  sockaddr_un a{};
                  a.sun_family = AF_UNIX;
                  const std::string path = d / "x.png";
                  // Strictly less, to leave room for the closing zero: copy does not write one,
                  // but the address was zeroed beforehand.
                  ASSERT_LT(path.size(), sizeof a.sun_path);
                  path.copy(a.sun_path, path.size());
                  ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
                  ::close(s);
                }},
        Refused{
            "link to a device", SaveProblem::kSpecialFile,
            [](const Folder& d) { ASSERT_EQ(::symlink("/dev/null", (d / "x.png").c_str()), 0); }},
        Refused{"link to a pipe", SaveProblem::kSpecialFile,
                [](const Folder& d) {
                  ASSERT_EQ(::mkfifo((d / "fifo").c_str(), 0644), 0);
                  ASSERT_EQ(::symlink("fifo", (d / "x.png").c_str()), 0);
                }},
        Refused{"link to a folder", SaveProblem::kFolder,
                [](const Folder& d) { ASSERT_EQ(::symlink("/tmp", (d / "x.png").c_str()), 0); }},
        Refused{"link to nothing", SaveProblem::kBrokenLink,
                [](const Folder& d) {
                  ASSERT_EQ(::symlink("nothing.png", (d / "x.png").c_str()), 0);
                }}),
    [](const ::testing::TestParamInfo<Refused>& info) {
      // Test names may not contain blanks, so "link to a pipe" becomes "link_to_a_pipe".
      std::string name = info.param.name;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

TEST(SafeFile, MissingFolderIsNamed) {
  Folder dir;
  const SaveResult r = SaveWholeFile(dir / "none/x.png", "picture");
  EXPECT_EQ(r.problem, SaveProblem::kNoFolder);
  // The missing folder is reported, not the file that was to go into it.
  EXPECT_EQ(r.where, dir / "none");
  Write(dir / "file", "");
  EXPECT_EQ(SaveWholeFile(dir / "file/x.png", "picture").problem, SaveProblem::kNotAFolder);
  EXPECT_EQ(dir.Names(), std::set<std::string>{"file"});
}

// The administrator may write anywhere; for anyone else a folder or a file
// without write permission is refused and left alone.
TEST(SafeFile, NoPermission) {
  if (::geteuid() == 0) GTEST_SKIP() << "the administrator writes regardless of permissions";
  Folder dir;
  Write(dir / "locked.png", "old");
  ASSERT_EQ(::chmod((dir / "locked.png").c_str(), 0444), 0);
  // The folder is writable, so the system would allow a rename over this file; the refusal has to
  // come from the file's own mode.
  SaveResult r = SaveWholeFile(dir / "locked.png", "new");
  EXPECT_EQ(r.problem, SaveProblem::kNoPermission);
  EXPECT_EQ(Read(dir / "locked.png"), "old");
  // The empty subfolder can still be removed at the end, because that needs write permission on
  // its parent only.
  ASSERT_EQ(::mkdir((dir / "sub").c_str(), 0555), 0);
  r = SaveWholeFile(dir / "sub/x.png", "new");
  EXPECT_EQ(r.problem, SaveProblem::kNoPermission);
  EXPECT_EQ(r.where, dir / "sub");
}

}  // namespace
