// Sets of files replaced as one: a fault injected at every step of the
// writer (an error, or the program killed there) leaves, after the next
// start, exactly the earlier set or exactly the new one; entries that are
// not files of ours are refused before anything changes; the folder lock
// works on a lock file this user may only read.
#include "model/file_set.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

#include "model/atomic_file.h"
#include "model/folder_lock.h"
#include "model/input_error.h"
#include "tests/support/temp_folder.h"

namespace tessivane {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

const std::vector<std::string> kNames = {"Student_Schedule_plain.csv", "Master_Schedule_plain.csv",
                                         "Student_Schedule.csv", "Master_Schedule.csv"};

struct FaultPoint {
  FileSetStep step;
  std::size_t index;
  bool new_set_expected;  // after the next start
};

// Every point of a four-file write.
std::vector<FaultPoint> every_fault_point() {
  std::vector<FaultPoint> points = {{FileSetStep::kRecordedWriting, 0, false}};
  for (std::size_t i = 0; i < 4; ++i) points.push_back({FileSetStep::kWritten, i, false});
  points.push_back({FileSetStep::kKeptOld, 0, false});
  points.push_back({FileSetStep::kCommitted, 0, true});
  for (std::size_t i = 0; i < 4; ++i) {
    points.push_back({FileSetStep::kRenaming, i, true});
    points.push_back({FileSetStep::kRenamed, i, true});
  }
  points.push_back({FileSetStep::kDone, 0, true});
  return points;
}

std::string describe(const FaultPoint& point) {
  return "step " + std::to_string(static_cast<int>(point.step)) + " member " +
         std::to_string(point.index);
}

void write_set(const TempFolder& folder, const std::string& version, const FileSetFault& fault) {
  std::vector<std::string> texts;
  for (const auto& name : kNames) texts.push_back(version + " " + name);
  std::vector<PendingFile> files;
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    files.push_back({folder.path() / kNames[i], texts[i]});
  }
  write_files_together(folder.path(), files, fault);
}

std::string read_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// "old", "new", "none" (no file of the set), or "mixed".
std::string set_in(const fs::path& folder) {
  std::string seen;
  for (const auto& name : kNames) {
    const std::string text = fs::exists(folder / name) ? read_file(folder / name) : "";
    const std::string version = text.empty() ? "none" : text.substr(0, text.find(' '));
    if (!text.empty() && text != version + " " + name) return "mixed";
    if (seen.empty()) seen = version;
    if (seen != version) return "mixed";
  }
  return seen;
}

std::string set_in(const TempFolder& folder) { return set_in(folder.path()); }

std::vector<std::string> hidden_files(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with('.') && name != ".tessivane.lock") names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> hidden_files(const TempFolder& folder) {
  return hidden_files(folder.path());
}

// Runs the write in a child process that ends at the fault point, as kill -9
// would end it there.
void write_set_killed_at(const TempFolder& folder, const FaultPoint& point) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    write_set(folder, "new", [&](FileSetStep step, std::size_t index) {
      if (step == point.step && index == point.index) ::_exit(0);
    });
    ::_exit(3);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "the fault point was never reached";
}

TEST(FileSetTest, AKillAtAnyStepLeavesTheOldOrTheNewSetAfterTheNextStart) {
  for (const bool had_old_set : {true, false}) {
    for (const FaultPoint& point : every_fault_point()) {
      SCOPED_TRACE(describe(point) + (had_old_set ? ", over an old set" : ", first set"));
      TempFolder folder;
      if (had_old_set) write_set(folder, "old", {});
      write_set_killed_at(folder, point);
      const FolderLock next_start(folder.path());
      const std::string expected = point.new_set_expected ? "new" : had_old_set ? "old" : "none";
      EXPECT_EQ(set_in(folder), expected);
      EXPECT_EQ(hidden_files(folder), std::vector<std::string>{});
      EXPECT_EQ(next_start.recovery_note().empty(), point.step == FileSetStep::kDone);
    }
  }
}

// The record names its members within its own folder: a folder moved, or
// copied, after a kill is recovered where it now is, and the recovery never
// touches the folder it came from.
TEST(FileSetTest, AFolderMovedOrCopiedAfterAKillIsRecoveredWhereItIs) {
  const std::vector<FaultPoint> points = {{FileSetStep::kRecordedWriting, 0, false},
                                          {FileSetStep::kCommitted, 0, true},
                                          {FileSetStep::kRenamed, 1, true}};
  for (const bool copied : {false, true}) {
    for (const FaultPoint& point : points) {
      SCOPED_TRACE(describe(point) + (copied ? ", folder copied" : ", folder moved"));
      TempFolder original;
      write_set(original, "old", {});
      write_set_killed_at(original, point);
      const std::vector<std::string> left_in_original = hidden_files(original);
      const std::string set_in_original = set_in(original);
      TempFolder elsewhere;
      const fs::path now = elsewhere.path() / "school";
      if (copied) {
        fs::copy(original.path(), now, fs::copy_options::recursive);
      } else {
        fs::rename(original.path(), now);
        fs::create_directory(original.path());  // a folder of that name again
      }
      const FolderLock next_start(now);
      EXPECT_EQ(set_in(now), point.new_set_expected ? "new" : "old");
      EXPECT_EQ(hidden_files(now), std::vector<std::string>{});
      if (copied) {
        EXPECT_EQ(hidden_files(original), left_in_original);
        EXPECT_EQ(set_in(original), set_in_original);
      } else {
        EXPECT_TRUE(fs::is_empty(original.path()));
      }
    }
  }
}

