/*
 * Replaces a set of files in one folder all or none, with a small record file acting as a journal.
 * The PreparedFileSet constructor writes the record in its writing state, writes and syncs each
 * member under its partial name, and keeps each old target under its previous name. commit() then
 * rewrites the record as committed, renames each partial onto its target and rolls back if a
 * rename fails. finish_interrupted_file_set reads the same record on a later start and either
 * removes the hidden files, completes the renames or puts the old files back.
 */
#include "model/file_set.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>

#include "model/file_bytes.h"
#include "model/input_error.h"

namespace tessivane {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kRecordHeading = "tessivane file set 1";
constexpr std::string_view kWritingState = "writing";
// The record's second line; read_record counts only this text as committed, so any other text
// there, including a cut-off word, means still writing.
constexpr std::string_view kCommitState = "commit";

std::string reason(int error) { return std::strerror(error); }

fs::path folder_of(const fs::path& file) {
  return file.parent_path().empty() ? fs::path(".") : file.parent_path();
}

std::string named_in_folder(const fs::path& file) {
  return file.filename().string() + " in " + folder_of(file).string();
}

// Loops because a write may take fewer bytes than asked; a call cut short by a signal is retried,
// while an error or a write of zero bytes gives false.
bool write_all(int descriptor, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = ::write(descriptor, content.data(), content.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Uses lstat, so a link counts as present even when what it points to is gone.
bool exists_without_following(const fs::path& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

// Removes a hidden name of ours when a file or link stands there; a folder
// there is left alone (the next write then fails and names it).
void remove_file_quietly(const fs::path& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode)) ::unlink(path.c_str());
}

// Makes renames and removals in the folder durable; a folder that cannot
// be opened or synced loses nothing but that guarantee.
void sync_folder(const fs::path& folder) {
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

// Reopens the written file without following links to fsync it; errors name `named`, the target,
// not the hidden partial, and errno is saved before close can overwrite it.
void sync_file(const fs::path& file, const fs::path& named) {
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (descriptor < 0) {
    throw InputError(named.filename().string() + ": cannot write the file (" + reason(errno) + ")");
  }
  const bool synced = ::fsync(descriptor) == 0;
  const int error = errno;
  ::close(descriptor);
  if (!synced) {
    throw InputError(named.filename().string() + ": cannot write the file (" + reason(error) + ")");
  }
}

// Keeps the old file under its previous name: a second name for the same
// file where the file system allows it, a synced copy where it does not.
void keep_old(const fs::path& target) {
  const fs::path previous = previous_file_of(target);
  // A file already at the previous name would make link fail with EEXIST and force the copy, so it
  // is removed first.
  remove_file_quietly(previous);
  if (::link(target.c_str(), previous.c_str()) == 0) return;
  write_file_synced(previous,
                    read_file_bytes(target, named_in_folder(target), "cannot keep the earlier file",
                                    std::numeric_limits<std::size_t>::max()));
}

// --- The record -------------------------------------------------------------

struct RecordEntry {
  fs::path target;
  // Whether a file stood at the target before the set: roll_back renames the previous file back
  // when true and removes the new target when false. It is set only after every member is written,
  // so only the committed record carries it.
  bool had_old = false;
};

struct Record {
  bool committed = false;
  std::vector<RecordEntry> entries;
};

// Paths are written with '%', tab, CR and LF escaped, so any name fits on
// its line.
std::string escaped(const std::string& text) {
  // For example "50%.csv" becomes "50%25.csv"; '%' itself is escaped so that unescaped can tell it
  // from an escape.
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '%':
        out += "%25";
        break;
      case '\t':
        out += "%09";
        break;
      case '\n':
        out += "%0A";
        break;
      case '\r':
        out += "%0D";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// A '%' followed by two hex digits becomes that byte, so "%0A" gives a line feed; a '%' without
// two hex digits after it is kept as it stands, and the i + 2 test keeps both digits inside the
// text.
std::string unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned value = 0;
    const char* digits = text.data() + i + 1;
    if (text[i] == '%' && i + 2 < text.size() &&
        std::from_chars(digits, digits + 2, value, 16).ptr == digits + 2) {
      out += static_cast<char>(value);
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

fs::path record_file(const fs::path& record_folder) { return record_folder / kFileSetRecord; }

// Replaces the record in one rename, so that it is always whole.
void write_record(const fs::path& record_folder, const Record& record) {
  // Layout: the heading line, the state line, then per member a flag ('1' when an old file is
  // kept), a tab and the escaped file name, such as "1<tab>a.csv".
  std::string text(kRecordHeading);
  text += '\n';
  text += record.committed ? kCommitState : kWritingState;
  text += '\n';
  // Members are named by their file names: the record belongs to its folder
  // and follows it wherever the folder is moved or copied.
  for (const auto& entry : record.entries) {
    text += entry.had_old ? "1\t" : "0\t";
    text += escaped(entry.target.filename().string());
    text += '\n';
  }
  const fs::path file = record_file(record_folder);
  const fs::path fresh = record_folder / (kFileSetRecord + ".new");
  remove_file_quietly(fresh);
  write_file_synced(fresh, text);
  if (::rename(fresh.c_str(), file.c_str()) != 0) {
    const int error = errno;
    ::unlink(fresh.c_str());
    throw InputError(file.filename().string() + ": cannot write the file (" + reason(error) + ")");
  }
  // Without this sync the rename could be lost in a crash, leaving the earlier record on disk
  // while members go on to be renamed.
  sync_folder(record_folder);
}

// The folder as an absolute path without "." or ".." or a separator at its
// end, so that two names of one folder compare equal.
fs::path normal_folder(const fs::path& folder) {
  fs::path normal = fs::absolute(folder).lexically_normal();
  if (!normal.has_filename()) normal = normal.parent_path();
  return normal;
}

// The member a record line names, in the record's own folder. Earlier
// versions named members by absolute paths: one in the record's folder is
// taken by its name, one elsewhere (an export folder, or the folder this
// one was moved or copied from) is left alone.
std::optional<fs::path> member_in(const fs::path& record_folder, const std::string& name) {
  const fs::path named(name);
  if (named.is_absolute()) {
    if (named.parent_path() != normal_folder(record_folder)) return std::nullopt;
    return record_folder / named.filename();
  }
  // A relative name must be one plain file name, so a record cannot point at "..", the folder
  // itself or a file in another folder.
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
    return std::nullopt;
  return record_folder / named;
}

std::optional<Record> read_record(const fs::path& record_folder) {
  if (!exists_without_following(record_file(record_folder))) return std::nullopt;
  std::istringstream lines(
      read_file_bytes(record_file(record_folder), kFileSetRecord, "cannot read the file"));
  std::string line;
  Record record;
  // A record missing its heading or state line is returned empty and uncommitted, so the caller
  // only removes it and touches no member.
  if (!std::getline(lines, line) || line != kRecordHeading) return Record{};
  if (!std::getline(lines, line)) return Record{};
  record.committed = line == kCommitState;
  while (std::getline(lines, line)) {
    // Lines that are not a flag, a tab and at least one name character are skipped; any flag other
    // than '1' means no old file was kept.
    if (line.size() < 3 || line[1] != '\t') continue;
    const std::optional<fs::path> target =
        member_in(record_folder, unescaped(std::string_view(line).substr(2)));
    if (target) record.entries.push_back({*target, line[0] == '1'});
  }
  return record;
}

void remove_record(const fs::path& record_folder) {
  ::unlink(record_file(record_folder).c_str());
  remove_file_quietly(record_folder / (kFileSetRecord + ".new"));
  sync_folder(record_folder);
}

// --- Undoing and completing ---------------------------------------------------

void remove_hidden_files(const Record& record) {
  for (const auto& entry : record.entries) {
    remove_file_quietly(partial_file_of(entry.target));
    remove_file_quietly(previous_file_of(entry.target));
  }
}

// Puts the old files back: a member whose partial is gone was renamed, so
// its old file (or the absence of one) is restored.
void roll_back(const Record& record) {
  for (const auto& entry : record.entries) {
    // A partial still present means its rename never happened and the target still holds the old
    // file, so this member is skipped.
    if (exists_without_following(partial_file_of(entry.target))) continue;
    if (entry.had_old) {
      ::rename(previous_file_of(entry.target).c_str(), entry.target.c_str());
    } else {
      remove_file_quietly(entry.target);
    }
    // Synced per member, so each restore is on disk before remove_hidden_files below deletes the
    // previous files.
    sync_folder(folder_of(entry.target));
  }
  remove_hidden_files(record);
}

// Renames every partial that is still there onto its target; returns the
// error of the first rename that fails, or 0. `member` is the one being
// renamed, when a rename or a fault stops it.
int roll_forward(const Record& record, const FileSetFault& fault, std::size_t& member) {
  std::set<fs::path> folders;
  for (std::size_t i = 0; i < record.entries.size(); ++i) {
    const RecordEntry& entry = record.entries[i];
    const fs::path partial = partial_file_of(entry.target);
    // A missing partial was already renamed by an earlier, interrupted run, so a repeated recovery
    // carries on with the rest.
    if (!exists_without_following(partial)) continue;
    // Set before the hook and the rename, so a throw from the hook or a failed rename leaves it
    // naming this member for commit's message.
    member = i;
    if (fault) fault(FileSetStep::kRenaming, i);
    if (::rename(partial.c_str(), entry.target.c_str()) != 0) return errno;
    folders.insert(folder_of(entry.target));
    if (fault) fault(FileSetStep::kRenamed, i);
  }
  for (const auto& folder : folders) sync_folder(folder);
  return 0;
}

// A writer's own error names what failed inside the file; anything else is
// named by the member's file.
void write_member(const FileSetMember& member, const fs::path& partial) {
  try {
    member.write(partial);
  } catch (const InputError&) {
    throw;
  } catch (const std::exception& error) {
    throw InputError("Could not write " + member.target.filename().string() + ": " + error.what());
  }
}

void check_folder_writable(const fs::path& folder) {
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    throw InputError("Cannot write in the folder " + folder.string() + " (" + reason(errno) + ")");
  }
}

}  // namespace

fs::path partial_file_of(const fs::path& target) {
  // For example /w/a.csv gives /w/.a.csv.partial; the name stays in the target's folder, so the
  // rename onto the target never crosses folders.
  return target.parent_path() / ("." + target.filename().string() + ".partial");
}

fs::path previous_file_of(const fs::path& target) {
  return target.parent_path() / ("." + target.filename().string() + ".previous");
}

std::string shown_file_name(const fs::path& file) {
  const std::string name = file.filename().string();
  constexpr std::string_view kPartialEnd = ".partial";
  // The size test needs at least one character between the dot and the suffix: ".a.csv.partial"
  // gives "a.csv", while ".partial" and "..partial" are returned unchanged.
  if (name.size() > kPartialEnd.size() + 1 && name.starts_with('.') &&
      name.ends_with(kPartialEnd)) {
    return name.substr(1, name.size() - 1 - kPartialEnd.size());
  }
  return name;
}

void check_replaceable(const fs::path& target) {
  struct stat status {};
  // Nothing at the target (lstat fails) or a regular file passes; a link is refused even when it
  // points to a regular file, since lstat does not follow it.
  if (::lstat(target.c_str(), &status) != 0 || S_ISREG(status.st_mode)) return;
  const char* kind = S_ISDIR(status.st_mode)   ? "a folder"
                     : S_ISLNK(status.st_mode) ? "a link"
                                               : "a pipe, a device or a socket";
  throw InputError(named_in_folder(target) + " is " + kind +
                   ", not a file Tessivane wrote; Tessivane replaces only its own files, so " +
                   "move or rename it and try again");
}

// What commit needs after the constructor: the record folder in normal form, the record and the
// fault hook. A null state_ means committed or moved from, and the destructor then does nothing.
struct PreparedFileSet::State {
  fs::path record_folder;
  Record record;
  FileSetFault fault;
};

PreparedFileSet::PreparedFileSet(const fs::path& record_folder,
                                 const std::vector<FileSetMember>& members,
                                 const FileSetProgress& progress, const FileSetFault& fault)
    : state_(std::make_unique<State>()) {
  Record& record = state_->record;
  state_->fault = fault;
  state_->record_folder = normal_folder(record_folder);
  const fs::path& absolute_record_folder = state_->record_folder;
  for (const auto& member : members) {
    const fs::path target = fs::absolute(member.target).lexically_normal();
    // Raises std::invalid_argument rather than an InputError, before anything is written to disk.
    if (target.parent_path() != absolute_record_folder) {
      throw std::invalid_argument(
          "a set of files is kept in the folder of its record: " + target.string() + " is not in " +
          absolute_record_folder.string());
    }
    check_replaceable(target);
    record.entries.push_back({target, false});
  }
  check_folder_writable(absolute_record_folder);
  remove_hidden_files(record);
  // Step 1: the record in its writing state, listing every member with had_old false; from here a
  // crash is undone on the next start.
  write_record(absolute_record_folder, record);
  try {
    if (fault) fault(FileSetStep::kRecordedWriting, 0);
    for (std::size_t i = 0; i < members.size(); ++i) {
      const fs::path partial = partial_file_of(record.entries[i].target);
      write_member(members[i], partial);
      // Synced under the partial's path but reported under the target's name.
      sync_file(partial, members[i].target);
      if (progress) progress(i + 1, members.size());
      if (fault) fault(FileSetStep::kWritten, i);
    }
    for (auto& entry : record.entries) {
      entry.had_old = exists_without_following(entry.target);
      if (entry.had_old) keep_old(entry.target);
    }
    if (fault) fault(FileSetStep::kKeptOld, 0);
  } catch (...) {
    remove_hidden_files(record);
    remove_record(absolute_record_folder);
    throw;
  }
}

PreparedFileSet::PreparedFileSet(PreparedFileSet&& other) noexcept = default;

PreparedFileSet::~PreparedFileSet() {
  if (!state_) return;
  remove_hidden_files(state_->record);
  remove_record(state_->record_folder);
}

void PreparedFileSet::commit() {
  // Taking the state first leaves state_ null, so the destructor does nothing whether commit
  // succeeds or throws.
  const std::unique_ptr<State> state = std::move(state_);
  Record& record = state->record;
  const FileSetFault& fault = state->fault;
  try {
    // The committed record, now carrying every had_old, is the point after which a crash completes
    // the set instead of undoing it.
    record.committed = true;
    write_record(state->record_folder, record);
    if (fault) fault(FileSetStep::kCommitted, 0);
  } catch (...) {
    remove_hidden_files(record);
    remove_record(state->record_folder);
    throw;
  }
  // Read only when error is nonzero, by which time roll_forward has set it to the member it
  // stopped on.
  std::size_t failed = 0;
  int error = 0;
  try {
    error = roll_forward(record, fault, failed);
  } catch (...) {
    // A throw from the fault hook while renaming is handled like a failed rename and reported as
    // EIO.
    error = EIO;
  }
  if (error != 0) {
    roll_back(record);
    remove_record(state->record_folder);
    throw InputError("Could not replace " + named_in_folder(record.entries[failed].target) + " (" +
                     reason(error) + "); the earlier files are kept as they were");
  }
  remove_hidden_files(record);
  remove_record(state->record_folder);
  if (fault) fault(FileSetStep::kDone, 0);
}

void write_file_set(const fs::path& record_folder, const std::vector<FileSetMember>& members,
                    const FileSetProgress& progress, const FileSetFault& fault) {
  // A temporary: if the constructor throws it has already cleaned up, and after commit the
  // destructor finds no state.
  PreparedFileSet(record_folder, members, progress, fault).commit();
}

std::string finish_interrupted_file_set(const fs::path& record_folder) {
  const std::optional<Record> record = read_record(record_folder);
  if (!record) {
    remove_file_quietly(record_folder / (kFileSetRecord + ".new"));
    return "";
  }
  std::string note;
  if (!record->committed) {
    remove_hidden_files(*record);
    note = "Removed the unfinished files of a run that was stopped; the earlier files are kept";
  } else if (std::size_t failed = 0; roll_forward(*record, {}, failed) == 0) {
    remove_hidden_files(*record);
    note = "Completed the files of a run that was stopped while it replaced them";
  } else {
    // A rename that fails again puts back the members already renamed, using the had_old flags
    // stored at commit.
    roll_back(*record);
    note = "Put back the earlier files of a run that was stopped while it replaced them";
  }
  // Removed only after the members are settled, so a recovery stopped midway finds the record
  // again and repeats the same choice.
  remove_record(record_folder);
  return note;
}

void remove_leftover_partial_files(const fs::path& target) {
  remove_file_quietly(partial_file_of(target));
  remove_file_quietly(previous_file_of(target));
  std::error_code ignored;
  // For a.csv, a regular file named ".a.csv.tmp42" is removed, while ".a.csv.tmp" and
  // ".a.csv.tmp4x" are kept.
  const std::string numbered_prefix = "." + target.filename().string() + ".tmp";
  for (const auto& entry : fs::directory_iterator(folder_of(target), ignored)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(numbered_prefix)) continue;
    const std::string_view number = std::string_view(name).substr(numbered_prefix.size());
    if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos) {
      continue;
    }
    if (entry.is_regular_file(ignored)) fs::remove(entry.path(), ignored);
  }
}

void write_file_synced(const fs::path& file, std::string_view content,
                       const std::string& shown_name) {
  const std::string name = shown_name.empty() ? shown_file_name(file) : shown_name;
  // O_NOFOLLOW makes a link at the path fail instead of writing where it points; O_TRUNC drops any
  // older content.
  const int descriptor =
      ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (descriptor < 0) {
    throw InputError(name + ": cannot write the file (" + reason(errno) + ")");
  }
  const bool written = write_all(descriptor, content) && ::fsync(descriptor) == 0;
  const int write_error = errno;
  const bool closed = ::close(descriptor) == 0;
  if (written && closed) return;
  // Reports the write or fsync error first, otherwise the close error; an errno of 0 becomes EIO
  // so that the message still names a reason.
  const int error = !written ? write_error : errno;
  throw InputError(name + ": cannot write the file (" + reason(error != 0 ? error : EIO) + ")");
}

}  // namespace tessivane
