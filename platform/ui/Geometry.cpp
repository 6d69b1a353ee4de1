/*
 * Builds the basic affine transforms and combines and applies them by the formulas in the
 * transform's declaration.
 */
#include "platform/ui/Geometry.h"

#include <cmath>

namespace platform {

AffineTransform AffineTransform::makeScale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }

AffineTransform AffineTransform::makeRotation(double radians) {
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  return {c, s, -s, c, 0, 0};
}

AffineTransform AffineTransform::makeTranslation(double tx, double ty) { return {1, 0, 0, 1, tx, ty}; }

// Translation (10, 0) concatenated with scale (2, 2) gives a 2 and tx 20, so (1, 0) maps to (22,
// 0).
AffineTransform AffineTransform::concat(const AffineTransform& t) const {
  return {a * t.a + b * t.c,        a * t.b + b * t.d,        c * t.a + d * t.c,
          c * t.b + d * t.d,        tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty};
}

Point AffineTransform::apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

}  // namespace platform
