// The workbench's undo and redo: the moments between edits, each kept whole
// so that undo brings back exactly what was there. A moment shares every
// section, cell and id list that did not change with the moment before it,
// so a hundred moments of a large school cost little more than one schedule,
// a pointer per section and moment, and what the edits touched. The oldest edits are forgotten
// beyond a cap.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "workbench/workbench_content.h"

namespace tessivane {

class EditHistory {
 public:
  static constexpr std::size_t kDefaultCap = 100;

  explicit EditHistory(const WorkbenchContent& start, std::size_t cap = kDefaultCap);

  // Records an edit made from the present moment: the redo list goes.
  // `touched_before` and `touched_after` are the sections it touched, as
  // indexes of the grid before and after it.
  void record(std::string description, std::vector<std::size_t> touched_before,
              std::vector<std::size_t> touched_after, const WorkbenchContent& after);

  bool can_undo() const { return position_ > 0; }
  bool can_redo() const { return position_ + 1 < moments_.size(); }
  // The description of the edit undo / redo would take; "" when none.
  std::string undo_description() const;
  std::string redo_description() const;

  // Steps back (or forward) one edit: the content of that moment and the
  // sections the edit touched, as indexes of that moment's grid. Only
  // called when can_undo() / can_redo().
  WorkbenchContent undo(std::vector<std::size_t>& touched);
  WorkbenchContent redo(std::vector<std::size_t>& touched);

 private:
  struct Moment {
    std::vector<std::shared_ptr<const Section>> sections;
    // Cell by cell, trimester by trimester.
    std::array<std::shared_ptr<const ScheduleGrid::Cell>, ScheduleGrid::kCells> cells;
    std::shared_ptr<const std::vector<std::uint64_t>> ids;
    std::vector<bool> locked;
    std::vector<LostCourse> lost;
    std::vector<int> freed_students;
    std::vector<std::string> offered_codes;
    std::uint64_t version = 0;
  };
  struct Edit {
    std::string description;
    std::vector<std::size_t> touched_before;
    std::vector<std::size_t> touched_after;
  };

  // The moment of the content, sharing the sections equal to those of
  // `previous` (matched by id).
  static Moment moment_of(const WorkbenchContent& content, const Moment* previous);
  static WorkbenchContent content_of(const Moment& moment);

  std::size_t cap_;
  // moments_[i + 1] follows moments_[i] by edits_[i].
  std::vector<Moment> moments_;
  std::vector<Edit> edits_;
  std::size_t position_ = 0;
};

}  // namespace tessivane
