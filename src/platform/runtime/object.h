#pragma once
// Reference objects: the base of everything that scripts, templates and the scene can hold.
//
// All game code runs on the main thread, so counts are plain integers. `Ref<T>` owns a
// share of an object; `Handle<T>` does not, and reads as null once the object has been
// destroyed or freed. Dereferencing a null `Ref` or `Handle` throws `NullReferenceError`;
// it is never undefined behaviour.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace mavo {

class TypeInfo;
class Object;

/// Thrown when a null or destroyed object is used.
class NullReferenceError : public std::runtime_error {
public:
    explicit NullReferenceError(const std::string& what) : std::runtime_error(what) {}
};

/// Thrown when an argument, index or key is out of range or of the wrong kind.
class ArgumentError : public std::runtime_error {
public:
    explicit ArgumentError(const std::string& what) : std::runtime_error(what) {}
};

namespace detail {
/// The shared cell that handles read: it outlives its object and forgets it when freed.
struct WeakCell {
    int refs = 0;
    Object* target = nullptr;
};
}  // namespace detail

/// The base of every reference object.
class Object {
public:
    Object() noexcept;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    void AddRef() const noexcept { ++refs_; }
    void Release() const noexcept {
        if (--refs_ == 0) Free();
    }
    int RefCount() const noexcept { return refs_; }

    /// True once `MarkDestroyed` ran: the object stays in memory while referenced,
    /// but handles read as null and scripts see it as `IsNull`.
    bool IsDestroyed() const noexcept { return destroyed_; }

    /// The registered type of this object, or of its nearest registered base.
    const TypeInfo& GetType() const;

    /// True for objects that belong to the scene (scene objects and components): what
    /// holds them from outside the tree holds them weakly.
    virtual bool IsSceneBound() const { return false; }

    /// A readable name for messages: the type's name, and the object's own name if it has one.
    virtual std::string Describe() const;

    detail::WeakCell* WeakCellFor() const;

    /// How many reference objects exist right now, destroyed ones still in memory included;
    /// a long run that comes back to the same state comes back to the same count.
    static int64_t LiveCount() noexcept;

protected:
    /// Marks the object destroyed. Subclasses call this from their own destroy logic.
    void MarkDestroyed() noexcept { destroyed_ = true; }

private:
    void Free() const noexcept;

    mutable int refs_ = 0;
    mutable detail::WeakCell* cell_ = nullptr;
    mutable const TypeInfo* type_ = nullptr;
    bool destroyed_ = false;
};

[[noreturn]] void ThrowNullReference(const char* what);

/// An owning, counted pointer to a reference object.
template <class T>
class Ref {
public:
    using element_type = T;
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    explicit Ref(T* object) noexcept : ptr_(object) { Retain(); }
    Ref(const Ref& other) noexcept : ptr_(other.ptr_) { Retain(); }
    Ref(Ref&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) noexcept : ptr_(other.Get()) { Retain(); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(Ref<U>&& other) noexcept : ptr_(other.Detach()) {}
    ~Ref() { Drop(); }

    Ref& operator=(Ref other) noexcept {
        std::swap(ptr_, other.ptr_);
        return *this;
    }

    T* Get() const noexcept { return ptr_; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const noexcept { return ptr_ != nullptr; }
    /// Gives up ownership without releasing; the caller takes over the count.
    T* Detach() noexcept { return std::exchange(ptr_, nullptr); }
    void Reset() noexcept { Ref().swap(*this); }
    void swap(Ref& other) noexcept { std::swap(ptr_, other.ptr_); }

    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.ptr_ == b.ptr_; }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.ptr_ == nullptr; }

private:
    T& Checked() const {
        if (!ptr_) ThrowNullReference("null reference");
        return *ptr_;
    }
    void Retain() noexcept {
        if (ptr_) ptr_->AddRef();
    }
    void Drop() noexcept {
        if (ptr_) std::exchange(ptr_, nullptr)->Release();
    }

    T* ptr_ = nullptr;
};

/// Creates a reference object. The only place objects are allocated.
template <class T, class... Args>
Ref<T> Make(Args&&... args) {
    return Ref<T>(new T(std::forward<Args>(args)...));
}

/// A non-owning pointer that reads as null once its object is destroyed or freed.
template <class T>
class Handle {
public:
    using element_type = T;
    Handle() noexcept = default;
    Handle(std::nullptr_t) noexcept {}
    Handle(const T* object) : cell_(object ? object->WeakCellFor() : nullptr) { Retain(); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Ref<U>& object) : Handle(static_cast<const T*>(object.Get())) {}
    Handle(const Handle& other) noexcept : cell_(other.cell_) { Retain(); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(static_cast<const T*>(other.Get())) {}
    Handle(Handle&& other) noexcept : cell_(std::exchange(other.cell_, nullptr)) {}
    ~Handle() { Drop(); }

    Handle& operator=(Handle other) noexcept {
        std::swap(cell_, other.cell_);
        return *this;
    }

    /// The object, or null when there is none, it was destroyed, or it was freed.
    T* Get() const noexcept {
        if (!cell_ || !cell_->target || cell_->target->IsDestroyed()) return nullptr;
        return static_cast<T*>(cell_->target);
    }
    /// The object even after it was destroyed, while its memory lives.
    T* GetEvenDestroyed() const noexcept { return cell_ ? static_cast<T*>(cell_->target) : nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const noexcept { return Get() != nullptr; }
    Ref<T> Lock() const { return Ref<T>(Get()); }
    void Reset() noexcept { Drop(); }

    friend bool operator==(const Handle& a, const Handle& b) noexcept { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, const T* b) noexcept { return a.Get() == b; }

private:
    T& Checked() const {
        T* object = Get();
        if (!object) ThrowNullReference(cell_ && cell_->target ? "destroyed object" : "null object");
        return *object;
    }
    void Retain() noexcept {
        if (cell_) ++cell_->refs;
    }
    void Drop() noexcept;

    detail::WeakCell* cell_ = nullptr;
};

namespace detail {
void ReleaseCell(WeakCell* cell) noexcept;
}

template <class T>
void Handle<T>::Drop() noexcept {
    if (cell_) detail::ReleaseCell(std::exchange(cell_, nullptr));
}

}  // namespace mavo
