/*
 * Converts between JSON text, script values and library documents. `Parse` feeds the parser's
 * events to `TreeBuilder`, which makes live maps and lists directly; `ParseDocument` lets the
 * library build its own tree; `Write` goes the other way, through `ToJson`. Parsing, writing and
 * `CheckDepth` are bounded by `kMaxDepth`, so hostile or cyclic nesting ends in an exception
 * instead of an exhausted stack. Syntax errors are reported by line and column through `Where`.
 */
#include "platform/runtime/json.h"
#include "platform/runtime/json_document.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/runtime/collections.h"
#include "platform/runtime/text_position.h"

namespace mavo::json {

namespace {

using Json = nlohmann::ordered_json;

// The line and column (both from 1) of a byte offset.
std::string Where(std::string_view text, size_t offset) {
    const mavo::text::Position at = mavo::text::PositionOf(text, offset);
    return "line " + std::to_string(at.line) + ", position " + std::to_string(at.column);
}

ArgumentError TooDeep(std::string_view prefix = "JSON: nested") {
    return ArgumentError(std::string(prefix) + " deeper than " + std::to_string(kMaxDepth) + " levels");
}

// Counts levels and builds nothing.
class DepthCheck : public nlohmann::json_sax<Document> {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Open(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(); }
    bool end_array() override { return Close(); }
    // Returning false stops the parser quietly, so malformed text is not an error for this check.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool Open() {
        // Tested before counting, so exactly `kMaxDepth` levels may be open. Were the limit 2,
        // "[[" would pass and a third "[" would throw.
        if (depth_ >= kMaxDepth) throw TooDeep("JSON nested");
        ++depth_;
        return true;
    }
    bool Close() {
        --depth_;
        return true;
    }
    size_t depth_ = 0;
};

// Builds the `Value` tree straight from the parser's events, with no intermediate document.
class TreeBuilder : public nlohmann::json_sax<Json> {
public:
    // Only a view is kept, for working out error positions; the text must outlive the builder.
    explicit TreeBuilder(std::string_view text) : text_(text) {}

    bool null() override { return Put(Value()); }
    bool boolean(bool value) override { return Put(Value(value)); }
    bool number_integer(number_integer_t value) override { return Put(Value(int64_t{value})); }
    bool number_unsigned(number_unsigned_t value) override {
        // The parser reports non-negative integers as unsigned, so they are brought back to
        // `int64_t` to be of one kind with negative ones. 9223372036854775808 is one too large and
        // becomes a double, which may lose digits.
        if (value <= static_cast<uint64_t>(INT64_MAX)) return Put(Value(static_cast<int64_t>(value)));
        return Put(Value(static_cast<double>(value)));
    }
    bool number_float(number_float_t value, const string_t&) override { return Put(Value(value)); }
    bool string(string_t& value) override { return Put(Value(std::move(value))); }
    bool binary(binary_t&) override { return Put(Value()); }

    bool start_object(std::size_t) override { return Open(Make<ValueMap>()); }
    bool key(string_t& key) override {
        // Held until the value's own event arrives and `Put` uses it.
        key_ = std::move(key);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Make<ValueList>()); }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& error) override {
        // The library's message repeats its own idea of the place; keep only the reason.
        std::string reason = error.what();
        if (auto colon = reason.find(": "); colon != std::string::npos) reason = reason.substr(colon + 2);
        // `position` counts from 1 and points just past the offending character.
        throw ArgumentError("JSON: " + Where(text_, position > 0 ? position - 1 : 0) + ": " + reason);
    }

    // Moves the tree out, so it is good for one call, after parsing has finished.
    Value Take() { return std::move(root_); }

private:
    // An open container: exactly one of the two is set.
    struct Level {
        Ref<ValueMap> map;
        Ref<ValueList> list;
    };

    bool Put(Value value) {
        // With no container open, the value is the whole document.
        if (stack_.empty()) {
            root_ = std::move(value);
        } else if (auto& top = stack_.back(); top.map) {
            // A repeated key keeps its first place and takes the last value: {"a":1,"b":2,"a":3}
            // gives a = 3, then b = 2.
            top.map->Set(key_, std::move(value));
        } else {
            top.list->Add(std::move(value));
        }
        return true;
    }
    template <class C>
    bool Open(Ref<C> container) {
        if (stack_.size() >= kMaxDepth) {
            throw TooDeep();
        }
        Level level;
        if constexpr (std::is_same_v<C, ValueMap>) {
            level.map = container;
        } else {
            level.list = container;
        }
        // Has to come before the push, while the parent is still on top; afterwards the container
        // would be added to itself. It also uses `key_` before the keys inside overwrite it. The
        // container joins its parent empty and is filled later through the shared reference.
        Put(Value(container));  // under the pending key, when the parent is a map
        stack_.push_back(std::move(level));
        return true;
    }
    bool Close() {
        // Drops only this reference; the container lives on in its parent or in `root_`.
        stack_.pop_back();
        return true;
    }

    std::string_view text_;
    Value root_;
    std::vector<Level> stack_;
    std::string key_;
};

