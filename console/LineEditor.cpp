#include "console/LineEditor.h"

#include <fcntl.h>
#include <histedit.h>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/foundation/Text.h"

namespace movira {

namespace {

constexpr int kHistorySize = 500;

// Written to by the resize signal and by show(), so that a reader waiting for a key wakes.
int wakeWrite = -1;
int wakeRead = -1;
std::atomic<bool> resized = false;

// The signals that libedit handles while it edits a line.
sigset_t editorSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : {SIGINT, SIGQUIT, SIGHUP, SIGTERM, SIGTSTP, SIGCONT, SIGWINCH}) sigaddset(&set, signal);
  return set;
}

// libedit reads the typed text in the locale's coding; ours is UTF-8 whatever the environment says.
void useUtf8Input() {
  const char* chosen = std::setlocale(LC_CTYPE, "");
  const std::string name = chosen ? chosen : "";
  if (name.find("UTF-8") == std::string::npos && name.find("utf8") == std::string::npos) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
  }
}

void wake() {
  const char byte = 0;
  // A full pipe wakes the reader all the same.
  [[maybe_unused]] const auto written = ::write(wakeWrite, &byte, 1);
}

void drainWakes() {
  char bytes[64];
  while (::read(wakeRead, bytes, sizeof bytes) > 0) {
  }
}

void openWakePipe() {
  if (wakeRead >= 0) return;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
  wakeRead = fds[0];
  wakeWrite = fds[1];
}

LineEditor* owner(editline* editor) {
  void* data = nullptr;
  el_get(editor, EL_CLIENTDATA, &data);
  return static_cast<LineEditor*>(data);
}

}  // namespace

void LineEditor::keepSignalsForReader() {
  const sigset_t set = editorSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

LineEditor::LineEditor(std::string prompt, std::filesystem::path historyFile, std::function<void()> onResize)
    : prompt_(std::move(prompt)), historyFile_(std::move(historyFile)), onResize_(std::move(onResize)) {
  openWakePipe();
  useUtf8Input();
  struct sigaction action {};
  action.sa_handler = &LineEditor::noteResize;
  sigemptyset(&action.sa_mask);
  sigaction(SIGWINCH, &action, nullptr);

  history_ = history_init();
  HistEvent event;
  history(history_, &event, H_SETSIZE, kHistorySize);
  history(history_, &event, H_SETUNIQUE, 1);
  history(history_, &event, H_LOAD, historyFile_.c_str());

  editor_ = el_init("movira", stdin, stdout, stderr);
  el_set(editor_, EL_CLIENTDATA, this);
  el_set(editor_, EL_EDITOR, "emacs");
  el_set(editor_, EL_SIGNAL, 1);
  el_set(editor_, EL_HIST, history, history_);
  el_set(editor_, EL_PROMPT, +[](editline* editor) { return const_cast<char*>(owner(editor)->prompt_.c_str()); });
  el_set(editor_, EL_GETCFN, &LineEditor::readCharacter);
  // The person's own ~/.editrc bindings apply.
  el_source(editor_, nullptr);
}

LineEditor::~LineEditor() {
  el_end(editor_);
  history_end(history_);
  // Once nobody reads, an interrupt stops the program again wherever it lands.
  const sigset_t set = editorSignals();
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

void LineEditor::noteResize(int) {
  resized = true;
  const int saved = errno;
  wake();
  errno = saved;
}

std::optional<std::string> LineEditor::readLine() {
  const sigset_t set = editorSignals();
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  int count = 0;
  const char* line = el_gets(editor_, &count);
  if (!line || count <= 0) return std::nullopt;
  std::string text(line, static_cast<std::size_t>(count));
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (text.find_first_not_of(" \t") != std::string::npos) {
    HistEvent event;
    history(history_, &event, H_ENTER, text.c_str());
    // Saved at once: a program stopped by a signal loses nothing typed before.
    history(history_, &event, H_SAVE, historyFile_.c_str());
  }
  return text;
}

void LineEditor::show(const std::string& text) {
  // Whatever the app shows passes here: tamed, it cannot drive the terminal.
  const std::string tamed = platform::terminalLines(text);
  {
    std::lock_guard lock(mutex_);
    pending_ += tamed;
  }
  wake();
}

std::string LineEditor::takePending() {
  std::lock_guard lock(mutex_);
  return std::exchange(pending_, std::string());
}

void LineEditor::flush() {
  const std::string text = takePending();
  std::fputs(text.c_str(), stdout);
  std::fflush(stdout);
}

// Columns from the start of the prompt to the cursor, as the terminal lays them out.
std::size_t LineEditor::columnsBeforeCursor() {
  const auto width = [](const wchar_t* from, const wchar_t* to) {
    std::size_t columns = 0;
    for (; from < to; ++from) columns += static_cast<std::size_t>(std::max(0, ::wcwidth(*from)));
    return columns;
  };
  std::wstring prompt(prompt_.size(), L'\0');
  const std::size_t length = std::mbstowcs(prompt.data(), prompt_.c_str(), prompt.size());
  const LineInfoW* line = el_wline(editor_);
  return (length == static_cast<std::size_t>(-1) ? prompt_.size() : width(prompt.data(), prompt.data() + length)) +
         width(line->buffer, line->cursor);
}

// Takes the prompt and the typed text off the screen; the cursor ends where the prompt began.
void LineEditor::eraseLine() {
  winsize size{};
  const std::size_t width = ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? size.ws_col : 80;
  const std::size_t rowsUp = columnsBeforeCursor() / width;
  std::fputs("\r", stdout);
  if (rowsUp > 0) std::fprintf(stdout, "\033[%zuA", rowsUp);
  std::fputs("\033[J", stdout);
}

void LineEditor::showPending() {
  const std::string text = takePending();
  if (text.empty()) return;
  eraseLine();
  std::fputs(text.c_str(), stdout);
  // libedit draws the prompt and the line again, with the cursor where it was.
  el_set(editor_, EL_REFRESH);
}

int LineEditor::readCharacter(editline* editor, wchar_t* character) {
  LineEditor& self = *owner(editor);
  for (;;) {
    drainWakes();
    if (resized.exchange(false)) {
      el_resize(editor);
      if (self.onResize_) self.onResize_();
    }
    self.showPending();
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wakeRead, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    char byte;
    const ssize_t got = ::read(STDIN_FILENO, &byte, 1);
    if (got == 0) return 0;
    if (got < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return -1;
    }
    const std::size_t length = std::mbrtowc(character, &byte, 1, &self.decoding_);
    if (length == static_cast<std::size_t>(-2)) continue;
    if (length == static_cast<std::size_t>(-1)) {
      // Not UTF-8: the byte is dropped, the next one starts afresh.
      self.decoding_ = {};
      continue;
    }
    if (length == 0) *character = L'\0';
    return 1;
  }
}

}  // namespace movira
