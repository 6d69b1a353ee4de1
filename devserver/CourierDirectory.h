#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "devserver/Geo.h"

namespace devserver {

struct CourierRating {
  double rating = 0;
  std::string content;
};

struct Courier {
  std::string name;
  std::string tel;
  std::string company;
  Position position;
  int points = 0;
  std::vector<CourierRating> ratings;
};

// The couriers that the server has shown so far, and the couriers around any position:
// the same position and seed always give the same couriers.
class CourierDirectory {
 public:
  explicit CourierDirectory(std::uint64_t seed) : seed_(seed) {}

  // The couriers around the position, nearest first; they become known to the directory.
  std::vector<Courier> around(Position position);

  Courier* find(const std::string& tel);

 private:
  Courier generate(Position near, std::uint64_t key) const;

  std::uint64_t seed_;
  std::map<std::string, Courier> known_;
};

}  // namespace devserver