// The folder may be named any way: ".", with a separator at its end.
TEST(FileSetTest, TheFolderMayBeNamedRelativelyOrWithASeparatorAtItsEnd) {
  TempFolder folder;
  const auto here = fs::current_path();
  fs::current_path(folder.path());
  write_files_together(".", {{"Student_Schedule.csv", "new"}});
  write_files_together(folder.path().string() + "/",
                       {{folder.path() / "Master_Schedule.csv", "new"}});
  fs::current_path(here);
  EXPECT_EQ(folder.read("Student_Schedule.csv"), "new");
  EXPECT_EQ(folder.read("Master_Schedule.csv"), "new");
}

// A record an earlier version wrote names its members by absolute paths:
// those in its own folder are recovered, one in another folder is left.
TEST(FileSetTest, AnEarlierRecordNamingAnotherFolderLeavesThatFolderAlone) {
  TempFolder folder;
  TempFolder other;
  const fs::path kept = other.write("Schedule.xlsx", "the user's own");
  folder.write(".Student_Schedule.csv.partial", "new Student_Schedule.csv");
  folder.write(kFileSetRecord, "tessivane file set 1\ncommit\n0\t" +
                                   (folder.path() / "Student_Schedule.csv").string() + "\n0\t" +
                                   kept.string() + "\n");
  const FolderLock next_start(folder.path());
  EXPECT_EQ(folder.read("Student_Schedule.csv"), "new Student_Schedule.csv");
  EXPECT_EQ(other.read("Schedule.xlsx"), "the user's own");
  EXPECT_EQ(hidden_files(folder), std::vector<std::string>{});
}

TEST(FileSetTest, AFailureAtAnyStepKeepsTheOldSetAndNamesWhatFailed) {
  for (const FaultPoint& point : every_fault_point()) {
    if (point.step == FileSetStep::kDone) continue;
    SCOPED_TRACE(describe(point));
    TempFolder folder;
    write_set(folder, "old", {});
    try {
      write_set(folder, "new", [&](FileSetStep step, std::size_t index) {
        if (step == point.step && index == point.index) throw InputError("injected");
      });
      ADD_FAILURE() << "the failure was not reported";
    } catch (const InputError& error) {
      const std::string message = error.what();
      if (point.step == FileSetStep::kRenaming || point.step == FileSetStep::kRenamed) {
        EXPECT_NE(message.find("Could not replace " + kNames[point.index]), std::string::npos)
            << message;
        EXPECT_NE(message.find("the earlier files are kept"), std::string::npos) << message;
      } else {
        EXPECT_EQ(message, "injected");
      }
    }
    EXPECT_EQ(set_in(folder), "old");
    EXPECT_EQ(hidden_files(folder), std::vector<std::string>{});
  }
}

TEST(FileSetTest, AnEntryThatIsNotAFileOfOursIsRefusedBeforeAnythingChanges) {
  const std::vector<std::pair<std::string, std::function<void(const fs::path&)>>> cases = {
      {"a folder",
       [](const fs::path& p) {
         fs::create_directory(p);
         std::ofstream(p / "notes.txt") << "mine";
       }},
      {"a link", [](const fs::path& p) { fs::create_symlink("/etc/hostname", p); }},
      {"a pipe, a device or a socket", [](const fs::path& p) { ::mkfifo(p.c_str(), 0644); }},
  };
  for (const auto& [kind, make] : cases) {
    SCOPED_TRACE(kind);
    TempFolder folder;
    write_set(folder, "old", {});
    fs::remove(folder.path() / "Master_Schedule.csv");
    make(folder.path() / "Master_Schedule.csv");
    try {
      write_set(folder, "new", {});
      ADD_FAILURE() << "the entry was replaced";
    } catch (const InputError& error) {
      EXPECT_EQ(std::string(error.what()),
                "Master_Schedule.csv in " + folder.path().string() + " is " + kind +
                    ", not a file Tessivane wrote; Tessivane replaces only its own files, so move "
                    "or rename it and try again");
    }
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(folder.read(kNames[i]), "old " + kNames[i]);
    if (kind == "a folder") {
      EXPECT_EQ(folder.read("Master_Schedule.csv/notes.txt"), "mine");
    }
  }
}

// Root may write anything, so the other user is a child process that gives
// up root before it locks. A folder it may only read locks with the lock
// file another user made; without one, the folder is named as one that
// cannot be written (not "No such file").
TEST(FolderLockTest, AFolderThisUserMayOnlyReadLocksOrSaysItCannotBeWritten) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as a second user";
  for (const bool lock_file_there : {true, false}) {
    SCOPED_TRACE(lock_file_there ? "a lock file to read" : "no lock file");
    TempFolder folder;
    ::chmod(folder.path().c_str(), 0755);
    if (lock_file_there) {
      folder.write(".tessivane.lock", "");
      ::chmod((folder.path() / ".tessivane.lock").c_str(), 0644);
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(4);
      try {
        const FolderLock lock(folder.path());
      } catch (const InputError& error) {
        const bool said = std::string(error.what())
                              .find(
                                  ": it cannot be written (Permission "
                                  "denied); copy its files") != std::string::npos;
        ::_exit(said ? 2 : 1);
      }
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), lock_file_there ? 0 : 2);
  }
}

TEST(FolderLockTest, ALockFileThatIsAFolderIsNamed) {
  TempFolder folder;
  fs::create_directory(folder.path() / ".tessivane.lock");
  try {
    const FolderLock lock(folder.path());
    FAIL() << "locked with a folder";
  } catch (const InputError& error) {
    EXPECT_NE(std::string(error.what())
                  .find((folder.path() / ".tessivane.lock").string() + " is a folder"),
              std::string::npos)
        << error.what();
  }
}

}  // namespace
}  // namespace tessivane
