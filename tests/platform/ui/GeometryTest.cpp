/*
 * Fixes the conventions of the geometry types: the direction of rotation with y pointing down, the
 * order of concat, colour channels given out of 255, and rectangles that contain their origin but
 * not their far edges.
 */
#include "platform/ui/Geometry.h"

#include <gtest/gtest.h>

#include <numbers>

namespace platform {
namespace {

TEST(GeometryTest, PositiveRotationTurnsClockwiseOnTheScreen) {
  // The y axis points down, so a quarter turn takes "right" to "down".
  const Point turned = AffineTransform::makeRotation(std::numbers::pi / 2).apply({1, 0});
  EXPECT_NEAR(turned.x, 0, 1e-12);
  EXPECT_NEAR(turned.y, 1, 1e-12);
}

TEST(GeometryTest, ConcatAppliesThisTransformFirst) {
  const auto scaleThenMove = AffineTransform::makeScale(2, 3).concat(AffineTransform::makeTranslation(10, 20));
  // Scale first: (1,1) becomes (2,3), then moves by (10,20) to (12,23).
  EXPECT_EQ(scaleThenMove.apply({1, 1}), (Point{12, 23}));
  const auto moveThenScale = AffineTransform::makeTranslation(10, 20).concat(AffineTransform::makeScale(2, 3));
  // Move first: (1,1) becomes (11,21), then scales by (2,3) to (22,63).
  EXPECT_EQ(moveThenScale.apply({1, 1}), (Point{22, 63}));
}

TEST(GeometryTest, RotationBackAndForthIsIdentity) {
  const auto there = AffineTransform::makeRotation(-0.15915494);
  const auto back = there.concat(AffineTransform::makeRotation(0.15915494));
  EXPECT_NEAR(back.a, 1, 1e-12);
  EXPECT_NEAR(back.b, 0, 1e-12);
  EXPECT_FALSE(there.isIdentity());
}

TEST(GeometryTest, ColorFromRgbScalesTo255) {
  EXPECT_EQ(Color::fromRGB(255, 0, 255), (Color{1, 0, 1, 1}));
  // The fourth argument is alpha and is taken as it is, not divided by 255.
  EXPECT_EQ(Color::fromRGB(0, 0, 0, 0.6), (Color{0, 0, 0, 0.6}));
}

TEST(GeometryTest, RectContainsItsOriginButNotItsFarEdges) {
  const Rect r{10, 20, 30, 40};
  EXPECT_TRUE(r.contains({10, 20}));
  // x 40 is 10 + 30, the right edge, so the point lies outside; likewise y 60 is 20 + 40, the
  // bottom edge.
  EXPECT_FALSE(r.contains({40, 30}));
  EXPECT_FALSE(r.contains({20, 60}));
  // The centre is (10 + 30/2, 20 + 40/2).
  EXPECT_EQ(r.center(), (Point{25, 40}));
}

}  // namespace
}  // namespace platform
