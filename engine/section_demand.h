// How many sections each class needs, and who teaches each of them.
#pragma once

#include "engine/run_state.h"

namespace tessivane {

// Gives every class row its request count and, when its capacity is not 0,
// the sections it needs: the requests divided by the capacity less 8 seats
// of head-room (the full capacity for small capacities and the "6094"
// classes), rounded up, and never more than one section per request (a
// capacity a hair above the head-room would otherwise ask for millions);
// says so on `console` when that bound applies.
void count_students(RunState& state, std::ostream& console);
// Counts, then orders the class list from the most to the least requested;
// of two classes requested equally often the one further down the class
// file comes first.
void sort_count_students(RunState& state, std::ostream& console);
// Builds the attempt's prep entries from each teacher's first three codes,
// and the pool of sections, each given to a teacher drawn at random among
// those who listed the class and have fewer than 15 sections; then shuffles
// the pool.
void master_class_list_generator(RunState& state, StageContext& context);

}  // namespace tessivane
