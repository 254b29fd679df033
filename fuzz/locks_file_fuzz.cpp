// Any bytes given as the locks file of an improvement (the runner's
// --improve --locks FILE) of a small scheduled school: the file is refused
// with an InputError (a line it cannot hold, a lock that names no section or
// cannot be kept), or the improvement keeps every lock: the section each
// lock names stands in the lock's cell with the lock's code and teacher, and
// the locks written out as a file read back as the same locks. Anything
// else, a crash or a sanitizer report is a fault.
//
// Environment: TESSIVANE_FUZZ_STATS=1 prints at exit how many files were
// kept through the improvement.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/discarding_stream.h"
#include "fuzz/private_folder.h"
#include "improvement/improvement_with_locks.h"
#include "model/codes.h"
#include "model/input_error.h"
#include "model/locks_file.h"
#include "model/render.h"
#include "reports/the_code.h"
#include "tools/school_maker.h"

namespace {

using tessivane::LockLine;

const std::string kLocksFileName = "locks.csv";
// Enough search for the locked sections to move students about, little
// enough that an input takes milliseconds; counted in work, not seconds,
// so an input gives one result however busy the machine.
constexpr std::int64_t kImprovementWork = 20'000;

struct Tally {
  long files = 0;
  long kept = 0;
};
Tally tally;

void print_tally() {
  std::fprintf(stderr, "locks file: %ld files, %ld kept through the improvement\n", tally.files,
               tally.kept);
}

// The smallest school the maker makes, scheduled once per process with a
// fixed seed: every input is read against the same schedule.
struct ScheduledSchool {
  tessivane::fuzzing::PrivateFolder folder;
  tessivane::RunState state;

  ScheduledSchool() {
    tessivane::write_school(tessivane::make_school(tessivane::kFewestSampleStudents, 2026),
                            folder.path());
    tessivane::fuzzing::DiscardingStream console;
    tessivane::Xoshiro256Random random(1);
    tessivane::HeadlessWindow window;
    tessivane::ProgressCounter progress;
    tessivane::RunEnvironment environment{folder.path(), console, random, window, progress};
    state = tessivane::the_code(environment);
  }
};

const ScheduledSchool& scheduled_school() {
  static const ScheduledSchool school = [] {
    const char* stats = std::getenv("TESSIVANE_FUZZ_STATS");
    if (stats && *stats && std::string_view(stats) != "0") std::atexit(print_tally);
    return ScheduledSchool();
  }();
  return school;
}

[[noreturn]] void fault(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::abort();
}

// The check of the result that does not lean on the improvement's own.
void expect_locks_stand(const std::vector<LockLine>& locks,
                        const tessivane::ImprovementWithLocks& improved) {
  if (improved.placements.size() != locks.size())
    fault("the improvement kept " + std::to_string(improved.placements.size()) + " of " +
          std::to_string(locks.size()) + " locks");
  const tessivane::ScheduleGrid& grid = improved.result.grid;
  for (std::size_t l = 0; l < locks.size(); ++l) {
    const LockLine& lock = locks[l];
    const tessivane::LockedPlacement& placement = improved.placements[l];
    const int cell = tessivane::ScheduleGrid::cell_number(lock.trimester, lock.period);
    if (placement.cell != cell || placement.section >= grid.sections.size())
      fault("the lock of line " + std::to_string(lock.line) + " is placed elsewhere");
    const tessivane::Section& section = grid.sections[placement.section];
    const auto& standing = grid.cell(lock.trimester, lock.period);
    if (tessivane::code_text(section.code) != lock.code ||
        tessivane::plain_form(section.teacher) != lock.teacher ||
        std::find(standing.begin(), standing.end(), placement.section) == standing.end())
      fault("the lock of line " + std::to_string(lock.line) + " does not stand");
  }
}

// The window exports the locks it was given as a file the runner reads.
void expect_same_locks_written_out(const std::vector<LockLine>& locks) {
  std::vector<LockLine> again;
  try {
    again = tessivane::parse_locks(tessivane::locks_file_text(locks), kLocksFileName);
  } catch (const tessivane::InputError& error) {
    fault(std::string("the locks written out are refused: ") + error.what());
  }
  const bool same = std::equal(locks.begin(), locks.end(), again.begin(), again.end(),
                               [](const LockLine& a, const LockLine& b) {
                                 return a.code == b.code && a.teacher == b.teacher &&
                                        a.trimester == b.trimester && a.period == b.period;
                               });
  if (!same) fault("the locks written out read back as other locks");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ScheduledSchool& school = scheduled_school();
  const auto file = school.folder.path() / kLocksFileName;
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  ++tally.files;
  std::vector<LockLine> locks;
  tessivane::ImprovementOptions options;
  options.work_budget = kImprovementWork;
  options.seconds_cap = 1e9;
  try {
    locks = tessivane::read_locks_file(file);
    const auto improved =
        tessivane::improve_with_locks(school.state, locks, kLocksFileName, options);
    expect_locks_stand(locks, improved);
  } catch (const tessivane::InputError&) {
    return 0;
  }
  expect_same_locks_written_out(locks);
  ++tally.kept;
  return 0;
}

// Replaying the corpus checks that it still does its job: some of its files
// must hold locks the improvement keeps.
extern "C" int tessivane_corpus_verdict() {
  if (tally.kept > 0) return 0;
  print_tally();
  std::fprintf(stderr, "no file of the corpus was kept through the improvement\n");
  return 1;
}
