/*
 * Gives an upper bound on how many real requests the staff could teach, as a maximum flow. Each
 * course with seats that a teacher lists becomes a node, and each teacher gets one node per
 * trimester supplied with kPeriods less the periods their preps and off-roll entries hold. Flow
 * from the source through a teacher's trimester node to a course is the number of sections taught,
 * and a course's edge to the sink caps its sections at requests over capacity. Sink edges are
 * added one course at a time, largest capacity first, with augmentation after each, and the final
 * flows are turned back into seats.
 */
#include "figures/staff_bound.h"

#include <algorithm>
#include <limits>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/course_catalog.h"
#include "figures/schedule_figures.h"
#include "model/codes.h"
#include "model/render.h"

namespace tessivane {

namespace {

// Residual capacities at or below this count as zero, so rounding left by fractional capacities
// never opens a path.
constexpr double kEpsilon = 1e-9;

// Maximum flow with real capacities by blocking flows on level graphs.
// Edges added later join the flow already found, which is kept.
class FlowNetwork {
 public:
  // first_edge_ lists, per node, the numbers of the edges leaving it, reverse edges included; the
  // node count is fixed here, so every node passed later must be below it.
  explicit FlowNetwork(int nodes) : first_edge_(static_cast<std::size_t>(nodes)) {}

  // Returns the edge's number, for its flow and capacity.
  std::size_t add_edge(int from, int to, double capacity) {
    // Each edge is stored with its reverse right after it, so a forward edge's number is even and
    // its reverse is number + 1; the reverse starts empty and gains what the forward edge carries.
    const std::size_t number = edges_.size();
    edges_.push_back({to, capacity, static_cast<int>(number + 1)});
    edges_.push_back({from, 0.0, static_cast<int>(number)});
    first_edge_[static_cast<std::size_t>(from)].push_back(number);
    first_edge_[static_cast<std::size_t>(to)].push_back(number + 1);
    return number;
  }
  void set_capacity(std::size_t edge, double capacity) { edges_[edge].capacity = capacity; }
  // A forward edge's net flow is read from its reverse edge's residual capacity, which grows by
  // each push along it and shrinks when later flow cancels it.
  double flow(std::size_t edge) const { return edges_[edge + 1].capacity; }

  // Pushes as much more flow from source to sink as the capacities allow.
  void augment(int source, int sink) {
    // Each round builds a level graph and saturates it; next_ is reset per round so every node's
    // edge scan starts over. It ends once the sink is unreachable.
    while (level_graph(source, sink)) {
      next_.assign(first_edge_.size(), 0);
      // Single-path pushes repeated within one level graph add up to a blocking flow; each starts
      // unlimited and is capped by its path's bottleneck edge.
      while (push(source, sink, std::numeric_limits<double>::infinity()) > kEpsilon) {
      }
    }
  }

 private:
  struct Edge {
    int to;
    double capacity;  // left to use
    int reverse;
  };

  // Labels each node with its breadth-first distance from the source over edges with capacity
  // left; -1 marks an unreached node.
  bool level_graph(int source, int sink) {
    level_.assign(first_edge_.size(), -1);
    std::vector<int> queue = {source};
    level_[static_cast<std::size_t>(source)] = 0;
    for (std::size_t next = 0; next < queue.size(); ++next) {
      const int node = queue[next];
      for (std::size_t e : first_edge_[static_cast<std::size_t>(node)]) {
        const Edge& edge = edges_[e];
        if (edge.capacity <= kEpsilon || level_[static_cast<std::size_t>(edge.to)] >= 0) continue;
        level_[static_cast<std::size_t>(edge.to)] = level_[static_cast<std::size_t>(node)] + 1;
        queue.push_back(edge.to);
      }
    }
    return level_[static_cast<std::size_t>(sink)] >= 0;
  }

  // Depth-first search for one path to the sink that steps exactly one level deeper each time,
  // returning the amount sent. `at` is a reference into next_, so an edge found to be a dead end
  // stays skipped for the rest of the round.
  double push(int node, int sink, double limit) {
    if (node == sink) return limit;
    auto& edges = first_edge_[static_cast<std::size_t>(node)];
    for (std::size_t& at = next_[static_cast<std::size_t>(node)]; at < edges.size(); ++at) {
      Edge& edge = edges_[edges[at]];
      if (edge.capacity <= kEpsilon ||
          level_[static_cast<std::size_t>(edge.to)] != level_[static_cast<std::size_t>(node)] + 1)
        continue;
      const double pushed = push(edge.to, sink, std::min(limit, edge.capacity));
      // On success the function returns before ++at, so the same edge is tried first on the next
      // push if it still has capacity.
      if (pushed <= kEpsilon) continue;
      edge.capacity -= pushed;
      // Capacity added to the reverse edge lets later paths undo this flow, which is how later
      // courses reroute earlier courses' sections.
      edges_[static_cast<std::size_t>(edge.reverse)].capacity += pushed;
      return pushed;
    }
    return 0.0;
  }

