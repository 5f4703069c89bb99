#pragma once

#include <cassert>
#include <cstddef>
#include <utility>

namespace engine {

// Intrusive reference count shared by every engine object that is handed around
// (nodes, actions, textures). A new object starts at zero; whoever keeps it holds a
// RefPtr. The object deletes itself when the last RefPtr lets go.
class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() const { ++refCount_; }
    void release() const
    {
        assert(refCount_ > 0);
        if (--refCount_ == 0) delete this;
    }
    int referenceCount() const { return refCount_; }

private:
    mutable int refCount_ = 0;
};

// Owning pointer to a Ref. Copying retains, destruction releases. Converts from a raw
// pointer, so `RefPtr<Node> keep(this);` keeps a node alive across a call that may
// remove it from its parent.
template <class T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p)
    {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : p_(o.p_)
    {
        if (p_) p_->retain();
    }
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    template <class U> RefPtr(const RefPtr<U>& o) : p_(o.get())
    {
        if (p_) p_->retain();
    }
    ~RefPtr()
    {
        if (p_) p_->release();
    }

    RefPtr& operator=(RefPtr o) noexcept
    {
        std::swap(p_, o.p_);
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; }

    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

private:
    T* p_ = nullptr;
};

template <class T, class... Args> RefPtr<T> makeRef(Args&&... args)
{
    return RefPtr<T>(new T(std::forward<Args>(args)...));
}

template <class T, class U> RefPtr<T> refCast(const RefPtr<U>& p)
{
    return RefPtr<T>(dynamic_cast<T*>(p.get()));
}

} // namespace engine
