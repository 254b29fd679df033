// What a schedule on the workbench breaks, found afresh from the schedule
// after every edit: teacher clashes, teachers over fifteen entries,
// students the edits took a course from who are not seated in it again,
// and sections holding more students than their class's seats.
#pragma once

#include <vector>

#include "workbench/schedule_workbench.h"
#include "workbench/school_facts.h"
#include "workbench/workbench_content.h"

namespace tessivane {

// Every problem of the content, ordered by kind, then cell, then teacher
// (then code, so the order is fixed).
std::vector<ScheduleProblem> find_problems(const SchoolFacts& facts,
                                           const WorkbenchContent& content);

// The losses of `lost` the grid has not made good: the student sits in
// fewer sections of the code than before the loss.
std::vector<LostCourse> still_lost(const ScheduleGrid& grid, const std::vector<LostCourse>& lost);

// For each of the students, how many distinct sections of the code
// standing in the grid seat them.
std::vector<int> sections_held(const ScheduleGrid& grid, const std::string& code,
                               const std::vector<int>& students);

// The problems of `after` that `before` did not have: none of the same
// kind, cell, teacher and code with the same text, or for a loss, with every
// one of its students.
std::vector<ScheduleProblem> added_problems(const std::vector<ScheduleProblem>& before,
                                            const std::vector<ScheduleProblem>& after);

}  // namespace tessivane
