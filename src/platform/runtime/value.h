#pragma once
// `Value`: the one dynamic type, for notification bodies, template fields and data.
//
// Null text differs from empty text. Numbers print the way players and scripts expect:
// 12.0 as "12", true as "True", and nothing depends on the locale.

#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <variant>

#include "platform/runtime/object.h"

namespace mavo {

/// A value record (vector, colour, record) copied into a reference object so that it can
/// travel inside a `Value`.
class BoxBase : public Object {
public:
    virtual const std::type_info& ValueType() const = 0;
    virtual const void* Address() const = 0;
    virtual Ref<BoxBase> Copy() const = 0;
    virtual std::string Text() const = 0;
    virtual bool Equals(const BoxBase& other) const = 0;
};

std::string DescribeValueRecord(const void* value, const std::type_info& type);

template <class T>
class Box final : public BoxBase {
public:
    explicit Box(T value) : value(std::move(value)) {}
    const std::type_info& ValueType() const override { return typeid(T); }
    const void* Address() const override { return &value; }
    Ref<BoxBase> Copy() const override { return Make<Box<T>>(value); }
    std::string Text() const override { return DescribeValueRecord(&value, typeid(T)); }
    bool Equals(const BoxBase& other) const override {
        if (other.ValueType() != typeid(T)) return false;
        if constexpr (std::equality_comparable<T>) {
            return value == *static_cast<const T*>(other.Address());
        } else {
            return this == &other;
        }
    }
    T value;
};

class Value {
public:
    enum class Kind : uint8_t { Null, Bool, Int, Float, Double, Text, Object };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : data_(b) {}
    Value(int i) : data_(int64_t{i}) {}
    Value(unsigned i) : data_(int64_t{i}) {}
    Value(int64_t i) : data_(i) {}
    Value(uint64_t i) : data_(static_cast<int64_t>(i)) {}
    Value(long long i) : data_(static_cast<int64_t>(i)) {}
    Value(float f) : data_(f) {}
    Value(double d) : data_(d) {}
    Value(const char* s) : data_(std::string(s)) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(std::string_view s) : data_(std::string(s)) {}
    template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
    Value(const Ref<T>& object) {
        if (object) data_ = Ref<Object>(object);
    }
    template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
    Value(T* object) {
        if (object) data_ = Ref<Object>(object);
    }

    /// Boxes a value record (vector, colour...) so that it travels by copy.
    template <class T>
    static Value Boxed(T value) {
        return Value(Ref<Object>(Make<Box<T>>(std::move(value))));
    }

    Kind GetKind() const { return static_cast<Kind>(data_.index()); }
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsBool() const { return GetKind() == Kind::Bool; }
    bool IsNumber() const { return GetKind() == Kind::Int || GetKind() == Kind::Float || GetKind() == Kind::Double; }
    bool IsText() const { return GetKind() == Kind::Text; }
    bool IsObject() const { return GetKind() == Kind::Object; }

    /// Truthiness as scripts see it: null and false are false.
    bool ToBool() const;
    int64_t ToInt() const;
    double ToDouble() const;
    float ToFloat() const { return static_cast<float>(ToDouble()); }
    /// The text as it prints ("12", "True", "" for null).
    std::string ToString() const;
    /// The text itself; throws when the value holds something else.
    const std::string& Text() const;
    Object* AsObject() const;
    template <class T>
    T* As() const {
        return dynamic_cast<T*>(AsObject());
    }
    template <class T>
    const T* AsBoxed() const {
        auto* box = dynamic_cast<const BoxBase*>(AsObject());
        return box && box->ValueType() == typeid(T) ? static_cast<const T*>(box->Address()) : nullptr;
    }

    friend bool operator==(const Value& a, const Value& b);

private:
    std::variant<std::monostate, bool, int64_t, float, double, std::string, Ref<Object>> data_;
};

/// Formats a double the way this system prints numbers: shortest round trip, no locale,
/// whole numbers without a fraction ("12"), exponents as "1E+20".
std::string FormatNumber(double value);
std::string FormatNumber(float value);

}  // namespace mavo
