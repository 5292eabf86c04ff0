#pragma once
// `Link<Signature>`: a slot that one folder leaves for another to fill.
//
// A folder that must call into a folder it may not include declares a link and calls
// through it; the start-up wiring points the link at its owner. Every link carries its name
// and its role, and is entered in one process-wide list, so a check after start-up can name
// each start-up link that the running game left empty. A test seam (the clock, a network
// switch) is a link that tests replace and the game leaves at its default.
//
// `Link<R(Args...)>` is a `std::function` (assign, test, call, clear with `nullptr`);
// `Link<T*>` holds an interface pointer.

#include <functional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace mavo {

enum class LinkRole {
    /// The real start-up fills it; empty after start-up is a fault.
    StartUp,
    /// Only tests fill it; empty, the game takes its own default.
    TestSeam,
};

/// What every link is, for the list.
class LinkSlot {
public:
    LinkSlot(const LinkSlot&) = delete;
    LinkSlot& operator=(const LinkSlot&) = delete;

    std::string_view Name() const { return name_; }
    LinkRole Role() const { return role_; }
    virtual bool Filled() const = 0;

    /// Every link of the program, in the order they were made.
    static const std::vector<const LinkSlot*>& All();

protected:
    LinkSlot(std::string_view name, LinkRole role);
    ~LinkSlot();

private:
    std::string_view name_;
    LinkRole role_;
};

template <class T>
class Link;

template <class R, class... Args>
class Link<R(Args...)> final : public std::function<R(Args...)>, public LinkSlot {
public:
    using Function = std::function<R(Args...)>;

    explicit Link(std::string_view name, LinkRole role = LinkRole::StartUp) : LinkSlot(name, role) {}

    using Function::operator=;
    Link& operator=(const Link&) = delete;

    bool Filled() const override { return static_cast<bool>(static_cast<const Function&>(*this)); }
};

template <class T>
class Link<T*> final : public LinkSlot {
public:
    explicit Link(std::string_view name, LinkRole role = LinkRole::StartUp) : LinkSlot(name, role) {}

    Link& operator=(T* target) {
        target_ = target;
        return *this;
    }
    Link& operator=(const Link&) = delete;

    T* Get() const { return target_; }
    T* operator->() const { return target_; }
    T& operator*() const { return *target_; }
    explicit operator bool() const { return target_ != nullptr; }
    bool Filled() const override { return target_ != nullptr; }

private:
    T* target_ = nullptr;
};

}  // namespace mavo
