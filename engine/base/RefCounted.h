#pragma once

#include <cassert>
#include <cstddef>
#include <utility>

namespace engine {

template <class T>
class Ref;

// Base of every object whose lifetime is shared: nodes, actions, textures. The count is
// intrusive so that a raw `this` can be turned back into a counted reference (a node handing
// itself to an action, a parent adopting a child). Counts are changed only by Ref<T>; there
// is no public retain/release, so no code can unbalance them by hand. Main thread only.
class RefCounted {
public:
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

    int referenceCount() const noexcept { return refs_; }

protected:
    RefCounted() = default;
    virtual ~RefCounted() = default;

private:
    template <class T>
    friend class Ref;

    void retain() const noexcept { ++refs_; }
    void release() const noexcept {
        assert(refs_ > 0 && "released more often than retained");
        if (--refs_ == 0) delete this;
    }

    mutable int refs_ = 0;
};

// A counted reference: copying retains, destruction releases. Null is a valid value.
template <class T>
class Ref {
public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    Ref(T* p) noexcept : p_(p) { acquire(); }
    Ref(const Ref& o) noexcept : p_(o.p_) { acquire(); }
    Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    Ref(const Ref<U>& o) noexcept : p_(o.get()) {
        acquire();
    }
    template <class U>
    Ref(Ref<U>&& o) noexcept : p_(o.detach()) {}
    ~Ref() { drop(); }

    Ref& operator=(Ref o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    T* get() const noexcept { return p_; }
    T* operator->() const noexcept {
        assert(p_ && "dereferencing a null Ref");
        return p_;
    }
    T& operator*() const noexcept {
        assert(p_ && "dereferencing a null Ref");
        return *p_;
    }
    explicit operator bool() const noexcept { return p_ != nullptr; }
    void reset() noexcept { Ref().swap(*this); }
    void swap(Ref& o) noexcept { std::swap(p_, o.p_); }

    // Hands the counted pointer over without releasing it (for converting moves).
    T* detach() noexcept { return std::exchange(p_, nullptr); }

    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.p_ == b.p_; }
    friend bool operator==(const Ref& a, const T* b) noexcept { return a.p_ == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.p_ == nullptr; }

private:
    void acquire() noexcept {
        if (p_) p_->retain();
    }
    void drop() noexcept {
        if (p_) std::exchange(p_, nullptr)->release();
    }

    T* p_ = nullptr;
};

// Creates a counted object: `auto sprite = makeRef<Sprite>(texture);`
template <class T, class... Args>
Ref<T> makeRef(Args&&... args) {
    return Ref<T>(new T(std::forward<Args>(args)...));
}

template <class T, class U>
Ref<T> refCast(const Ref<U>& r) noexcept {
    return Ref<T>(dynamic_cast<T*>(r.get()));
}

}  // namespace engine
