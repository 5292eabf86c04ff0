#pragma once
// `Notification`: one message through the facade — a name, an optional body and an
// optional type.
//
// A notification is a view of what its sender passed: it lives for one delivery and
// allocates nothing. A handler that keeps any of it copies the name, body or type.

#include <string_view>

#include "platform/runtime/value.h"

namespace mavo::mvc {

class Notification {
public:
    explicit Notification(std::string_view name, const Value& body = NoBody(), std::string_view type = {})
        : name_(name), body_(&body), type_(type) {}

    std::string_view Name() const { return name_; }
    /// The body; null when the sender gave none.
    const Value& Body() const { return *body_; }
    /// The type; empty when the sender gave none.
    std::string_view Type() const { return type_; }

private:
    static const Value& NoBody() {
        static const Value none;
        return none;
    }

    std::string_view name_;
    const Value* body_;
    std::string_view type_;
};

}  // namespace mavo::mvc
