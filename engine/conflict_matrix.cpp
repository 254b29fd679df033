#include "engine/conflict_matrix.h"

#include <bit>
#include <map>
#include <unordered_map>

#include "model/codes.h"
#include "model/render.h"
#include "model/settings.h"

namespace tessivane {

namespace {

// The students who requested a code exactly once, one bit per student, so
// that a pair is counted with a popcount instead of a walk over students.
class OnceRequested {
 public:
  explicit OnceRequested(const std::vector<StudentRequests>& student_list)
      : words_((student_list.size() + 63) / 64) {
    for (std::size_t s = 0; s < student_list.size(); ++s) {
      std::unordered_map<std::string_view, int> counts;
      for (const auto& code : student_list[s]) ++counts[code];
      for (const auto& [code, count] : counts) {
        if (count != 1) continue;
        auto& bits = sets_[std::string(code)];
        bits.resize(words_, 0);
        bits[s / 64] |= std::uint64_t{1} << (s % 64);
      }
    }
  }

  std::int64_t both(const std::string& a, const std::string& b) const {
    const auto first = sets_.find(a);
    const auto second = sets_.find(b);
    if (first == sets_.end() || second == sets_.end()) return 0;
    std::int64_t count = 0;
    for (std::size_t w = 0; w < words_; ++w)
      count += std::popcount(first->second[w] & second->second[w]);
    return count;
  }

 private:
  std::size_t words_;
  std::unordered_map<std::string, std::vector<std::uint64_t>> sets_;
};

ConflictPair placeholder_pair() {
  return ConflictPair{CellValue("TO DETETE"), CellValue("TO DELETE"), 0.0};
}

void fill_trimester(int trimester, std::vector<ConflictPair>& trimester_list, const RunState& state,
                    const OnceRequested& once, StageContext& context) {
  if (settings::print_mode)
    console_line(context.console, "running conflict matrix:", trimester - 1);
  const auto& classes = state.class_list;
  std::vector<std::string> codes;
  codes.reserve(classes.size());
  for (const auto& row : classes) codes.push_back(code_text(row.code));
  const auto students = static_cast<double>(state.student_list.size());
  std::int64_t counter = 0;
  for (std::size_t a = 0; a < classes.size(); ++a) {
    if (!classes[a].offered_in(trimester - 1)) continue;
    for (std::size_t b = 0; b < classes.size(); ++b) {
      ++counter;
      if (settings::print_mode) {
        context.console << "Conflict Check:  " << counter << " Tri: " << trimester << '\n';
      }
      if (!classes[b].offered_in(trimester - 1) || codes[a] == codes[b]) continue;
      const double rate = static_cast<double>(once.both(codes[a], codes[b])) / students;
      if (rate != 0) trimester_list.push_back(ConflictPair{classes[a].code, classes[b].code, rate});
    }
  }
  remove_duplicate_conflicts(trimester_list);
}

}  // namespace

void conflict_matrix(int trimester, std::vector<ConflictPair>& trimester_list,
                     const RunState& state, StageContext& context) {
  fill_trimester(trimester, trimester_list, state, OnceRequested(state.student_list), context);
}

std::vector<ConflictPair>& remove_duplicate_conflicts(std::vector<ConflictPair>& list) {
  std::map<std::pair<std::string, std::string>, std::vector<std::size_t>> positions;
  std::vector<std::pair<std::string, std::string>> keys;
  for (std::size_t i = 0; i < list.size(); ++i) {
    keys.emplace_back(plain_form(list[i].code_a), plain_form(list[i].code_b));
    positions[keys.back()].push_back(i);
  }
  std::vector<bool> removed(list.size(), false);
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (removed[i]) continue;
    const auto mirrors = positions.find({keys[i].second, keys[i].first});
    if (mirrors == positions.end()) continue;
    for (std::size_t j : mirrors->second) {
      if (j != i) removed[j] = true;
    }
  }
  std::vector<ConflictPair> kept;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!removed[i]) kept.push_back(std::move(list[i]));
  }
  list = std::move(kept);
  return list;
}

CellValue find_highest_conflict(const std::vector<ConflictPair>& trimester_list,
                                StageContext& context) {
  const ConflictPair* best = nullptr;
  double best_rate = 0;
  for (const auto& pair : trimester_list) {
    if (pair.rate >= settings::minimum_conflict && pair.rate > best_rate) {
      best = &pair;
      best_rate = pair.rate;
    }
  }
  CellValue top = best ? CellValue::real(best_rate) : CellValue::integer(0);
  if (settings::print_mode) {
    console_line(context.console, "Top conflict", top);
    console_line(context.console, best ? best->to_value() : Value::list({0, 0, 0}));
  }
  return top;
}

std::vector<ConflictPair> conflict_matrix_find_high_conflict_list(
    double top_rate, std::vector<ConflictPair>& trimester_list, StageContext& context) {
  std::vector<ConflictPair> collected;
  if (top_rate == 0) return collected;
  double width = settings::conflict_range_value;
  console_line(context.console, "The top conflict value:", top_rate);
  while (collected.size() < 7) {
    const double threshold = top_rate - width;
    for (auto& entry : trimester_list) {
      if (entry.rate < threshold) continue;
      collected.push_back(entry);
      entry = placeholder_pair();
    }
    width += 0.005;
    if (settings::print_mode) console_line(context.console, "Conlict Range value:", width);
  }
  return collected;
}

std::vector<ConflictPair> run_conflict_matrix_functions(RunState& state,
                                                        RunEnvironment& environment) {
  StageContext context = environment.stage_context();
  const OnceRequested once(state.student_list);
  std::vector<ConflictPair> trimester_lists[3];
  for (int trimester = 1; trimester <= 3; ++trimester) {
    fill_trimester(trimester, trimester_lists[trimester - 1], state, once, context);
    // Only the first of these lets the window draw.
    environment.progress.point(20, environment.console, environment.window, trimester == 1);
  }
  console_line(context.console, "All Separate Conflict Matrices Assembled");
  CellValue top_rates[3];
  for (int t = 0; t < 3; ++t) top_rates[t] = find_highest_conflict(trimester_lists[t], context);
  console_line(context.console, "highest_conflict_value_t1:", top_rates[0]);

  std::vector<ConflictPair> highest_conflict_list;
  for (int t = 0; t < 3; ++t) {
    const auto collected = conflict_matrix_find_high_conflict_list(*top_rates[t].number(),
                                                                   trimester_lists[t], context);
    highest_conflict_list.insert(highest_conflict_list.end(), collected.begin(), collected.end());
  }
  remove_duplicate_conflicts(highest_conflict_list);
  if (settings::print_mode) console_line(context.console, "Super Conflict Matrix Is Finished");
  environment.progress_point(20);
  return highest_conflict_list;
}

}  // namespace tessivane
