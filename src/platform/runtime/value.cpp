/*
 * Implements the conversions, printing and comparison of `Value`, and the number formatting behind
 * them. Each conversion switches on the stored kind and either converts or throws ArgumentError;
 * text is read through one strict parser that must consume it to the end. Printing goes through
 * FormatNumber for floating kinds and through the type tables for boxed records, so results do not
 * depend on the locale.
 */
#include "platform/runtime/value.h"
#include "platform/runtime/record_text.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "platform/runtime/type_info.h"

namespace mavo {

namespace {
// fmt prints the shortest text that reads back exactly; only the exponent differs in form.
std::string FixExponent(std::string text) {
    // Turns "1e+20" into "1E+20", and pads the exponent to at least two digits, so an exponent of
    // -7 becomes "E-07". Text without an exponent passes through unchanged.
    auto e = text.find('e');
    if (e == std::string::npos) return text;
    std::string mantissa = text.substr(0, e);
    std::string exponent = text.substr(e + 1);
    char sign = '+';
    if (!exponent.empty() && (exponent[0] == '-' || exponent[0] == '+')) {
        sign = exponent[0];
        exponent.erase(0, 1);
    }
    while (exponent.size() < 2) exponent.insert(0, "0");
    return mantissa + "E" + sign + exponent;
}

// Reads a number that fills the whole text (leading spaces and a '+' allowed), never through
// the C library's locale-dependent readers.
template <class N>
bool ParseWhole(std::string_view text, N& out) {
    size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) return false;
    text.remove_prefix(start);
    // `from_chars` accepts neither leading spaces nor a plus, so both are removed first. "+-5"
    // keeps its plus and therefore fails.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Stopping early counts as failure: " 12" reads as 12, but "12 " and "12x" are rejected, and
    // so is "12.5" when an integer is wanted.
    return error == std::errc() && end == text.data() + text.size();
}

template <class F>
std::string FormatFloating(F value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // -0.0 equals 0, so only the sign bit can tell the two apart.
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    return FixExponent(fmt::format("{}", value));
}
}  // namespace

std::string FormatNumber(double value) { return FormatFloating(value); }
// Floats keep their own overload: 0.1f prints as "0.1", whereas widening it to double first would
// show the digits of its rounding error.
std::string FormatNumber(float value) { return FormatFloating(value); }

// Without a registered table the implementation's own type name is all there is to print.
std::string DescribeValueRecord(const void* value, const std::type_info& type) {
    if (const TypeInfo* info = TypeRegistry::Instance().FindValueType(type)) return DescribeRecord(*info, value);
    return type.name();
}

bool Value::ToBool() const {
    switch (GetKind()) {
        case Kind::Null: return false;
        case Kind::Bool: return std::get<bool>(data_);
        // Any other value is true, including the number 0 and empty text.
        default: return true;
    }
}

int64_t Value::ToInt() const {
    switch (GetKind()) {
        case Kind::Bool: return std::get<bool>(data_) ? 1 : 0;
        case Kind::Int: return std::get<int64_t>(data_);
        case Kind::Float:
        case Kind::Double: {
            double d = ToDouble();
            if (std::isnan(d)) return 0;
            // This bound is 2^63, one more than INT64_MAX. Casting a double outside the int64
            // range is undefined, so such values are clamped before the cast, which then drops the
            // fraction: -2.7 gives -2.
            if (d >= 9.2233720368547758e18) return INT64_MAX;
            if (d <= -9.2233720368547758e18) return INT64_MIN;
            return static_cast<int64_t>(d);
        }
        case Kind::Text: {
            const auto& s = std::get<std::string>(data_);
            int64_t v = 0;
            if (ParseWhole(s, v)) return v;
            throw ArgumentError("not an integer: \"" + s + "\"");
        }
        default: throw ArgumentError("value is not a number");
    }
}

double Value::ToDouble() const {
    switch (GetKind()) {
        case Kind::Bool: return std::get<bool>(data_) ? 1 : 0;
        // Integers beyond 2^53 in magnitude may be rounded here.
        case Kind::Int: return static_cast<double>(std::get<int64_t>(data_));
        case Kind::Float: return std::get<float>(data_);
        case Kind::Double: return std::get<double>(data_);
        case Kind::Text: {
            const auto& s = std::get<std::string>(data_);
            double v = 0;
            if (ParseWhole(s, v)) return v;
            throw ArgumentError("not a number: \"" + s + "\"");
        }
        default: throw ArgumentError("value is not a number");
    }
}

std::string Value::ToString() const {
    switch (GetKind()) {
        case Kind::Null: return "";
        case Kind::Bool: return std::get<bool>(data_) ? "True" : "False";
        case Kind::Int: return std::to_string(std::get<int64_t>(data_));
        case Kind::Float: return FormatNumber(std::get<float>(data_));
        case Kind::Double: return FormatNumber(std::get<double>(data_));
        case Kind::Text: return std::get<std::string>(data_);
        case Kind::Object: {
            const auto& object = std::get<Ref<Object>>(data_);
            // A box prints the record it carries, so it has to be recognised before the general
            // object text.
            if (auto* box = dynamic_cast<const BoxBase*>(object.Get())) return box->Text();
            return object->IsDestroyed() ? "null" : object->Describe();
        }
    }
    return "";
}

// Does no conversion, unlike ToString. The reference points into this value and lasts only as long
// as its text does.
const std::string& Value::Text() const {
    if (!IsText()) throw ArgumentError("value is not text");
    return std::get<std::string>(data_);
}

Object* Value::AsObject() const {
    if (!IsObject()) return nullptr;
    return std::get<Ref<Object>>(data_).Get();
}

// Numbers compare across kinds, so Int 2 equals Double 2.0. Two Ints compare exactly, because as
// doubles 9007199254740992 and 9007199254740993 would look the same. A Bool is not a number here,
// so true differs from 1.
bool operator==(const Value& a, const Value& b) {
    if (a.IsNumber() && b.IsNumber()) {
        if (a.GetKind() == Value::Kind::Int && b.GetKind() == Value::Kind::Int) return a.ToInt() == b.ToInt();
        return a.ToDouble() == b.ToDouble();
    }
    if (a.GetKind() != b.GetKind()) return false;
    if (a.IsObject()) {
        auto* boxA = dynamic_cast<const BoxBase*>(a.AsObject());
        auto* boxB = dynamic_cast<const BoxBase*>(b.AsObject());
        // Two boxes compare by content, so separate copies of an equal record match; other objects
        // go on to the comparison of their references.
        if (boxA && boxB) return boxA->Equals(*boxB);
    }
    return a.data_ == b.data_;
}

}  // namespace mavo
