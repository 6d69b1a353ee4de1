/*
 * Makes up the same couriers for the same seed and position and keeps each courier's first meeting
 * in the couriers and courier_ratings tables. around() derives a key from the seed and the
 * position rounded to micro-degrees, and generate() builds each courier from it. A courier whose
 * number is already stored takes the stored name, company and points, while a new one gets a
 * history and is inserted. find() and rate() work only on stored couriers. The prepared
 * statements, known_ above all, are shared by around(), find() and rate(), and each use of known_
 * resets it before it is bound again.
 */
#include "devserver/CourierDirectory.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "devserver/Random.h"

namespace devserver {
namespace {

constexpr int kCouriersAround = 5;
constexpr double kNearestMetres = 150;
constexpr double kFarthestMetres = 3000;

constexpr std::array<std::string_view, 12> kSurnames = {"张", "王", "李", "赵", "刘", "陈",
                                                        "杨", "黄", "周", "吴", "徐", "孙"};
constexpr std::array<std::string_view, 12> kGivenNames = {"伟", "芳", "强", "磊", "军", "洋",
                                                          "勇", "杰", "涛", "明", "超", "静"};
constexpr std::array<std::string_view, 7> kCompanies = {
    "顺丰速运", "申通快递", "圆通速递", "中通快递", "韵达快递", "EMS", "天天快递"};
constexpr std::array<std::string_view, 4> kTelPrefixes = {"13", "15", "17", "18"};
constexpr std::array<std::string_view, 6> kComments = {
    "服务很好，取件准时", "态度不错", "速度快，包装仔细", "很专业", "来得有点晚", "非常满意"};

// The prefix is topped up with random digits to 11 characters, so a two-character prefix gets
// nine.
std::string telephone(Random& random) {
  std::string tel(kTelPrefixes[random.below(kTelPrefixes.size())]);
  while (tel.size() < 11) tel += static_cast<char>('0' + random.below(10));
  return tel;
}

// A courier's history starts from their number, so it is the same wherever they are met.
void giveHistory(Courier& courier, std::uint64_t seed) {
  // Because random.below(n) indexes the arrays, it stays under n. Points therefore fall in
  // 50..500, with one to three ratings, each 3.0 to 5.0 in steps of 0.5.
  Random random(mix(seed, hashText(courier.tel)));
  courier.points = 50 + static_cast<int>(random.below(451));
  const auto count = 1 + random.below(3);
  for (std::size_t i = 0; i < count; ++i) {
    const double rating = 3.0 + 0.5 * static_cast<double>(random.below(5));
    courier.ratings.push_back({rating, std::string(kComments[random.below(kComments.size())])});
  }
}

// Rounding to the nearest micro-degree lets positions that differ by less than that share one
// place key.
std::int64_t microdegrees(double degrees) { return std::llround(degrees * 1e6); }

}  // namespace

CourierDirectory::CourierDirectory(std::uint64_t seed, Database& database)
    : seed_(seed),
      known_(database.prepare("SELECT name, company, points FROM couriers WHERE tel = ?")),
      insert_(database.prepare("INSERT INTO couriers (tel, name, company, points) VALUES (?, ?, ?, ?)")),
      ratings_(database.prepare("SELECT rating, content FROM courier_ratings WHERE courier_tel = ? ORDER BY id")),
      addRating_(database.prepare("INSERT INTO courier_ratings (courier_tel, rating, content) VALUES (?, ?, ?)")),
      addPoints_(database.prepare("UPDATE couriers SET points = points + ? WHERE tel = ?")) {}

std::vector<Courier> CourierDirectory::around(Position position) {
  const std::uint64_t placeKey =
      mix(mix(seed_, static_cast<std::uint64_t>(microdegrees(position.latitude))),
          static_cast<std::uint64_t>(microdegrees(position.longitude)));
  std::vector<Courier> couriers;
  for (int i = 0; i < kCouriersAround; ++i) {
    Courier courier = generate(position, mix(placeKey, static_cast<std::uint64_t>(i)));
    // Two couriers of one call with the same number are matched too: the second finds the row the
    // first inserted.
    if (known_.bind(courier.tel).step()) {
      // Met before: the courier stays who they were, whatever this place would have made.
      courier.name = known_.text(0);
      courier.company = known_.text(1);
      courier.points = static_cast<int>(known_.integer(2));
      known_.reset();
    } else {
      // The position stays the one generated here; only the name, company and points come from the
      // store.
      giveHistory(courier, seed_);
      insert_.bind(courier.tel, courier.name, courier.company, courier.points).run();
      for (const auto& rating : courier.ratings) addRating_.bind(courier.tel, rating.rating, rating.content).run();
      // Ratings are stored but not returned, so around() never carries ratings and find() is the
      // way to read them.
      courier.ratings.clear();
    }
    couriers.push_back(std::move(courier));
  }
  // Sorted by ascending distance from the asked position; couriers at equal distance keep no fixed
  // order.
  std::ranges::sort(couriers, {},
                    [&](const Courier& c) { return distanceMetres(position, c.position); });
  return couriers;
}

std::optional<Courier> CourierDirectory::find(const std::string& tel) {
  if (!known_.bind(tel).step()) return std::nullopt;
  // The position is left default, as the store keeps none.
  Courier courier{known_.text(0), tel, known_.text(1), {}, static_cast<int>(known_.integer(2)), {}};
  known_.reset();
  ratings_.bind(tel);
  while (ratings_.step()) courier.ratings.push_back({ratings_.real(0), ratings_.text(1)});
  return courier;
}

void CourierDirectory::rate(const std::string& tel, const CourierRating& rating, int points) {
  const bool known = known_.bind(tel).step();
  known_.reset();
  // An unknown number is dropped without any error, so neither table gets a row for it.
  if (!known) return;
  addRating_.bind(tel, rating.rating, rating.content).run();
  addPoints_.bind(points, tel).run();
}

Courier CourierDirectory::generate(Position near, std::uint64_t key) const {
  Random random(key);
  Courier courier;
  // The order of the draws from random is part of the output: moving one changes every later
  // value, including the number that ties a courier to their stored history.
  courier.name = std::string(kSurnames[random.below(kSurnames.size())]) +
                 std::string(kGivenNames[random.below(kGivenNames.size())]);
  courier.tel = telephone(random);
  courier.company = std::string(kCompanies[random.below(kCompanies.size())]);
  // The distance lies between 150 and 3000 metres, at a bearing anywhere around the full circle.
  const double distance = kNearestMetres + random.unit() * (kFarthestMetres - kNearestMetres);
  const double bearing = random.unit() * 2 * std::numbers::pi;
  courier.position = moved(near, distance * std::cos(bearing), distance * std::sin(bearing));
  return courier;
}

}  // namespace devserver
