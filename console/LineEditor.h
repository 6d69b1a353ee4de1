#pragma once

#include <cwchar>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

struct editline;
struct history;

namespace movira {

// The person's line on a terminal, edited with libedit (arrows, history kept in a file), on
// standard input and output. One thread reads lines; any thread may show text, which goes
// above the line being typed and leaves that line and its cursor as they were.
class LineEditor {
 public:
  // Call before any other thread starts: the signals that libedit answers (resize, stop,
  // interrupt) then reach only the reading thread, never one that runs the app. The thread
  // that destroys the editor takes them again.
  static void keepSignalsForReader();

  // onResize runs on the reading thread whenever the terminal's size has changed.
  LineEditor(std::string prompt, std::filesystem::path historyFile, std::function<void()> onResize);
  ~LineEditor();
  LineEditor(const LineEditor&) = delete;
  LineEditor& operator=(const LineEditor&) = delete;

  // The next line the person finished, added to the history; nothing at the end of input.
  std::optional<std::string> readLine();

  // Any thread. Shown at once while a line is being typed, else before the next prompt.
  void show(const std::string& text);
  // Writes out what is still to be shown, once nobody reads any more.
  void flush();

 private:
  static int readCharacter(editline* editor, wchar_t* character);
  static void noteResize(int signal);
  std::string takePending();
  void showPending();
  void eraseLine();
  std::size_t columnsBeforeCursor();

  std::string prompt_;
  std::filesystem::path historyFile_;
  std::function<void()> onResize_;
  editline* editor_ = nullptr;
  struct history* history_ = nullptr;
  std::mbstate_t decoding_{};
  std::mutex mutex_;
  std::string pending_;
};

}  // namespace movira
