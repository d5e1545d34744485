/*
 * Checks how an orthographic camera maps between world and screen, which camera counts as the main
 * one, and which box collider a ray hits. The fixture builds cameras and boxes in the harness's
 * scene; tapped turns a screen point into a ray through the main camera and names the object hit,
 * so a test must call mainCamera before it. That camera looks along +z from z = -100, so of two
 * boxes the one with the smaller z is nearer.
 */
#include "case_names.h"
#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/camera.h"
#include "engine/physics/raycast.h"
#include "testing/harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using engine::BoxCollider;
using engine::Camera;
using engine::GameObject;
using engine::Ray;
using engine::Vec2;
using engine::Vec3;
using engine::physics::raycast;
using engine::physics::RaycastHit;

void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class Physics : public ::testing::Test {
 protected:
  // The game's main camera: the world maps 1:1 onto the 1080 x 1920 design screen.
  Camera& mainCamera() {
    // Each call adds another camera object; the test of which camera is the main one relies on
    // that.
    auto& go = h.scene().createObject("Main Camera");
    go.setTag("MainCamera");
    // The middle of the design screen. The orthographic size is half the view's height, so 960
    // covers y from 0 to 1920 around it.
    go.transform().setPosition({540, 960, -100});
    auto& camera = go.addComponent<Camera>();
    camera.setOrthographicSize(960);
    return camera;
  }

  BoxCollider& box(const char* name, Vec3 position, Vec3 size,
                   engine::Transform* parent = nullptr) {
    auto& go = h.scene().createObject(name, parent);
    // A world position, set after parenting, so a parent's place or scale does not shift the box.
    // The collider's size is local and does grow with the parent's scale.
    go.transform().setPosition(position);
    auto& collider = go.addComponent<BoxCollider>();
    collider.size = size;
    return collider;
  }

  // The object hit by a tap at `screen` through the main camera, or "".
  std::string tapped(Vec2 screen) {
    RaycastHit hit;
    // Camera::main() is used without a null test, so an enabled, active camera with the tag has to
    // exist.
    if (!raycast(Camera::main()->screenPointToRay(screen), hit)) return "";
    return hit.collider->gameObject().name();
  }

  engine::testing::Harness h;
};

TEST_F(Physics, TheMainCameraMapsTheWorldOneToOneOntoTheDesignScreen) {
  Camera& camera = mainCamera();
  // The z of a screen point is the distance in front of the camera: 0 - (-100) = 100, and 105 for
  // z = 5. Giving 100 back below returns to world z = 0.
  expectNear(camera.worldToScreenPoint({0, 0, 0}), {0, 0, 100});
  expectNear(camera.worldToScreenPoint({1080, 1920, 5}), {1080, 1920, 105});
  expectNear(camera.screenToWorldPoint({300, 700, 100}), {300, 700, 0});
  Ray ray = camera.screenPointToRay({300, 700});
  expectNear(ray.origin, {300, 700, -100});
  expectNear(ray.direction, {0, 0, 1});
}

struct CameraPose : enginetest::NamedCase {
  Vec3 position;
  Vec3 euler;
  float orthographicSize;
};

// Physics already derives from Test, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second Test base.
class RoundTrip : public Physics, public ::testing::WithParamInterface<CameraPose> {};

