// The program's start up to its first screen, drawn by a script of one command, as a person
// starts it: on the local back end that it runs inside itself, beside the same start with
// --server naming a back end that already runs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "devserver/DevServer.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A home folder and a script that draws the first screen, for every run.
struct Scene {
  fs::path home;
  fs::path script;
  // The program, built beside the benchmarks.
  fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "movira";

  Scene() {
    std::string folder = (fs::temp_directory_path() / "movira-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) throw std::runtime_error("cannot make a home folder");
    home = folder;
    script = home / "first-screen";
    std::ofstream(script) << "show\n";
  }
  ~Scene() { fs::remove_all(home); }
};

// Starts the program with these options, its drawing and log lines going nowhere, and waits
// for its end; answers its exit status, or -1 when it did not start.
int runProgram(const Scene& scene, const std::vector<std::string>& extra) {
  std::vector<std::string> arguments = {scene.program.string(), "--script", scene.script.string(), "--home",
                                        scene.home.string()};
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

void measure(benchmark::State& state, const std::vector<std::string>& extra) {
  const Scene scene;
  unsetenv("MOVIRA_SERVER_URL");
  for (auto _ : state) {
    if (runProgram(scene, extra) != 0) state.SkipWithError("the program did not start and end cleanly");
  }
}

void startOnTheLocalBackEnd(benchmark::State& state) { measure(state, {}); }

void startWithServer(benchmark::State& state) {
  devserver::DevServer server;
  server.start();
  measure(state, {"--server", server.baseUrl()});
}

BENCHMARK(startOnTheLocalBackEnd)->Name("start/movira")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(startWithServer)->Name("start/server")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
