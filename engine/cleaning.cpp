/*
 * Trims the imported run state in place before scheduling. Small classes are found from request
 * counts against capacity and then purged from teachers and students. The purge reads only
 * small_classes, so it acts on whatever the finding step appended there. Request lists are then
 * cut or padded with fillers toward class_max, and a separate check flags any list still off that
 * length. Teachers that no request needs are removed, and each request taken away is logged in
 * dropped_requests with its reason.
 */
#include "engine/cleaning.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "engine/code_lookups.h"
#include "model/codes.h"
#include "model/list_cleanser.h"
#include "model/render.h"
#include "model/settings.h"

namespace tessivane {

namespace {

// Removes every occurrence, so a code listed twice goes entirely.
void erase_codes(std::vector<std::string>& codes, const std::unordered_set<std::string>& doomed) {
  std::erase_if(codes, [&](const std::string& code) { return doomed.contains(code); });
}

constexpr auto kClassMax = static_cast<std::size_t>(settings::class_max);

// Remembers the entries beyond the 15th before the list is cut to them.
void record_cut(RunState& state, std::size_t student) {
  auto& requests = state.student_list[student];
  for (std::size_t e = kClassMax; e < requests.size(); ++e) {
    state.dropped_requests.push_back(
        {static_cast<int>(student), requests[e], DroppedRequest::Reason::kListCut});
  }
  // The entries are recorded first because the resize destroys them; the caller only calls this
  // for lists longer than kClassMax.
  requests.resize(kClassMax);
}

}  // namespace

void remove_classes(RunState& state) {
  // Counts every entry, so a code that a student lists twice counts twice.
  const auto counts = request_counts(state.student_list);
  for (const auto& row : state.class_list) {
    const double capacity = *row.capacity.number();
    if (capacity == 0) continue;
    const std::string code = code_text(row.code);
    const auto found = counts.find(code);
    const double requested = found == counts.end() ? 0.0 : static_cast<double>(found->second);
    // Example: capacity 30 with 2 requests gives 0.067, so the class is small; 3 requests give
    // exactly 0.1, so it is kept. A code on several rows can be appended once per failing row.
    if (!is_never_small(code) && requested / capacity < 0.1)
      state.small_classes.push_back(row.code);
  }
}

void purge_classes(RunState& state) {
  std::unordered_set<std::string> small;
  for (const auto& code : state.small_classes) small.insert(code_text(code));
  if (small.empty()) return;
  for (auto& teacher : state.teacher_list) erase_codes(teacher.codes, small);
  for (std::size_t s = 0; s < state.student_list.size(); ++s) {
    auto& requests = state.student_list[s];
    for (const auto& code : requests) {
      // Every occurrence is logged, duplicates included, before the erase below removes them.
      if (!small.contains(code)) continue;
      state.dropped_requests.push_back(
          {static_cast<int>(s), code, DroppedRequest::Reason::kSmallClass});
    }
    erase_codes(requests, small);
  }
}

void student_error_fixer(RunState& state, StageContext& context) {
  state.named_request_counts.assign(state.student_list.size(), 0);
  for (std::size_t s = 0; s < state.student_list.size(); ++s) {
    auto& requests = state.student_list[s];
    const auto count = static_cast<int>(requests.size());
    // count is taken before the cut, so a long list still skips the filling at the continue.
    if (count > settings::class_max) record_cut(state, s);
    // Counts only the student's own entries, because fillers are appended after this.
    state.named_request_counts[s] = std::min(requests.size(), kClassMax);
    if (count >= settings::class_max) continue;

    const int missing = settings::class_max - count;
    // Each student gets a fresh pool minus the fillers already on their list, so no filler appears
    // twice on one list.
    std::vector<std::string> pool(kFillerPool.begin(), kFillerPool.end());
    std::erase_if(pool, [&](const std::string& filler) {
      return std::find(requests.begin(), requests.end(), filler) != requests.end();
    });
    // Example: 9 requests leave 6 missing; with only 4 fillers left, the warning prints and the
    // list ends at 13.
    if (missing > static_cast<int>(pool.size())) {
      console_line(context.console, "UH-OH, this student is going to be trouble");
      console_line(context.console, "They are missing " + std::to_string(missing) + " classes");
    }
    // A pool too small for the gap gives what it holds; the request check
    // then counts the student.
    for (int draw = 0; draw < missing && !pool.empty(); ++draw) {
      // Draws without replacement: an index in 0..size-1 is picked, then that filler leaves the
      // pool.
      const auto pick = static_cast<std::size_t>(
          context.random.uniform_int(0, static_cast<std::int64_t>(pool.size()) - 1));
      requests.push_back(pool[pick]);
      pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
    }
  }
}

void student_error_checker(const RunState& state, std::vector<int>& flagged,
                           StageContext& context) {
  // flagged is appended to and never cleared, so the printed count includes anything already in
  // it.
  for (std::size_t i = 0; i < state.student_list.size(); ++i) {
    if (state.student_list[i].size() != static_cast<std::size_t>(settings::class_max)) {
      flagged.push_back(static_cast<int>(i));
    }
  }
  console_line(context.console, "\n" + std::to_string(flagged.size()) +
                                    " students have too many/too little classes");
}

void teacher_firer(RunState& state, StageContext& context) {
  std::unordered_set<std::string> requested;
  for (const auto& requests : state.student_list)
    requested.insert(requests.begin(), requests.end());

  std::vector<bool> dismissed(state.teacher_list.size(), false);
  std::int64_t count = 0;
  for (std::size_t i = 0; i < state.teacher_list.size(); ++i) {
    // Non-course entries are ignored; a single requested course code keeps the teacher.
    const auto entries = state.teacher_list[i].entry_texts();
    const bool needed = std::any_of(entries.begin(), entries.end(), [&](const std::string& entry) {
      return is_course_code(entry) && requested.contains(entry);
    });
    if (needed) continue;
    if (settings::print_mode) console_line(context.console, state.teacher_list[i].to_value());
    dismissed[i] = true;
    ++count;
  }
  if (settings::print_mode || count > 0) {
    console_line(context.console, "\n" + std::to_string(count) + " " +
                                      basic_plural_grammar("teacher", count) +
                                      " are not teaching classes that students have requested");
  }
  // Built before the cleanse, so it names every teacher in original order, dismissed ones
  // included.
  state.teacher_file_names.clear();
  for (const auto& teacher : state.teacher_list)
    state.teacher_file_names.push_back(plain_form(teacher.name));
  // Using one mask on both lists keeps teacher_request_list aligned with teacher_list by position.
  list_cleanser(state.teacher_list, dismissed);
  list_cleanser(state.teacher_request_list, dismissed);
}

}  // namespace tessivane