TEST_P(RoundTrip, WorldToScreenAndBackGivesThePointAgain) {
  auto& go = h.scene().createObject("Camera");
  go.transform().setPosition(GetParam().position);
  go.transform().setEulerAngles(GetParam().euler);
  auto& camera = go.addComponent<Camera>();
  camera.setOrthographicSize(GetParam().orthographicSize);
  // Some points lie outside the view, such as (-250, 3000, 40) for the first pose; the mapping
  // must not clamp them.
  for (Vec3 world : {Vec3{0, 0, 0}, Vec3{540, 960, 0}, Vec3{-250, 3000, 40}, Vec3{12.5f, -7, -3}}) {
    Vec3 screen = camera.worldToScreenPoint(world);
    expectNear(camera.screenToWorldPoint(screen), world, 0.02f);
  }
  // The other direction, with z = 0 for a point in the camera's own plane.
  for (Vec3 screen : {Vec3{0, 0, 1}, Vec3{1080, 1920, 50}, Vec3{333, 1444, 0}}) {
    expectNear(camera.worldToScreenPoint(camera.screenToWorldPoint(screen)), screen, 0.02f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Poses, RoundTrip,
    ::testing::Values(CameraPose{{"TheGamesMainCamera"}, {540, 960, -100}, {0, 0, 0}, 960},
                      CameraPose{{"SmallView"}, {0, 0, -10}, {0, 0, 0}, 5},
                      CameraPose{{"TurnedAboutZ"}, {100, -40, -30}, {0, 0, 90}, 300},
                      CameraPose{{"TurnedAboutEveryAxis"}, {5, 6, 7}, {20, 35, 10}, 42}));

TEST_F(Physics, TheMainCameraIsTheFirstEnabledActiveOneTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  // None of the first three cameras qualifies: one has no tag, one is disabled and one sits on an
  // inactive object.
  h.scene().createObject("Untagged camera").addComponent<Camera>();
  auto& disabled = mainCamera();
  disabled.setEnabled(false);
  auto& inactive = mainCamera();
  inactive.gameObject().setActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  auto& real = mainCamera();
  // A second camera that qualifies; the earlier one must stay the main camera.
  mainCamera();
  EXPECT_EQ(Camera::main(), &real);
}

TEST_F(Physics, AnOrthographicSizeMustBeAPositiveNumber) {
  Camera& camera = mainCamera();
  // NaN fails every ordered comparison, so a bare "size <= 0" check would let it through. Each of
  // the four values must be refused with one log line, leaving 960 in place.
  for (float bad : {0.0f, -5.0f, std::nanf(""), INFINITY}) camera.setOrthographicSize(bad);
  EXPECT_EQ(camera.orthographicSize(), 960);
  EXPECT_EQ(h.log().count("cannot have an orthographic size"), 4);
}

TEST_F(Physics, ARayPicksTheNearestColliderAndATieGoesToTheOneDrawnOnTop) {
  mainCamera();
  box("Back", {540, 960, 0}, {400, 400, 0});
  box("Front", {540, 960, -10}, {100, 100, 0});
  box("Beside", {200, 300, 0}, {50, 50, 0});
  EXPECT_EQ(tapped({540, 960}), "Front");
  // Front covers x from 490 to 590 and Back from 340 to 740, so 700 meets Back alone.
  EXPECT_EQ(tapped({700, 960}), "Back") << "outside the front box";
  EXPECT_EQ(tapped({210, 290}), "Beside");
  EXPECT_EQ(tapped({900, 1800}), "");

  auto& parent = h.scene().createObject("Board");
  box("Lower", {200, 300, 0}, {50, 50, 0}, &parent.transform());
  EXPECT_EQ(tapped({210, 290}), "Lower") << "later in hierarchy order at the same distance";

  RaycastHit hit;
  ASSERT_TRUE(raycast(Camera::main()->screenPointToRay({540, 960}), hit));
  // From the camera at z = -100 to Front at z = -10.
  EXPECT_FLOAT_EQ(hit.distance, 90);
  expectNear(hit.point, {540, 960, -10});
}

TEST_F(Physics, DisabledCollidersAndInactiveObjectsAreNotHit) {
  mainCamera();
  auto& back = box("Back", {540, 960, 0}, {400, 400, 0});
  auto& front = box("Front", {540, 960, -10}, {100, 100, 0});
  front.setEnabled(false);
  EXPECT_EQ(tapped({540, 960}), "Back");
  back.gameObject().setActive(false);
  EXPECT_EQ(tapped({540, 960}), "");
}

TEST_F(Physics, TheBoxFollowsTheObjectsWorldRotationAndScale) {
  mainCamera();
  auto& board = h.scene().createObject("Board");
  board.transform().setPosition({540, 960, 0});
  board.transform().setLocalScale({2, 2, 1});
  auto& card = box("Card", {540, 960, 0}, {100, 20, 1}, &board.transform());
  card.center = {10, 0, 0};
  // In the world the card is 200 x 40, centred 20 to the right of the board.
  EXPECT_EQ(tapped({560 + 95, 960}), "Card");
  // The card's right edge is at 560 + 100 = 660, so 655 hits and 665 misses. Its top edge is at
  // 960 + 20 = 980, so 985 misses as well.
  EXPECT_EQ(tapped({560 + 105, 960}), "");
  EXPECT_EQ(tapped({560, 960 + 25}), "");

  card.transform().setLocalEulerAngles({0, 0, 90});
  // Turned a quarter about z, the card stands 40 x 200 with its centre above the board's.
  EXPECT_EQ(tapped({540, 960 + 20 + 95}), "Card");
  // The turned centre is (540, 980). The card spans y from 880 to 1080, so 1075 hits, and x from
  // 520 to 560, so 570 misses.
  EXPECT_EQ(tapped({540 + 30, 960 + 20}), "");

  // A z scale of 0 leaves the object's matrix without an inverse, yet the ray must still find the
  // card.
  card.transform().setLocalScale({1, 1, 0});
  EXPECT_EQ(tapped({540, 960 + 20 + 95}), "Card") << "a flattened object is still hit";
}

TEST_F(Physics, ARayStartingInsideAColliderHitsItAtOnceAndARayWithoutDirectionHitsNothing) {
  auto& around = box("Around", {0, 0, 0}, {10, 10, 10});
  RaycastHit hit;
  // The direction has length 2: it need not be a unit vector. The origin lies inside the box, so
  // the distance is 0.
  ASSERT_TRUE(raycast({{1, 1, 1}, {0, 0, 2}}, hit));
  EXPECT_EQ(hit.collider.get(), &around);
  EXPECT_EQ(hit.distance, 0);
  // The origin is inside the box here too, so it is the missing direction that makes this a miss.
  EXPECT_FALSE(raycast({{0, 0, 0}, {0, 0, 0}}, hit));
  EXPECT_FALSE(raycast({{0, 0, 20}, {0, 0, 1}}, hit)) << "the box is behind the ray";
}

}  // namespace
