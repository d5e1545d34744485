#pragma once
// The base of everything the scene owns, and the non-owning handle to it.
//
// A scene object and its components are owned by the scene. Everyone else holds a Ref, which
// reads as absent from the moment its target is destroyed (even while the engine still keeps
// the object until the end of the frame).

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

class Object;

// Raised when code dereferences a Ref whose target is gone. The engine catches it around
// every hook and logs it as an error; it never ends the program.
class MissingReference : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {
// Shared by an object and every handle to it; cleared when the object is destroyed.
struct Liveness {
  Object* object;
};
}  // namespace detail

class Object {
 public:
  Object() : life_(std::make_shared<detail::Liveness>(detail::Liveness{this})) {}
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // False once destroy has been asked for (the engine may keep the memory until the end of
  // the frame, but the object counts as gone for everyone holding a handle).
  bool alive() const { return life_->object != nullptr; }

 protected:
  // Lets an object that lives inside another (a transform inside its scene object) share the
  // owner's liveness.
  explicit Object(std::shared_ptr<detail::Liveness> shared) : life_(std::move(shared)) {}
  void markDestroyed() { life_->object = nullptr; }
  const std::shared_ptr<detail::Liveness>& liveness() const { return life_; }

 private:
  template <typename T>
  friend class Ref;
  std::shared_ptr<detail::Liveness> life_;
};

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT: handles are made from plain pointers everywhere
    if (target) {
      life_ = static_cast<const Object*>(target)->life_;
      ptr_ = target;
    }
  }
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  // The target, or nullptr when there is none or it has been destroyed.
  T* get() const { return life_ && life_->object ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }

  T* operator->() const { return checked(); }
  T& operator*() const { return *checked(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T* checked() const {
    T* t = get();
    if (!t) throw MissingReference("a reference to a destroyed or missing object was used");
    return t;
  }
  std::shared_ptr<detail::Liveness> life_;
  T* ptr_ = nullptr;
};

}  // namespace engine
