/*
 * Checks the view tree: moving a view between superviews and the hook it hears, subview order,
 * depth-first lookup by tag or identifier, visibility and touch handling inherited from ancestors,
 * autoresizing on a frame change and setting the center. A recording subclass notes, for each
 * willMoveToSuperview call, the target superview and the current one, which shows the hook runs
 * before the move takes effect. The last test, outside the namespace, shows that a view added to
 * the new superview from within that hook ends up below the view being added.
 */
#include "platform/ui/View.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

// Records the superview it is told it moves to, and where it is at that moment.
class MoveRecordingView : public View {
 public:
  void willMoveToSuperview(const std::shared_ptr<View>& newSuperview) override {
    // superview() still gives the old parent here, since the hook runs before the move.
    moves.push_back({newSuperview, superview()});
  }
  struct Move {
    std::shared_ptr<View> to;
    std::shared_ptr<View> from;
  };
  std::vector<Move> moves;
};

TEST(ViewTest, WillMoveToSuperviewHearsTheNewSuperviewBeforeTheMoveAndNoneOnRemoval) {
  auto first = std::make_shared<View>();
  auto second = std::make_shared<View>();
  auto child = std::make_shared<MoveRecordingView>();

  first->addSubview(child);
  second->addSubview(child);
  child->removeFromSuperview();

  // Three calls: adding from none, moving between parents, and removal, whose target is null.
  ASSERT_EQ(child->moves.size(), 3u);
  EXPECT_EQ(child->moves[0].to, first);
  EXPECT_EQ(child->moves[0].from, nullptr);
  EXPECT_EQ(child->moves[1].to, second);
  EXPECT_EQ(child->moves[1].from, first);
  EXPECT_EQ(child->moves[2].to, nullptr);
  EXPECT_EQ(child->moves[2].from, second);
  EXPECT_TRUE(first->subviews().empty());
  EXPECT_TRUE(second->subviews().empty());
  EXPECT_EQ(child->superview(), nullptr);
}

TEST(ViewTest, SubviewOrderFollowsInsertionAndBringToFront) {
  auto parent = std::make_shared<View>();
  auto a = std::make_shared<View>();
  auto b = std::make_shared<View>();
  auto c = std::make_shared<View>();
  parent->addSubview(a);
  parent->addSubview(b);
  // Index 0 is the back of the order, so c goes below a and b.
  parent->insertSubviewAtIndex(c, 0);
  EXPECT_EQ(parent->subviews(), (std::vector<std::shared_ptr<View>>{c, a, b}));

  parent->bringSubviewToFront(c);
  EXPECT_EQ(parent->subviews(), (std::vector<std::shared_ptr<View>>{a, b, c}));

  parent->addSubview(a);  // re-adding moves it to the top without leaving a copy behind
  EXPECT_EQ(parent->subviews(), (std::vector<std::shared_ptr<View>>{b, c, a}));
}

TEST(ViewTest, LookupByTagAndIdentifierIsDepthFirstAndIncludesItself) {
  auto root = std::make_shared<View>();
  auto branch = std::make_shared<View>();
  auto deep = std::make_shared<View>();
  auto later = std::make_shared<View>();
  root->tag = 1;
  branch->identifier = "branch";
  deep->tag = 7;
  deep->identifier = "okButton";
  later->tag = 7;
  later->identifier = "okButton";
  root->addSubview(branch);
  branch->addSubview(deep);
  root->addSubview(later);

  EXPECT_EQ(root->viewWithTag(1), root);
  // Depth-first: deep, under branch, is found before later, although both carry tag 7 and later is
  // a direct child of root.
  EXPECT_EQ(root->viewWithTag(7), deep);
  EXPECT_EQ(root->findByIdentifier("okButton"), deep);
  EXPECT_EQ(root->findByIdentifier("missing"), nullptr);
  // The search covers the view and its descendants, never its ancestors.
  EXPECT_EQ(later->viewWithTag(1), nullptr);
}

