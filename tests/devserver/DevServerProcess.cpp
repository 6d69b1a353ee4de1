/*
 * Runs the built movira-devserver as a child process and reports its port, exit status, memory
 * figures and standard error. The constructor forks and points the child's standard output at a
 * pipe and its standard error at a file in a fresh folder. It then execs the program with "--port
 * 0" ahead of the caller's arguments, and the parent reads the first output line to learn the
 * port. end() signals and reaps the child and clears pid_, so the destructor's own end() does
 * nothing afterwards; memoryKiB() reads /proc only while pid_ still names the child.
 */
#include "DevServerProcess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace devserver {

namespace fs = std::filesystem;

namespace {

// The first line on standard output is the address it serves: "http://127.0.0.1:PORT/...".
int portIn(const std::string& line) {
  const auto colon = line.rfind(':');
  return colon == std::string::npos ? 0 : std::atoi(line.c_str() + colon + 1);
}

}  // namespace

DevServerProcess::DevServerProcess(const std::vector<std::string>& arguments, const std::function<void()>& inChild)
    : errorFile_(testsupport::freshFolder() / "stderr.txt") {
  // Without the variable the test is marked failed but still tries "./movira-devserver".
  const char* build = std::getenv("MOVIRA_BUILD_DIR");
  if (!build) ADD_FAILURE() << "MOVIRA_BUILD_DIR must name the build";
  const std::string program = (fs::path(build ? build : ".") / "movira-devserver").string();
  int out[2];
  // O_CLOEXEC keeps both pipe ends out of the exec'd program; dup2 clears the flag on its copy, so
  // only standard output stays open across execv.
  if (pipe2(out, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "no pipe";
    return;
  }
  pid_ = fork();
  if (pid_ == 0) {
    std::vector<std::string> words{program, "--port", "0"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into words, which must outlive execv.
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const int err = open(errorFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(out[1], STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    // Runs after the redirections and just before execv, so a limit it sets applies to the program
    // itself.
    if (inChild) inChild();
    execv(program.c_str(), argv.data());
    // Reached only when execv fails; end() then reports 127.
    _exit(127);
  }
  // The parent drops its write end so that read sees end of file once the child has exited.
  close(out[1]);
  std::string line;
  pollfd ready{out[0], POLLIN, 0};
  char byte = 0;
  // Bounded, so that a server that never comes up fails the test instead of holding it.
  while (line.find('\n') == std::string::npos && poll(&ready, 1, 15000) > 0 && read(out[0], &byte, 1) == 1) {
    line += byte;
  }
  close(out[0]);
  port_ = portIn(line);
}

// SIGKILL, and nothing at all if end() already ran.
DevServerProcess::~DevServerProcess() { end(SIGKILL); }

int DevServerProcess::end(int signal) {
  if (pid_ <= 0) return -1;
  kill(pid_, signal);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  // An exit by signal, SIGKILL included, yields -1 rather than a code.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

long DevServerProcess::memoryKiB(const std::string& figure) const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  for (std::string line; std::getline(status, line);) {
    // For "VmHWM:\t  1234 kB", atol skips the blanks after the colon and stops at " kB", giving
    // 1234; a missing figure or a gone process gives 0.
    if (line.starts_with(figure + ":")) return std::atol(line.c_str() + figure.size() + 1);
  }
  return 0;
}

std::string DevServerProcess::errors() const {
  std::ifstream in(errorFile_);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace devserver
