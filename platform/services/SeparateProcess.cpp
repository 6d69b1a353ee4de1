#include "platform/services/SeparateProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <exception>

namespace platform {

namespace {

// How often a reading that runs is looked at for its cancel flag.
constexpr int kCancelLookMs = 20;

bool writeAll(int fd, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

// In the forked process: nothing of the parent's but the pipe stays open, the CPU-time limit
// is set, the work runs and its answer goes back. It never returns.
[[noreturn]] void runChild(const std::function<std::string()>& work, std::chrono::nanoseconds cpuTime, int out) {
  if (out > 3) ::close_range(3, static_cast<unsigned>(out) - 1, 0);
  ::close_range(static_cast<unsigned>(out) + 1, ~0U, 0);
  // SIGPROF at the limit ends the process: its default action.
  ::signal(SIGPROF, SIG_DFL);
  const auto micros = std::max<long long>(std::chrono::duration_cast<std::chrono::microseconds>(cpuTime).count(), 1);
  itimerval limit{};
  limit.it_value.tv_sec = static_cast<time_t>(micros / 1000000);
  limit.it_value.tv_usec = static_cast<suseconds_t>(micros % 1000000);
  if (::setitimer(ITIMER_PROF, &limit, nullptr) != 0) ::_exit(1);
  try {
    // No destructor, flush or exit handler of the parent's runs here: only _exit leaves.
    ::_exit(writeAll(out, work()) ? 0 : 1);
  } catch (const std::exception&) {
    ::_exit(1);
  }
}

}  // namespace

SeparateProcess::Outcome SeparateProcess::run(const std::function<std::string()>& work,
                                              std::chrono::nanoseconds cpuTime, const std::atomic<bool>* cancel) {
  int pipe[2];
  if (::pipe2(pipe, O_CLOEXEC) != 0) return {Ending::Failed, {}};
  const pid_t child = ::fork();
  if (child == 0) runChild(work, cpuTime, pipe[1]);
  ::close(pipe[1]);
  if (child < 0) {
    ::close(pipe[0]);
    return {Ending::Failed, {}};
  }
  std::string output;
  bool cancelled = false;
  for (;;) {
    if (!cancelled && cancel && cancel->load()) {
      ::kill(child, SIGKILL);
      cancelled = true;
    }
    pollfd ready{pipe[0], POLLIN, 0};
    const int polled = ::poll(&ready, 1, kCancelLookMs);
    if (polled == 0 || (polled < 0 && errno == EINTR)) continue;
    if (polled < 0) break;
    char chunk[1 << 16];
    const ssize_t got = ::read(pipe[0], chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    output.append(chunk, static_cast<std::size_t>(got));
  }
  ::close(pipe[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (cancelled) return {Ending::Cancelled, {}};
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGPROF) return {Ending::OutOfTime, {}};
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {Ending::Failed, {}};
  return {Ending::Done, std::move(output)};
}

}  // namespace platform
