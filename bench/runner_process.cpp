/*
 * Starts the runner named by TESSIVANE_RUNNER with posix_spawn, its standard output sent to
 * trace.txt in the folder, and waits for it with wait4. The returned seconds run from just before
 * the spawn to the reaping, and the peak comes from the child's own resource usage.
 */
#include "bench/runner_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <stdexcept>

extern char** environ;

namespace tessivane {

ProcessCost run_runner_process(const std::filesystem::path& folder,
                               const std::vector<std::string>& extra) {
  const std::string runner = TESSIVANE_RUNNER;
  const std::string dir = folder.string();
  const std::string trace = (folder / "trace.txt").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Descriptor 1 is opened in the child only, and O_TRUNC drops any earlier trace so each run's
  // summary stands alone.
  posix_spawn_file_actions_addopen(&actions, 1, trace.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> arguments = {runner, "--dir", dir, "--seed", "1"};
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const auto started = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, runner.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + runner);
  int status = 0;
  rusage usage{};
  // A child ended by a signal, or exiting nonzero, raises just as a failed wait does.
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(runner + " failed on " + dir);
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - started;
  return {spent.count(), usage.ru_maxrss * 1024L};  // ru_maxrss is in kilobytes
}

}  // namespace tessivane
