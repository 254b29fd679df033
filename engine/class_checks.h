// Checks of the class list made before anything is scheduled: a class list
// the run cannot use stops the run with a message that says what to change in
// the class file, instead of a schedule in which nobody gets a class.
#pragma once

#include <ostream>
#include <vector>

#include "model/records.h"

namespace tessivane {

// Stops the run with an InputError when no class is left after the import
// (no row with a course code of digits, or codes saved by a spreadsheet as
// numbers such as "60111.0") or when no class runs in any trimester. When
// only some classes run in no trimester, prints one line saying how many.
// `super_class_list` holds the rows of the department prefixes, headings and
// dropped rows included.
void check_class_list(const std::vector<ClassRow>& class_list,
                      const std::vector<ClassRow>& super_class_list, std::ostream& console);

// Stops the run with an InputError naming the first class whose capacity is
// missing, not a number, not finite, above 10,000 seats, or, unless the class
// is a prep, below one seat. Warns on the console about a capacity that is
// not a whole number of seats. A text capacity in a heading row is named by
// that row when `super_class_list` holds it.
void check_class_capacities(const std::vector<ClassRow>& class_list, std::ostream& console,
                            const std::vector<ClassRow>& super_class_list = {});

}  // namespace tessivane
