// The words a school scheduler reads when an action fails. An InputError
// already speaks to them; other errors (the machine ran out of memory, an
// error inside a library) are put into a sentence, so that no message is ever
// a bare exception name such as "std::bad_alloc".
#pragma once

#include <exception>
#include <string>

namespace tessivane {

std::string error_text(const std::exception& error);

}  // namespace tessivane
