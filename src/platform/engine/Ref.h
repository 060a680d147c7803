#pragma once
#include <memory>

// A weak handle. It reads as absent once its target is destroyed or marked for destruction,
// never as a dangling pointer.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(T* target, std::weak_ptr<const void> token) : target_(target), token_(std::move(token)) {}

    T* Get() const {
        if (target_ == nullptr || token_.expired()) return nullptr;
        return AliveCheck(target_) ? target_ : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    void Reset() { *this = Ref(); }

  private:
    T* target_ = nullptr;
    std::weak_ptr<const void> token_;

    static bool AliveCheck(const T* t) { return t->IsAlive(); }
};
