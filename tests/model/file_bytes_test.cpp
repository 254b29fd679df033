/*
 * Tests read_file_bytes, which reads a file only when it is a regular file within a byte limit and
 * otherwise throws InputError with a message naming the file, and copy_into_working_file, which
 * must refuse such a source without harming the file it would replace.
 */
#include "model/file_bytes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "model/input_error.h"
#include "model/working_files.h"
#include "tests/support/temp_folder.h"

namespace tessivane {
namespace {

// What an upload or a run reads instead of a survey export: none of these may
// block, fill the memory or end in a bare exception name.
TEST(FileBytesTest, OnlyRegularFilesOfASaneSizeAreRead) {
  struct Case {
    std::string name;
    std::function<std::filesystem::path(const testing::TempFolder&)> arrange;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"a pipe",
       [](const testing::TempFolder& f) {
         ::mkfifo((f.path() / "chosen.csv").c_str(), 0644);
         return f.path() / "chosen.csv";
       },
       "chosen.csv is not a regular file (it is a pipe, a device or a socket); choose the CSV "
       "file itself"},
      {"a link to an endless device",
       [](const testing::TempFolder& f) {
         // The link is followed: its target is a character device, so it gets the same refusal as
         // a pipe instead of an endless read.
         std::filesystem::create_symlink("/dev/zero", f.path() / "chosen.csv");
         return f.path() / "chosen.csv";
       },
       "chosen.csv is not a regular file (it is a pipe, a device or a socket); choose the CSV "
       "file itself"},
      {"a folder",
       [](const testing::TempFolder& f) {
         // A folder gets past the kind check and fails at opening, so the third argument of
         // read_file_bytes becomes the lead of the message, with the system's reason in
         // parentheses.
         std::filesystem::create_directory(f.path() / "chosen.csv");
         return f.path() / "chosen.csv";
       },
       "chosen.csv: cannot open the file (Is a directory)"},
      {"a file beyond the limit",
       [](const testing::TempFolder& f) {
         // 2 << 20 bytes is 2 MiB, twice the 1 << 20 limit passed below, which the message shows
         // as 1 MB.
         return f.write("chosen.csv", std::string(2 << 20, 'a'));
       },
       "chosen.csv is larger than 1 MB, far larger than a survey export; check that the right "
       "file was chosen"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempFolder folder;
    const auto file = c.arrange(folder);
    try {
      read_file_bytes(file, "chosen.csv", "cannot open the file", std::size_t{1} << 20);
      ADD_FAILURE() << "read";
    } catch (const InputError& error) {
      EXPECT_EQ(error.what(), c.message);
    }
  }
  testing::TempFolder folder;
  try {
    // 70000 bytes is over the 64 * 1024 limit, shown as 64 KB; the fifth argument replaces the
    // survey export in the message.
    read_file_bytes(folder.write("settings.txt", std::string(70000, 'a')), "settings.txt", "cannot",
                    64 * 1024, "a settings file");
    ADD_FAILURE() << "read";
  } catch (const InputError& error) {
    EXPECT_STREQ(error.what(),
                 "settings.txt is larger than 64 KB, far larger than a settings file; check that "
                 "the right file was chosen");
  }
}

TEST(FileBytesTest, TheUploadCopyRefusesAPipeAndKeepsTheWorkingFile) {
  testing::TempFolder folder;
  ::mkfifo((folder.path() / "chosen.csv").c_str(), 0644);
  folder.write("Student_Data.csv", "the previous upload");
  EXPECT_THROW(
      copy_into_working_file(folder.path() / "chosen.csv", folder.path() / "Student_Data.csv"),
      InputError);
  EXPECT_EQ(folder.read("Student_Data.csv"), "the previous upload");
}

}  // namespace
}  // namespace tessivane
