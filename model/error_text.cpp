/*
 * Turns an exception into the user's message. An InputError's text is used as it is, memory
 * exhaustion gets a fixed advice sentence, and anything else is wrapped around its what().
 */
#include "model/error_text.h"

#include <new>

#include "model/input_error.h"

namespace tessivane {

std::string error_text(const std::exception& error) {
  if (dynamic_cast<const InputError*>(&error)) return error.what();
  if (dynamic_cast<const std::bad_alloc*>(&error)) {
    return "Tessivane ran out of memory and stopped; check that the input files are the survey "
           "exports, and close other programs";
  }
  return std::string("Tessivane stopped on an unexpected error (") + error.what() + ")";
}

}  // namespace tessivane
