// Reference counting shared by every scene object. Whoever creates an object
// holds one reference; frames, meshes and viewports take their own on what they
// keep, so an object lives as long as someone still refers to it.
#pragma once
#include <utility>

namespace rm {

class Object {
 public:
  virtual ~Object() = default;
  void AddRef() { ++references_; }
  void Release() {  // drops one reference; the last one deletes the object
    if (--references_ == 0) delete this;
  }

 protected:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

 private:
  int references_ = 1;
};

// A counted reference held by a container: takes one on assignment, drops it on reset.
template <class T>
class Ref {
 public:
  Ref() = default;
  explicit Ref(T* object) : object_(object) {
    if (object_) object_->AddRef();
  }
  Ref(const Ref& other) : Ref(other.object_) {}
  Ref& operator=(const Ref& other) {
    Ref copy(other);
    std::swap(object_, copy.object_);
    return *this;
  }
  ~Ref() {
    if (object_) object_->Release();
  }
  T* get() const { return object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  T* object_ = nullptr;
};

}  // namespace rm
