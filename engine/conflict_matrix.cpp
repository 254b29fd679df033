/*
 * Measures how often pairs of classes are requested together and picks out the worst pairs.
 * OnceRequested counts, per student, every ordered pair of class codes that student listed exactly
 * once. fill_trimester divides those counts by the student total for pairs of rows offered in one
 * trimester, then drops mirrored pairs. run_conflict_matrix_functions fills the three trimester
 * lists, takes each one's top rate, gathers the pairs near it and removes mirrors across
 * trimesters.
 */
#include "engine/conflict_matrix.h"

#include <algorithm>
#include <unordered_map>

#include "model/codes.h"
#include "model/render.h"
#include "model/settings.h"

namespace tessivane {

namespace {

// For every two class codes, how many students requested each of them
// exactly once, counted straight from each student's request list. The
// counts are a dense table for a class list of ordinary size and a hash table
// beyond it, so an odd class file cannot make the table huge.
class OnceRequested {
 public:
  OnceRequested(const std::vector<StudentRequests>& student_list,
                const std::vector<ClassRow>& class_list) {
    // Numbers class codes densely in first-seen order; a code on several rows keeps its first
    // number, because emplace leaves an existing entry alone.
    for (const auto& row : class_list)
      numbers_.emplace(code_text(row.code), static_cast<int>(numbers_.size()));
    const std::size_t codes = numbers_.size();
    // At the 2048 limit the dense table holds 2048*2048 int64 counts, which is 32 MiB.
    dense_ = codes <= kMostDenseCodes;
    if (dense_) counts_.assign(codes * codes, 0);
    std::vector<int> numbers;
    std::vector<int> once;
    for (const auto& requests : student_list) {
      numbers.clear();
      for (const auto& code : requests) numbers.push_back(number_of(code));
      once.clear();
      for (int number : numbers) {
        if (number >= 0 && std::count(numbers.begin(), numbers.end(), number) == 1)
          once.push_back(number);
      }
      // Example: requests X, Y, Y, Z give once = X, Z, so (X,X), (X,Z), (Z,X) and (Z,Z) each gain
      // 1, while Y and codes without a class row count nothing.
      for (int a : once) {
        for (int b : once) ++count(a, b);
      }
    }
  }

  // The number of a class code, or -1 for any other code.
  int number_of(const std::string& code) const {
    const auto found = numbers_.find(code);
    return found == numbers_.end() ? -1 : found->second;
  }

  std::int64_t both(int a, int b) const {
    // A number of -1 means the code has no class row, so every pair with it is 0.
    if (a < 0 || b < 0) return 0;
    if (dense_) return counts_[key(a, b)];
    const auto found = sparse_counts_.find(key(a, b));
    return found == sparse_counts_.end() ? 0 : found->second;
  }

 private:
  static constexpr std::size_t kMostDenseCodes = 2048;

  std::size_t key(int a, int b) const {
    return static_cast<std::size_t>(a) * numbers_.size() + static_cast<std::size_t>(b);
  }
  std::int64_t& count(int a, int b) {
    return dense_ ? counts_[key(a, b)] : sparse_counts_[key(a, b)];
  }

  std::unordered_map<std::string, int> numbers_;
  bool dense_ = true;
  std::vector<std::int64_t> counts_;
  std::unordered_map<std::size_t, std::int64_t> sparse_counts_;
};

constexpr std::size_t kCheckLineBatch = 1 << 16;

// Two code numbers as one key; the mirrored pair's key swaps the halves.
using PairKey = std::uint64_t;
// Example: (3, 5) becomes 3<<32|5, and mirror_of turns that into 5<<32|3. A pair of equal numbers
// is its own mirror.
PairKey pair_key(std::uint32_t a, std::uint32_t b) { return PairKey{a} << 32 | b; }
PairKey mirror_of(PairKey key) { return key << 32 | key >> 32; }

// Removes every entry whose key mirrors that of an earlier entry still
// present; keys[i] is the key of list[i].
void remove_mirrors(std::vector<ConflictPair>& list, const std::vector<PairKey>& keys) {
  // (key, position) sorted, so the entries of one key are a run in list order.
  std::vector<std::pair<PairKey, std::size_t>> positions;
  positions.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) positions.emplace_back(keys[i], i);
  std::sort(positions.begin(), positions.end());
  std::vector<bool> removed(list.size(), false);
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (removed[i]) continue;
    const PairKey mirror = mirror_of(keys[i]);
    auto found = std::lower_bound(positions.begin(), positions.end(),
                                  std::pair<PairKey, std::size_t>{mirror, 0});
    for (; found != positions.end() && found->first == mirror; ++found) {
      // An entry never removes itself, which matters when its key is its own mirror. Removed
      // entries are skipped at the top and so remove nothing, which is why the earlier entry of a
      // mirrored couple survives.
      if (found->second != i) removed[found->second] = true;
    }
  }
  std::vector<ConflictPair> kept;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!removed[i]) kept.push_back(std::move(list[i]));
  }
  list = std::move(kept);
}

ConflictPair placeholder_pair() {
  return ConflictPair{CellValue("TO DETETE"), CellValue("TO DELETE"), 0.0};
}

