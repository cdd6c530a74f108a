// Weak handles to scene objects and components.
#pragma once

#include <cstddef>
#include <cstdint>

namespace starhop::platform {

class GameObject;
class Scene;

// A weak handle: slot index plus generation. It reads as empty once the object is destroyed or the
// scene is replaced, so a behaviour can keep one across frames and never touch a dead object.
class ObjRef {
  public:
    ObjRef() = default;
    ObjRef(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    ObjRef(Scene* scene, uint32_t index, uint32_t generation)
        : scene_(scene), index_(index), gen_(generation) {}

    GameObject* get() const;
    GameObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool empty() const { return get() == nullptr; }
    // Two handles are equal when they name the same slot and generation (both empty compare equal).
    bool operator==(const ObjRef& o) const;
    uint32_t index() const { return index_; }
    uint32_t generation() const { return gen_; }

  private:
    Scene* scene_ = nullptr;
    uint32_t index_ = 0;
    uint32_t gen_ = 0;
};

// A weak handle to the n-th component of type T on an object (channels of the sound manager,
// the hero's joystick ...). Checked at each use, so it too reads as empty after a destroy; the
// component found is kept until the object's component list changes, so a use costs no search.
template <class T>
class CompRef {
  public:
    CompRef() = default;
    CompRef(ObjRef object, int index = 0) : object_(object), index_(index) {}  // NOLINT
    T* get() const;
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjRef object() const { return object_; }
    int index() const { return index_; }

  private:
    ObjRef object_;
    int index_ = 0;
    mutable void* cached_ = nullptr;       // the T found at cached_version_
    mutable uint32_t cached_version_ = 0;  // 0: not looked up yet (object versions start at 1)
};

}  // namespace starhop::platform
