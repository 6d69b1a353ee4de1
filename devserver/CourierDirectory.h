#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "devserver/Database.h"
#include "devserver/Geo.h"
#include "devserver/Statement.h"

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

// The couriers around any position (the same position and seed always give the same
// couriers) and the histories of those met so far, kept in the back end's data. Not locked:
// its owner serialises access and holds the transaction around each change.
class CourierDirectory {
 public:
  CourierDirectory(std::uint64_t seed, Database& database);

  // The couriers around the position, nearest first; they become known to the directory.
  std::vector<Courier> around(Position position);

  // A known courier with their points and ratings.
  std::optional<Courier> find(const std::string& tel);
  // Adds a rating to a known courier's history and the points to their balance; an unknown
  // courier keeps nothing.
  void rate(const std::string& tel, const CourierRating& rating, int points);

 private:
  Courier generate(Position near, std::uint64_t key) const;

  std::uint64_t seed_;
  Statement known_;
  Statement insert_;
  Statement ratings_;
  Statement addRating_;
  Statement addPoints_;
};

}  // namespace devserver
