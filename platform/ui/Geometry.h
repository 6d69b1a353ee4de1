/*
 * Plain value types for the interface's geometry, colours and fonts; each compares member by
 * member, with no tolerance for rounding.
 */
#pragma once

#include <string>

namespace platform {

struct Point {
  double x = 0;
  double y = 0;
  bool operator==(const Point&) const = default;
};

struct Size {
  double width = 0;
  double height = 0;
  bool operator==(const Size&) const = default;
};

struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  Point origin() const { return {x, y}; }
  Size size() const { return {width, height}; }
  double maxX() const { return x + width; }
  double maxY() const { return y + height; }
  // A rect at 10, 20 of size 100 by 40 has its centre at (60, 40).
  Point center() const { return {x + width / 2, y + height / 2}; }
  // The far edges are excluded: a rect at 0, 0 of size 10 by 10 contains (0, 0) and (9.9, 5) but
  // not (10, 5), so two touching rects never both contain a point.
  bool contains(Point p) const { return p.x >= x && p.x < maxX() && p.y >= y && p.y < maxY(); }
  bool operator==(const Rect&) const = default;
};

struct EdgeInsets {
  double top = 0;
  double left = 0;
  double bottom = 0;
  double right = 0;
  bool operator==(const EdgeInsets&) const = default;
};

// A 2-D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
  double a = 1;
  double b = 0;
  double c = 0;
  double d = 1;
  double tx = 0;
  double ty = 0;

  static AffineTransform identity() { return {}; }
  static AffineTransform makeScale(double sx, double sy);
  // A positive angle turns clockwise on the screen, whose y axis points down.
  static AffineTransform makeRotation(double radians);
  static AffineTransform makeTranslation(double tx, double ty);
  // This transform first, then the other.
  AffineTransform concat(const AffineTransform& then) const;
  Point apply(Point p) const;
  // The comparison is exact, so a rotation by a full turn is not the identity, its sine being a
  // tiny non-zero value.
  bool isIdentity() const { return *this == identity(); }
  bool operator==(const AffineTransform&) const = default;
};

// Components from 0 to 1.
struct Color {
  double r = 0;
  double g = 0;
  double b = 0;
  double a = 1;

  // Clear has zero alpha; the other named colours are opaque.
  static Color clear() { return {0, 0, 0, 0}; }
  static Color white() { return {1, 1, 1, 1}; }
  static Color black() { return {0, 0, 0, 1}; }
  static Color red() { return {1, 0, 0, 1}; }
  static Color gray() { return {0.5, 0.5, 0.5, 1}; }
  static Color fromRGB(int red, int green, int blue, double alpha = 1) {
    // Integer channels 0 to 255 scale to 0 to 1: green 122 becomes about 0.478.
    return {red / 255.0, green / 255.0, blue / 255.0, alpha};
  }
  bool operator==(const Color&) const = default;
};

struct Font {
  std::string family = "System";
  double size = 17;
  bool bold = false;

  static Font systemFont(double size) { return {"System", size, false}; }
  static Font boldSystemFont(double size) { return {"System", size, true}; }
  bool operator==(const Font&) const = default;
};

enum class TextAlignment { Left, Center, Right };

}  // namespace platform
