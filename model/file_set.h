// Replacing a set of files as one: the two schedules, the four files of an
// improved run, the export files. POSIX renames one file at a time, so the
// set is committed through a small record, as databases do with a journal:
//
// 1. The record ".tessivane-commit" in the record folder (the working folder,
//    beside its lock) says the set is being written, listing every member.
// 2. Every member is written under its partial name (".NAME.partial" beside
//    its target), checked and synced.
// 3. Every old file is kept as ".NAME.previous" (a hard link, or a copy where
//    the file system has none), then the record says "commit" and is synced:
//    from here the set is decided and will be the new one.
// 4. Each partial is renamed onto its target; a rename that fails puts the
//    old files back. 5. The kept old files and the record are removed.
//
// A program killed anywhere leaves the record; the next start under the
// folder's lock (finish_interrupted_file_set) removes a set that was still
// being written and completes one that was committed, so no start ever sees
// a mixed set. Recovery may itself be interrupted and run again.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tessivane {

inline const std::string kFileSetRecord = ".tessivane-commit";

// Writes one member's whole file at the path it is given (its partial name);
// raises on any failure.
using MemberWriter = std::function<void(const std::filesystem::path&)>;

struct FileSetMember {
  std::filesystem::path target;
  MemberWriter write;
};

// The points between the steps above, where tests inject a fault: the hook
// is called at each, and an exception from it is taken as a failure there
// (a test that wants a kill ends a child process in it instead).
enum class FileSetStep {
  kRecordedWriting,  // after step 1
  kWritten,          // after member `index` is written and synced
  kKeptOld,          // after every old file is kept
  kCommitted,        // after the record says "commit"
  kRenaming,         // before member `index` is renamed
  kRenamed,          // after member `index` is renamed
  kDone,             // after the record is removed
};
using FileSetFault = std::function<void(FileSetStep step, std::size_t index)>;

// Called after each member is written: how many are done, of how many.
using FileSetProgress = std::function<void(std::size_t done, std::size_t total)>;

// The hidden names beside a target: its new text until complete, and its
// old file until the set is in place.
std::filesystem::path partial_file_of(const std::filesystem::path& target);
std::filesystem::path previous_file_of(const std::filesystem::path& target);

// The name a file is known by to the user: the target's name for a partial
// file, otherwise its own name. Writers name their file with it.
std::string shown_file_name(const std::filesystem::path& file);

// Raises an InputError naming the entry when something other than a regular
// file (a folder, a link, a pipe or a device) stands at `target`: only files
// that this program writes are ever replaced.
void check_replaceable(const std::filesystem::path& target);

// A set written in two steps, so that several sets change only when every
// one of them is written: the constructor does steps 1 to 3 short of the
// commit (every member written and synced under its partial name, the old
// files kept) and raises as write_file_set does; commit() makes the set the
// new one. A set that is destroyed before it is committed is removed, and
// the earlier files stay as they were.
class PreparedFileSet {
 public:
  PreparedFileSet(const std::filesystem::path& record_folder,
                  const std::vector<FileSetMember>& members, const FileSetProgress& progress = {},
                  const FileSetFault& fault = {});
  ~PreparedFileSet();
  PreparedFileSet(PreparedFileSet&& other) noexcept;
  PreparedFileSet(const PreparedFileSet&) = delete;
  PreparedFileSet& operator=(const PreparedFileSet&) = delete;
  PreparedFileSet& operator=(PreparedFileSet&&) = delete;

  // Raises an InputError naming the member that could not be put in place;
  // the earlier files are then back as they were.
  void commit();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Replaces every member's target with what its writer wrote, all or none,
// recording the set in `record_folder`, the folder every member stands in
// (which the caller holds locked). The record names members by their file
// names, so it follows its folder when the folder is moved or copied.
// Raises an InputError naming the member or entry that failed; the earlier
// files are then exactly as they were.
void write_file_set(const std::filesystem::path& record_folder,
                    const std::vector<FileSetMember>& members, const FileSetProgress& progress = {},
                    const FileSetFault& fault = {});

// Completes or removes what an interrupted write_file_set left in
// `record_folder`, acting on files of that folder only; returns one line
// saying what it did, or nothing when there was nothing to do. Call under
// the folder's lock, before reading.
std::string finish_interrupted_file_set(const std::filesystem::path& record_folder);

// Removes the hidden partial and previous files beside `target` that no
// record names (left by a program killed before it wrote its record, or by
// earlier versions: ".NAME.tmpNNNN").
void remove_leftover_partial_files(const std::filesystem::path& target);

// Writes `content` to `file`, checking every write and syncing it to disk.
// Raises an InputError naming the file, or `shown_name` when given.
void write_file_synced(const std::filesystem::path& file, std::string_view content,
                       const std::string& shown_name = {});

}  // namespace tessivane
