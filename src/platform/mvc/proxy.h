#pragma once
// Proxies: named holders of the data one area of the program owns.

#include <string>

#include "platform/runtime/object.h"
#include "platform/runtime/value.h"

namespace mavo::mvc {

class Proxy : public Object {
public:
    explicit Proxy(std::string name, Value data = {}) : name_(std::move(name)), data_(std::move(data)) {}

    const std::string& ProxyName() const { return name_; }
    const Value& Data() const { return data_; }
    void SetData(Value data) { data_ = std::move(data); }

    /// Called after it has been registered, and after it has been removed or replaced.
    virtual void OnRegister() {}
    virtual void OnRemove() {}

private:
    std::string name_;
    Value data_;
};

}  // namespace mavo::mvc