  std::vector<Edge> edges_;
  std::vector<std::vector<std::size_t>> first_edge_;
  std::vector<int> level_;
  std::vector<std::size_t> next_;
};

// One requested course that a teacher could staff: its seats per section, its count of real
// requests, and the trimesters its class runs in.
struct Course {
  std::string code;
  int capacity = 0;
  std::int64_t requests = 0;
  std::array<bool, ScheduleGrid::kTrimesters> runs_in{};
};

}  // namespace

double StaffBound::percent() const {
  // With no real requests, nothing is out of reach, so the bound is full.
  if (real_requests == 0) return 100.0;
  return 100.0 * teachable / static_cast<double>(real_requests);
}

StaffBound staff_bound(const RunState& state, const ScheduleGrid& grid_with_preps) {
  StaffBound bound;
  std::map<std::string, std::int64_t> requests;
  // requests is an ordered map, so courses are numbered in code order, which also fixes the tie
  // order of the stable sort below.
  for (std::size_t s = 0; s < state.student_list.size(); ++s) {
    const int real = real_request_count(state, s);
    for (int position = 0; position < real; ++position)
      ++requests[state.student_list[s][static_cast<std::size_t>(position)]];
    bound.real_requests += real;
  }

  // The courses teachers could teach, in a fixed order.
  const CourseCatalog catalog(state.class_list);
  std::vector<Course> courses;
  std::unordered_map<std::string, int> course_of_code;
  for (const auto& [code, count] : requests) {
    if (needs_no_teacher(code)) {
      bound.teachable += static_cast<double>(count);
      continue;
    }
    Course course{code, static_cast<int>(catalog.seats(code)), count, {}};
    for (int trimester = 0; trimester < ScheduleGrid::kTrimesters; ++trimester)
      course.runs_in[static_cast<std::size_t>(trimester)] = catalog.runs_in(code, trimester);
    // Courses without seats or without a course code get no node; their requests still count in
    // real_requests but add nothing teachable.
    if (course.capacity <= 0 || !is_course_code(code)) continue;
    course_of_code.emplace(code, static_cast<int>(courses.size()));
    courses.push_back(course);
  }

  // The periods each teacher's preps and off-roll sections hold.
  std::unordered_map<std::string, std::set<int>> held_cells;
  // Only preps and off-roll entries are recorded, per teacher by cell; the set keeps a cell once,
  // so two such entries in one cell cost one period.
  grid_with_preps.for_each_placement([&](int trimester, int period, std::size_t index) {
    const Section& section = grid_with_preps.sections[index];
    const std::string code = code_text(section.code);
    if (!is_prep_code(code) && !is_off_roll_code(code)) return;
    held_cells[plain_form(section.teacher)].insert(ScheduleGrid::cell_number(trimester, period));
  });

  // Nodes: source, sink, one per course, one per teacher and trimester.
  const int source = 0;
  const int sink = 1;
  const int first_course = 2;
  // Node numbers: 0 and 1 for source and sink, courses from 2, then kTrimesters nodes per teacher;
  // with 3 courses, teacher t's node for trimester r is 5 + t * kTrimesters + r.
  const int first_teacher = first_course + static_cast<int>(courses.size());
  FlowNetwork network(first_teacher +
                      static_cast<int>(state.teacher_list.size()) * ScheduleGrid::kTrimesters);
  for (std::size_t t = 0; t < state.teacher_list.size(); ++t) {
    const TeacherRow& teacher = state.teacher_list[t];
    const auto& held = held_cells[plain_form(teacher.name)];
    std::set<int> listed;
    for (const auto& code : teacher.codes) {
      const auto found = course_of_code.find(code);
      if (found != course_of_code.end()) listed.insert(found->second);
    }
    for (int trimester = 0; trimester < ScheduleGrid::kTrimesters; ++trimester) {
      const int node = first_teacher + static_cast<int>(t) * ScheduleGrid::kTrimesters + trimester;
      const auto first_cell = ScheduleGrid::cell_number(trimester, 0);
      // Counts the held cells from cell_number(trimester, 0) up to kPeriods further, that is this
      // trimester's periods.
      const auto periods_held = std::count_if(held.begin(), held.end(), [&](int cell) {
        return cell >= first_cell && cell < first_cell + ScheduleGrid::kPeriods;
      });
      const double periods = static_cast<double>(ScheduleGrid::kPeriods - periods_held);
      if (periods <= 0 || listed.empty()) continue;
      // The source edge caps all sections the teacher gives this trimester; each course edge
      // carries the same cap, so the source edge is the binding one.
      network.add_edge(source, node, periods);
      for (int course : listed) {
        if (courses[static_cast<std::size_t>(course)].runs_in[static_cast<std::size_t>(trimester)])
          network.add_edge(node, first_course + course, periods);
      }
    }
  }

  std::vector<int> order(courses.size());
  for (std::size_t c = 0; c < order.size(); ++c) order[c] = static_cast<int>(c);
  // Largest capacity first; stable_sort keeps code order among equal capacities.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return courses[static_cast<std::size_t>(a)].capacity >
           courses[static_cast<std::size_t>(b)].capacity;
  });
  std::vector<std::size_t> sink_edges(courses.size());
  for (int c : order) {
    const Course& course = courses[static_cast<std::size_t>(c)];
    // The sink edge caps sections at requests over capacity: 50 requests for 30-seat sections
    // allow 50 / 30 ≈ 1.67 sections, that is 50 seats.
    sink_edges[static_cast<std::size_t>(c)] = network.add_edge(
        first_course + c, sink, static_cast<double>(course.requests) / course.capacity);
    // Augmenting before the next sink edge exists lets this course take all it can first, in the
    // order the header's optimality argument needs.
    network.augment(source, sink);
  }
  for (std::size_t c = 0; c < courses.size(); ++c) {
    const double sections = network.flow(sink_edges[c]);
    bound.sections_by_code[courses[c].code] = sections;
    // Sections times capacity gives seats, which the sink cap keeps at or below the course's
    // requests.
    bound.teachable += sections * courses[c].capacity;
  }
  // The clamp keeps percent() at or below 100.
  bound.teachable = std::min(bound.teachable, static_cast<double>(bound.real_requests));
  return bound;
}

}  // namespace tessivane