TEST(ViewTest, VisibilityAndTouchesFollowTheWholeChain) {
  struct Case {
    std::string what;
    bool parentHidden;
    double parentAlpha;
    bool parentInteraction;
    double childAlpha;
    bool visible;
    bool touches;
  };
  // A child at 0.009 alpha still counts as visible but takes no touches, while 0.01 takes them. A
  // hidden or fully transparent parent hides the child, and a parent with touches off only blocks
  // touches.
  const std::vector<Case> cases = {
      {"all on", false, 1, true, 1, true, true},
      {"hidden parent", true, 1, true, 1, false, false},
      {"transparent parent", false, 0, true, 1, false, false},
      {"parent with touches off", false, 1, false, 1, true, false},
      {"nearly transparent child", false, 1, true, 0.009, true, false},
      {"faint child, at the least alpha that takes touches", false, 1, true, 0.01, true, true},
  };
  for (const auto& c : cases) {
    auto parent = std::make_shared<View>();
    auto child = std::make_shared<View>();
    parent->addSubview(child);
    parent->hidden = c.parentHidden;
    parent->alpha = c.parentAlpha;
    parent->userInteractionEnabled = c.parentInteraction;
    child->alpha = c.childAlpha;
    EXPECT_EQ(child->isEffectivelyVisible(), c.visible) << c.what;
    EXPECT_EQ(child->receivesTouches(), c.touches) << c.what;
  }
}

TEST(ViewTest, SetFrameResizesSubviewsByTheirMasks) {
  auto parent = std::make_shared<View>(Rect{0, 0, 320, 480});
  auto filling = std::make_shared<View>(Rect{0, 0, 320, 480});
  filling->autoresizingMask = AutoresizingFlexibleWidth | AutoresizingFlexibleHeight;
  auto pinnedBottom = std::make_shared<View>(Rect{10, 440, 100, 40});
  pinnedBottom->autoresizingMask = AutoresizingFlexibleTopMargin;
  auto fixed = std::make_shared<View>(Rect{5, 5, 50, 50});
  parent->addSubview(filling);
  parent->addSubview(pinnedBottom);
  parent->addSubview(fixed);

  parent->setFrame({0, 0, 320, 568});

  EXPECT_EQ(filling->frame, (Rect{0, 0, 320, 568}));
  // The parent grows 88 points taller; the flexible top margin takes all of it, moving y from 440
  // to 528 with the size kept, while the unmasked view stays put.
  EXPECT_EQ(pinnedBottom->frame, (Rect{10, 528, 100, 40}));
  EXPECT_EQ(fixed->frame, (Rect{5, 5, 50, 50}));
}

TEST(ViewTest, CenterMovesTheFrameKeepingItsSize) {
  View view(Rect{0, 0, 100, 50});
  view.setCenter({160, 284});
  // The 100x50 frame is placed around (160,284): x = 160 - 50 = 110 and y = 284 - 25 = 259, while
  // bounds keep origin 0.
  EXPECT_EQ(view.frame, (Rect{110, 259, 100, 50}));
  EXPECT_EQ(view.bounds(), (Rect{0, 0, 100, 50}));
}

}  // namespace
}  // namespace platform

namespace {

// Adds a companion view to the new superview while being added, as a dialog adds its dimming view.
class ViewWithCompanion : public platform::View {
 public:
  std::shared_ptr<platform::View> companion = std::make_shared<platform::View>();
  void willMoveToSuperview(const std::shared_ptr<platform::View>& newSuperview) override {
    // This runs before the dialog itself is inserted, so the companion goes in first and ends up
    // at index 0.
    if (newSuperview) newSuperview->addSubview(companion);
  }
};

}  // namespace

TEST(View, AViewAddedDuringWillMoveLiesBelowTheViewBeingAdded) {
  auto root = std::make_shared<platform::View>();
  auto dialog = std::make_shared<ViewWithCompanion>();
  root->addSubview(dialog);
  ASSERT_EQ(root->subviews().size(), 2u);
  EXPECT_EQ(root->subviews()[0], dialog->companion);
  EXPECT_EQ(root->subviews()[1], dialog);
}
