// `bug`: the trace mark that several navigation and upload handlers print,
// so the console shows that the handler ran.
#pragma once

#include <ostream>

#include "model/render.h"

namespace tessivane {

inline void bug(std::ostream& console) { console_line(console, "Tripwire"); }

}  // namespace tessivane
