// Names of the sample school's students and teachers, a mix of the names a
// school in the United States sees, accents and apostrophes included, and the
// plain letters its e-mail addresses are made of.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "tools/school_random.h"

namespace tessivane::school_maker {

// A first and last name that is not yet in `taken`, which then holds it.
std::string unique_name(std::set<std::string>& taken, Random& random);

// Lower-case ASCII letters of a name, for made-up e-mail addresses.
std::string ascii_letters(std::string_view name);

// The given name and the surname, as far as the first and after the last space.
std::string first_word(std::string_view name);
std::string last_word(std::string_view name);

}  // namespace tessivane::school_maker
