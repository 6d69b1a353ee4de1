#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace devserver {

struct Position {
  double latitude = 0;
  double longitude = 0;
};

// Reads the app's position text ";;LAT;LON"; anything else, or a position off the globe, is
// nothing.
std::optional<Position> parsePlace(std::string_view text);

double distanceMetres(Position a, Position b);

// The position reached by walking the given metres north and east (negative: south, west).
Position moved(Position from, double northMetres, double eastMetres);

// Degrees with six decimals, as the app writes them.
std::string degreesText(double degrees);

}  // namespace devserver
