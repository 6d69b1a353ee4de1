#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "devserver/HttpExchange.h"

namespace devserver {

// The data file's name that keeps nothing: every start begins empty.
inline constexpr const char* kInMemoryData = ":memory:";

struct Options {
  // A send is accepted by the poll that brings its count of polls to this number (0 and 1
  // both mean the first poll).
  int acceptAfterPolls = 2;
  // The newest version that the version check announces.
  std::string version = "2.0.5";
  // Couriers and their histories derive from this, so equal seeds give equal worlds.
  std::uint64_t seed = 1;
  // The received requests kept for inspection hold at most this many bytes of text.
  std::size_t requestLogBytes = 16 << 20;
  // The SQLite file that keeps the back end's data; ":memory:" keeps nothing.
  std::string dataFile = kInMemoryData;
  // What each client may hold of the server.
  HttpLimits limits{};
};

}  // namespace devserver
