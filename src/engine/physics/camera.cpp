/*
 * Maps points between world space and design-screen pixels for an orthographic view, and finds the
 * scene's main camera. Both mappings pass through the camera's own space and share halfExtent;
 * screenToWorldPoint undoes the steps of worldToScreenPoint in reverse order, and screenPointToRay
 * builds on it. The screen size is read on each call, so a change takes effect at once.
 */
#include "engine/physics/camera.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/scene.h"
#include "engine/type_builder.h"

#include <cmath>

namespace engine {

ENGINE_DESCRIBE(Camera) {
  t.property<float>("orthographicSize", &Camera::orthographicSize, &Camera::setOrthographicSize);
}

namespace {

// The conjugate, which equals the inverse only for a unit quaternion.
Quat inverse(Quat q) {
  return {-q.x, -q.y, -q.z, q.w};
}

}  // namespace

Camera* Camera::main() {
  const Scene& scene = Engine::current().scene();
  Camera* first = nullptr;
  scene.forEachLiveCamera([&](Camera& c) {
    // comesBefore settles the choice, so the order of the visit does not matter.
    if (c.gameObject().compareTag("MainCamera") && (!first || scene.comesBefore(c, *first))) {
      first = &c;
    }
  });
  return first;
}

void Camera::setOrthographicSize(float size) {
  // Written as a negation so that NaN is refused too; zero would make worldToScreenPoint divide by
  // zero.
  if (!(size > 0) || !std::isfinite(size)) {
    log::warningf("the camera on \"{}\" cannot have an orthographic size of {}; it keeps {}",
                  name(), size, orthographicSize_);
    return;
  }
  orthographicSize_ = size;
}

Vec2 Camera::halfExtent() const {
  auto screen = platform::screenSize();
  // On a 1080 x 1920 screen the aspect is 0.5625, so size 960 gives a half width of 540.
  float aspect = float(screen.width) / float(screen.height);
  return {orthographicSize_ * aspect, orthographicSize_};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
  const Transform& t = transform();
  Vec3 view = inverse(t.rotation()) * (world - t.position());
  auto screen = platform::screenSize();
  Vec2 half = halfExtent();
  return {(view.x / half.x + 1) * 0.5f * float(screen.width),
          (view.y / half.y + 1) * 0.5f * float(screen.height), view.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
  auto size = platform::screenSize();
  Vec2 half = halfExtent();
  Vec3 view{(screen.x / float(size.width) * 2 - 1) * half.x,
            (screen.y / float(size.height) * 2 - 1) * half.y, screen.z};
  const Transform& t = transform();
  return t.position() + t.rotation() * view;
}

Ray Camera::screenPointToRay(Vec2 screen) const {
  // Depth 0 puts the origin on the camera's plane.
  return {screenToWorldPoint({screen.x, screen.y, 0}), transform().rotation() * Vec3{0, 0, 1}};
}

}  // namespace engine
