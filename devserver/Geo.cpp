/*
 * Geometry on a spherical Earth of radius 6371 km. It parses the app's position text, measures
 * great-circle distance with the haversine formula, offsets a position by metres north and east,
 * and formats degrees.
 */
#include "devserver/Geo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "devserver/Numbers.h"

namespace devserver {
namespace {

constexpr double kEarthRadiusMetres = 6371000.0;

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

std::optional<Position> parsePlace(std::string_view text) {
  constexpr std::string_view kPrefix = ";;";
  // For example, ";;31.2;121.5" gives latitude 31.2 and longitude 121.5.
  if (!text.starts_with(kPrefix)) return std::nullopt;
  text.remove_prefix(kPrefix.size());
  const auto split = text.find(';');
  if (split == std::string_view::npos) return std::nullopt;
  const auto latitude = parseNumber(text.substr(0, split));
  const auto longitude = parseNumber(text.substr(split + 1));
  // parseNumber needs the whole text, so ";;31.2;121.5;x" fails on its longitude.
  if (!latitude || !longitude || std::abs(*latitude) > 90 || std::abs(*longitude) > 180) {
    return std::nullopt;
  }
  return Position{*latitude, *longitude};
}

double distanceMetres(Position a, Position b) {
  const double dLat = radians(b.latitude - a.latitude);
  const double dLon = radians(b.longitude - a.longitude);
  const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::cos(radians(a.latitude)) * std::cos(radians(b.latitude)) *
                       std::sin(dLon / 2) * std::sin(dLon / 2);
  // Rounding can push sqrt(h) just above 1 for nearly opposite points, where asin would give NaN.
  return 2 * kEarthRadiusMetres * std::asin(std::min(1.0, std::sqrt(h)));
}

Position moved(Position from, double northMetres, double eastMetres) {
  // About 111195 metres per degree of latitude.
  const double metresPerDegree = kEarthRadiusMetres * std::numbers::pi / 180.0;
  // Near the poles a metre east spans many degrees; the floor keeps the step finite.
  const double parallelScale = std::max(std::cos(radians(from.latitude)), 0.01);
  // Clamped at the poles rather than carried over them.
  double latitude = std::clamp(from.latitude + northMetres / metresPerDegree, -90.0, 90.0);
  double longitude = from.longitude + eastMetres / (metresPerDegree * parallelScale);
  // For example, 179.5 plus one degree east becomes -179.5.
  if (longitude > 180) longitude -= 360;
  if (longitude < -180) longitude += 360;
  return {latitude, longitude};
}

std::string degreesText(double degrees) {
  char text[32];
  // "%f" prints six decimals, so 31.2 becomes "31.200000".
  std::snprintf(text, sizeof text, "%f", degrees);
  return text;
}

}  // namespace devserver
