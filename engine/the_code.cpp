/*
 * Runs the program: reseeds the shared generator, imports the working files, marks progress at 20
 * and reports the student and teacher counts on the console.
 */
#include "engine/the_code.h"

#include "model/import.h"
#include "model/render.h"

namespace tessivane {

void create_seed(RandomSource& random) {
  // The seed is drawn from the generator itself, so every later draw still follows from its state
  // before the call.
  random.reseed(static_cast<std::uint64_t>(random.uniform_int(1, 10009)));
}

void the_code(RunEnvironment& environment) {
  std::ostream& console = environment.console;
  create_seed(environment.random);
  ImportedSchool school = import_school(environment.folder, console);
  environment.progress.point(20, console, environment.window);
  console_line(console, "\nThere are " + std::to_string(school.student_list.size()) + " students");
  console_line(console, "\nThere are " + std::to_string(school.teacher_list.size()) + " teachers");
}

}  // namespace tessivane