Json NumberJson(double value) {
    if (!std::isfinite(value)) return nullptr;  // JSON has no NaN or infinity
    return value;
}

Json ToJson(const Value& value, size_t depth) {
    // The outermost value has depth 0. A list that contains itself would recurse without end, and
    // this limit is what stops it.
    if (depth > kMaxDepth) throw ArgumentError("JSON: value nested too deep or contains itself");
    switch (value.GetKind()) {
        case Value::Kind::Null:
            return nullptr;
        case Value::Kind::Bool:
            return value.ToBool();
        case Value::Kind::Int:
            return value.ToInt();
        case Value::Kind::Float: {
            float f = value.ToFloat();
            if (!std::isfinite(f)) return nullptr;
            // Through its shortest text, so that 0.1f is written as 0.1.
            std::string text = FormatNumber(f);
            // Widening 0.1f directly would write 0.10000000149011612; reading the short text back
            // gives the double nearest to 0.1.
            double d = 0;
            std::from_chars(text.data(), text.data() + text.size(), d);
            return d;
        }
        case Value::Kind::Double:
            return NumberJson(value.ToDouble());
        case Value::Kind::Text:
            return value.Text();
        case Value::Kind::Object:
            break;
    }
    Object* object = value.AsObject();
    if (auto* map = dynamic_cast<MapBase*>(object)) {
        Json out = Json::object();
        // Keys are written by their text, so two keys with the same text merge and the later value
        // wins. The ordered JSON type keeps the map's order.
        for (int i = 0; i < map->Count(); ++i)
            out[map->KeyAt(i).ToString()] = ToJson(map->ValueAt(i), depth + 1);
        return out;
    }
    if (auto* list = dynamic_cast<ListBase*>(object)) {
        Json out = Json::array();
        for (int i = 0; i < list->Count(); ++i) out.push_back(ToJson(list->GetValue(i), depth + 1));
        return out;
    }
    // Objects that are neither map nor list are written as their text.
    return value.ToString();
}

}  // namespace

Value Parse(std::string_view text) {
    TreeBuilder builder(text);
    if (!Json::sax_parse(text.begin(), text.end(), &builder)) throw ArgumentError("JSON: malformed document");
    return builder.Take();
}

Document ParseDocument(std::string_view text) {
    // The parser itself keeps its levels on the heap; the check stops it before the
    // document it builds is too deep to walk.
    auto limit = [](int depth, Document::parse_event_t event, Document&) {
        bool opens = event == Document::parse_event_t::object_start || event == Document::parse_event_t::array_start;
        // `depth` counts the containers already open, 0 for the outermost, so the limit matches
        // the one in `TreeBuilder`.
        if (opens && static_cast<size_t>(depth) >= kMaxDepth) throw TooDeep("JSON nested");
        // Returning false would drop the element from the document without an error.
        return true;
    };
    try {
        return Document::parse(text.begin(), text.end(), limit);
    } catch (const nlohmann::json::parse_error& error) {
        std::string reason = error.what();
        if (auto colon = reason.find(": "); colon != std::string::npos) reason = reason.substr(colon + 2);
        // The library counts bytes from 1: in "[1,]" it reports 4 for the bracket, which is offset
        // 3.
        size_t offset = error.byte > 0 ? error.byte - 1 : 0;
        throw SyntaxError("not valid JSON: " + Where(text, offset) + ": " + reason, offset);
    } catch (const nlohmann::json::exception& error) {
        throw ArgumentError(std::string("not valid JSON: ") + error.what());
    }
}

Document ParseDocument(std::span<const uint8_t> bytes) {
    return ParseDocument(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void CheckDepth(std::string_view text) {
    DepthCheck check;
    // The result is ignored on purpose: only excessive depth throws, and malformed text is left
    // for the real parse to report.
    Document::sax_parse(text.begin(), text.end(), &check);
}

std::string Brief(const Document& value) {
    constexpr size_t kLongest = 60;
    if (value.is_array()) return "a list of " + std::to_string(value.size()) + " items";
    if (value.is_object()) return "an object of " + std::to_string(value.size()) + " keys";
    // Invalid UTF-8 is replaced, because the default setting would throw while a message is being
    // put together.
    std::string text = value.dump(-1, ' ', false, Document::error_handler_t::replace);
    if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
    return text;
}

std::string Write(const Value& value, bool pretty) {
    // An indent of -1 puts everything on one line; 2 spreads it over indented lines.
    return ToJson(value, 0).dump(pretty ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace mavo::json
