/*
 * Keeps undo history as a list of moments with one edit between each pair, and position_ marking
 * the moment now shown. record drops the moments past position_, builds the next moment from the
 * present one so unchanged sections, cells and ids are shared, and forgets the oldest edit beyond
 * cap_. undo and redo move position_ and rebuild full content from that moment.
 */
#include "workbench/edit_history.h"

namespace tessivane {

EditHistory::EditHistory(const WorkbenchContent& start, std::size_t cap) : cap_(cap) {
  moments_.push_back(moment_of(start, nullptr));
}

EditHistory::Moment EditHistory::moment_of(const WorkbenchContent& content,
                                           const Moment* previous) {
  Moment moment;
  moment.sections.reserve(content.grid.sections.size());
  // match only moves forward through the previous ids, so an equal section is found when ids rise
  // along both tables; a new id, or a section whose contents differ, gets its own copy.
  std::size_t match = 0;
  for (std::size_t index = 0; index < content.grid.sections.size(); ++index) {
    const Section& section = content.grid.sections[index];
    const std::uint64_t id = content.ids[index];
    if (previous) {
      const std::vector<std::uint64_t>& previous_ids = *previous->ids;
      while (match < previous_ids.size() && previous_ids[match] < id) ++match;
      if (match < previous_ids.size() && previous_ids[match] == id &&
          *previous->sections[match] == section) {
        moment.sections.push_back(previous->sections[match]);
        continue;
      }
    }
    moment.sections.push_back(std::make_shared<const Section>(section));
  }
  for (int cell = 0; cell < ScheduleGrid::kCells; ++cell) {
    const ScheduleGrid::Cell& now =
        content.grid.cells[cell / ScheduleGrid::kPeriods][cell % ScheduleGrid::kPeriods];
    const auto& before = previous ? previous->cells[static_cast<std::size_t>(cell)] : nullptr;
    // A cell is shared only when the previous moment holds an equal one; with no previous moment
    // every cell is a fresh copy.
    moment.cells[static_cast<std::size_t>(cell)] =
        before && *before == now ? before : std::make_shared<const ScheduleGrid::Cell>(now);
  }
  moment.ids = previous && *previous->ids == content.ids
                   ? previous->ids
                   : std::make_shared<const std::vector<std::uint64_t>>(content.ids);
  moment.locked = content.locked;
  moment.lost = content.lost;
  moment.freed_students = content.freed_students;
  moment.offered_codes = content.offered_codes;
  moment.version = content.version;
  return moment;
}

// Copies every shared piece out, so editing the returned content never changes a stored moment.
WorkbenchContent EditHistory::content_of(const Moment& moment) {
  WorkbenchContent content;
  content.grid.sections.reserve(moment.sections.size());
  for (const auto& section : moment.sections) content.grid.sections.push_back(*section);
  for (int cell = 0; cell < ScheduleGrid::kCells; ++cell) {
    content.grid.cells[cell / ScheduleGrid::kPeriods][cell % ScheduleGrid::kPeriods] =
        *moment.cells[static_cast<std::size_t>(cell)];
  }
  content.ids = *moment.ids;
  content.locked = moment.locked;
  content.lost = moment.lost;
  content.freed_students = moment.freed_students;
  content.offered_codes = moment.offered_codes;
  content.version = moment.version;
  return content;
}

void EditHistory::record(std::string description, std::vector<std::size_t> touched_before,
                         std::vector<std::size_t> touched_after, const WorkbenchContent& after) {
  // Drops the redo moments and edits: at position_ 1 with three moments, moments_ keeps two and
  // edits_ one before the new pair is added.
  moments_.resize(position_ + 1);
  edits_.resize(position_);
  Moment next = moment_of(after, &moments_.back());
  moments_.push_back(std::move(next));
  edits_.push_back({std::move(description), std::move(touched_before), std::move(touched_after)});
  ++position_;
  // Past the cap the first moment and edit go together, so moments_ stays one longer than edits_
  // and position_ shifts down with them.
  if (edits_.size() > cap_) {
    moments_.erase(moments_.begin());
    edits_.erase(edits_.begin());
    --position_;
  }
}

std::string EditHistory::undo_description() const {
  return can_undo() ? edits_[position_ - 1].description : std::string();
}

std::string EditHistory::redo_description() const {
  return can_redo() ? edits_[position_].description : std::string();
}

WorkbenchContent EditHistory::undo(std::vector<std::size_t>& touched) {
  // From position_ 2, undo gives edit 1's touched_before and moment 1, the moment that edit
  // started from.
  --position_;
  touched = edits_[position_].touched_before;
  return content_of(moments_[position_]);
}

WorkbenchContent EditHistory::redo(std::vector<std::size_t>& touched) {
  // The edit at position_ leads to the next moment, so its touched_after is read before stepping
  // forward.
  touched = edits_[position_].touched_after;
  ++position_;
  return content_of(moments_[position_]);
}

}  // namespace tessivane
