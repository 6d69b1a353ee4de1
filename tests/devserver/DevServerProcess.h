#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/TestFolders.h"

namespace devserver {

using testsupport::freshFolder;

// movira-devserver of the build, started as its own process on a free loopback port.
class DevServerProcess {
 public:
  // inChild runs in the new process before the program starts (a limit to set); it must only
  // make system calls.
  explicit DevServerProcess(const std::vector<std::string>& arguments, const std::function<void()>& inChild = {});
  ~DevServerProcess();
  DevServerProcess(const DevServerProcess&) = delete;
  DevServerProcess& operator=(const DevServerProcess&) = delete;

  // The port it listens on; 0 when it stopped before listening.
  int port() const { return port_; }
  // Sends the signal and answers the exit status once it has ended (-1 for a killed process).
  int end(int signal);
  // What it wrote to standard error so far.
  std::string errors() const;
  // A memory figure of the running process in KiB, as "VmHWM" (its peak) or "VmRSS"; 0 when unknown.
  long memoryKiB(const std::string& figure) const;

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  std::filesystem::path errorFile_;
};

}  // namespace devserver