void fill_trimester(int trimester, std::vector<ConflictPair>& trimester_list, const RunState& state,
                    const OnceRequested& once, StageContext& context) {
  if (settings::print_mode)
    console_line(context.console, "running conflict matrix:", trimester - 1);
  const auto& classes = state.class_list;
  std::vector<std::string> codes;
  std::vector<int> numbers;
  codes.reserve(classes.size());
  for (const auto& row : classes) {
    codes.push_back(code_text(row.code));
    numbers.push_back(once.number_of(codes.back()));
  }
  const auto students = static_cast<double>(state.student_list.size());
  // The check lines are many and alike, so they are written in batches.
  std::string check_lines;
  const std::string line_end = " Tri: " + std::to_string(trimester) + "\n";
  // Every class code is numbered, so the numbers key the pairs as their
  // codes' plain forms would; entries already in the list have no numbers.
  const bool fresh = trimester_list.empty();
  std::vector<PairKey> keys;
  std::int64_t counter = 0;
  // Each unordered pair of rows is visited as (a,b) and later as (b,a). The mirror removal drops
  // the later one, so the row earlier in the class list stays first.
  for (std::size_t a = 0; a < classes.size(); ++a) {
    if (!classes[a].offered_in(trimester - 1)) continue;
    for (std::size_t b = 0; b < classes.size(); ++b) {
      ++counter;
      if (settings::print_mode) {
        check_lines += "Conflict Check:  ";
        check_lines += std::to_string(counter);
        check_lines += line_end;
      }
      // Comparing code text skips both a row paired with itself and two rows of the same code.
      if (!classes[b].offered_in(trimester - 1) || codes[a] == codes[b]) continue;
      // Example: 12 of 400 students requesting both classes once gives a rate of 0.03.
      const double rate = static_cast<double>(once.both(numbers[a], numbers[b])) / students;
      if (rate == 0) continue;
      trimester_list.push_back(ConflictPair{classes[a].code, classes[b].code, rate});
      keys.push_back(
          pair_key(static_cast<std::uint32_t>(numbers[a]), static_cast<std::uint32_t>(numbers[b])));
    }
    // The buffer is flushed only after a whole row of b, so one batch can exceed 65536 characters
    // by a row's lines.
    if (check_lines.size() > kCheckLineBatch) {
      context.console << check_lines;
      check_lines.clear();
    }
  }
  context.console << check_lines;
  // When the list already had entries, deduplication runs by plain-form codes over the whole list,
  // old entries included.
  if (fresh) {
    remove_mirrors(trimester_list, keys);
  } else {
    remove_duplicate_conflicts(trimester_list);
  }
}

}  // namespace

void conflict_matrix(int trimester, std::vector<ConflictPair>& trimester_list,
                     const RunState& state, StageContext& context) {
  fill_trimester(trimester, trimester_list, state,
                 OnceRequested(state.student_list, state.class_list), context);
}

std::vector<ConflictPair>& remove_duplicate_conflicts(std::vector<ConflictPair>& list) {
  // Codes compare by their plain forms; numbered, a pair of them is a key.
  std::unordered_map<std::string, std::uint32_t> code_numbers;
  const auto number = [&](const CellValue& code) {
    // Plain forms are numbered in first-seen order, so two codes share a number exactly when their
    // plain forms are equal.
    return code_numbers.emplace(plain_form(code), static_cast<std::uint32_t>(code_numbers.size()))
        .first->second;
  };
  std::vector<PairKey> keys;
  keys.reserve(list.size());
  for (const auto& pair : list) {
    const std::uint32_t a = number(pair.code_a);
    keys.push_back(pair_key(a, number(pair.code_b)));
  }
  remove_mirrors(list, keys);
  return list;
}

CellValue find_highest_conflict(const std::vector<ConflictPair>& trimester_list,
                                StageContext& context) {
  const ConflictPair* best = nullptr;
  double best_rate = 0;
  for (const auto& pair : trimester_list) {
    // The strict > keeps the first of equal top rates. Rates under minimum_conflict never count,
    // and starting best_rate at 0 also skips rates of 0 or less.
    if (pair.rate >= settings::minimum_conflict && pair.rate > best_rate) {
      best = &pair;
      best_rate = pair.rate;
    }
  }
  // Returns a real for a found rate and the integer 0 otherwise; run_conflict_matrix_functions
  // reads either through number().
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
    // Each pass scans the whole list. A collected entry is replaced by the placeholder, whose rate
    // of 0 stays under any threshold above 0, so no entry is collected twice.
    for (auto& entry : trimester_list) {
      if (entry.rate < threshold) continue;
      collected.push_back(entry);
      entry = placeholder_pair();
    }
    // Example: a top rate of 0.20 with a starting width of 0.01 first collects rates of at least
    // 0.19, then at least 0.185, 0.18 and so on. The result can pass 7 within a single pass.
    width += 0.005;
    if (settings::print_mode) console_line(context.console, "Conlict Range value:", width);
  }
  return collected;
}

std::vector<ConflictPair> run_conflict_matrix_functions(RunState& state,
                                                        RunEnvironment& environment) {
  StageContext context = environment.stage_context();
  // Built once and shared by all three trimesters, whereas conflict_matrix builds its own on every
  // call.
  const OnceRequested once(state.student_list, state.class_list);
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
    // A top rate of integer 0 reads as 0, so that trimester contributes nothing.
    const auto collected = conflict_matrix_find_high_conflict_list(*top_rates[t].number(),
                                                                   trimester_lists[t], context);
    highest_conflict_list.insert(highest_conflict_list.end(), collected.begin(), collected.end());
  }
  // Across trimesters only mirrored pairs are removed: (A,B) found in two trimesters stays twice,
  // while (B,A) after (A,B) is removed.
  remove_duplicate_conflicts(highest_conflict_list);
  if (settings::print_mode) console_line(context.console, "Super Conflict Matrix Is Finished");
  environment.progress_point(20);
  return highest_conflict_list;
}

}  // namespace tessivane
