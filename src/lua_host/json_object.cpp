/*
 * Reads JSON text into a tree of `Json` objects, gives typed access to it and writes it back as
 * text. `Json::Parse` runs a `Reader` that descends recursively through `ReadObject` and
 * `ReadArray`, sharing one position and one depth count. Lookups return `Jszn` views, which can be
 * indexed further, and `Json::ToString` goes through `Writer`, which calls back into `Jszn` and
 * the array helpers for nested values. Many syntax errors end the current object or list with what
 * was read so far, while text that ends early, too deep nesting or an empty key throws.
 */
#include "lua_host/json_object.h"

#include <charconv>
#include <stdexcept>

#include "platform/runtime/json.h"
#include "platform/runtime/object.h"

namespace mavo::JsonObject {

namespace {
const char* kEmptyArgument = "键值不能为空,参数不能为null";

// Declared ahead because lists and their elements write each other recursively.
void WriteArray(std::string& out, const JsonArray& array);

// Texts are quoted here, while nested objects write themselves through `Json::ToString`. The
// variant's empty state and null pointers write nothing.
void WriteElement(std::string& out, const JsonElement& element) {
    if (auto* text = std::get_if<std::string>(&element.value)) {
        out += '"';
        out += *text;
        out += '"';
    } else if (auto* number = std::get_if<int>(&element.value)) {
        out += std::to_string(*number);
    } else if (auto* list = std::get_if<std::shared_ptr<JsonArray>>(&element.value)) {
        if (*list) WriteArray(out, **list);
    } else if (auto* json = std::get_if<std::shared_ptr<Json>>(&element.value)) {
        if (*json) out += (*json)->ToString();
    }
}

void WriteArray(std::string& out, const JsonArray& array) {
    out += '[';
    for (size_t i = 0; i < array.size(); ++i) {
        if (i) out += ',';
        WriteElement(out, array[i]);
    }
    out += ']';
}

// Succeeds only when the whole text is one number that fits an `int`: "-12" passes, "1.5" stops at
// the point and fails, and "2147483648" fails as out of range.
bool ParseInt(std::string_view text, int& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Strips the same three characters that `Reader::Skip` passes over. A tab is not among them, so
// one next to a number makes `ParseInt` fail.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\r' || text.front() == '\n')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
    return text;
}
}  // namespace

// ---- Json -------------------------------------------------------------------------------

void Json::Add(const std::string& key, const std::string& value) {
    if (key.empty()) throw ArgumentError(kEmptyArgument);
    // The type tag and the variant alternative must agree in every `Add`, because `Jszn` and
    // `Writer` pick the `std::get` by the tag and a mismatch would throw. Keys are not compared
    // with earlier ones, so a repeated key adds a second item.
    items_.push_back({key, JsonItemType::String, value});
}

void Json::Add(const std::string& key, const char* value) {
    // Tested before the `std::string` is built, since building one from a null pointer is
    // undefined.
    if (!value) throw ArgumentError(kEmptyArgument);
    Add(key, std::string(value));
}

void Json::Add(const std::string& key, int value) {
    if (key.empty()) throw ArgumentError(kEmptyArgument);
    items_.push_back({key, JsonItemType::Integer, value});
}

void Json::Add(const std::string& key, std::shared_ptr<JsonArray> value) {
    // Null lists and objects are refused on entry, as `Jszn` follows the object pointer of a node
    // when it is indexed by key.
    if (key.empty() || !value) throw ArgumentError(kEmptyArgument);
    items_.push_back({key, JsonItemType::Array, std::move(value)});
}

void Json::Add(const std::string& key, std::shared_ptr<Json> value) {
    if (key.empty() || !value) throw ArgumentError(kEmptyArgument);
    items_.push_back({key, JsonItemType::Node, std::move(value)});
}

const JsonItem& Json::operator[](size_t index) const {
    if (index >= items_.size()) throw std::out_of_range("index out of range");
    return items_[index];
}

// Searches from the front, so the cost grows with the number of items. The view holds a copy of
// the item, but a nested list or object in it is still shared with the tree. A missing key throws.
Jszn Json::operator[](std::string_view key) const {
    for (const auto& item : items_) {
        if (item.Key == key) return Jszn(item);
    }
    throw ArgumentError("没有找到Key为 " + std::string(key) + " 的数据序列");
}

std::string Json::ToString() const {
    return JsonConvert::Writer(*this).Write();
}

// Returns once the outermost object ends; text behind it is not examined.
std::shared_ptr<Json> Json::Parse(std::string_view text) {
    return JsonConvert::Reader(text).ReadObject();
}

// ---- Jszn -------------------------------------------------------------------------------

std::string Jszn::ToString() const {
    switch (item_.ItemType) {
        // Text comes back without quotes, so `Writer` has to add them itself.
        case JsonItemType::String: return std::get<std::string>(item_.Value);
        case JsonItemType::Integer: return std::to_string(std::get<int>(item_.Value));
        case JsonItemType::Array: {
            std::string out;
            if (const auto& list = std::get<std::shared_ptr<JsonArray>>(item_.Value)) WriteArray(out, *list);
            return out;
        }
        case JsonItemType::Node: {
            const auto& json = std::get<std::shared_ptr<Json>>(item_.Value);
            return json ? json->ToString() : std::string();
        }
    }
    return {};
}

// Nothing is converted: a text item holding "5" throws just as a list does.
int Jszn::ToInt() const {
    if (item_.ItemType != JsonItemType::Integer) throw std::out_of_range("该返回数据类型不应为数字整型 Integer");
    return std::get<int>(item_.Value);
}

std::optional<std::vector<std::string>> Jszn::ToArray() const {
    if (item_.ItemType != JsonItemType::Array) throw std::out_of_range("该返回数据类型不应为数组型 Array");
    const auto& list = std::get<std::shared_ptr<JsonArray>>(item_.Value);
    // A null list gives no value, whereas an empty list gives an empty vector.
    if (!list) return std::nullopt;
    std::vector<std::string> texts;
    for (const auto& element : *list) {
        auto* text = std::get_if<std::string>(&element.value);
        if (!text) throw std::bad_variant_access();
        texts.push_back(*text);
    }
    return texts;
}

// Returns another view, so lookups can be chained, as in `json["a"]["b"]`. An item that is not an
// object throws.
Jszn Jszn::operator[](std::string_view key) const {
    if (item_.ItemType != JsonItemType::Node) throw std::out_of_range("该返回数据类型不应为数据节点类型 Node");
    return (*std::get<std::shared_ptr<Json>>(item_.Value))[key];
}

Jszn Jszn::operator[](size_t index) const {
    if (item_.ItemType != JsonItemType::Array) throw std::out_of_range("该返回数据类型不应为数组类型 Array");
    const auto& list = std::get<std::shared_ptr<JsonArray>>(item_.Value);
    if (!list || index >= list->size()) throw std::out_of_range("index out of range");
    const JsonElement& element = (*list)[index];
    // List elements have no key, so the element is wrapped in an item with an empty one; that
    // gives it the same typed access as a member of an object. An element holding nothing throws.
    JsonItem view;
    if (auto* text = std::get_if<std::string>(&element.value)) {
        view = {"", JsonItemType::String, *text};
    } else if (auto* number = std::get_if<int>(&element.value)) {
        view = {"", JsonItemType::Integer, *number};
    } else if (auto* nested = std::get_if<std::shared_ptr<JsonArray>>(&element.value)) {
        view = {"", JsonItemType::Array, *nested};
    } else if (auto* json = std::get_if<std::shared_ptr<Json>>(&element.value)) {
        view = {"", JsonItemType::Node, *json};
    } else {
        throw std::runtime_error("未知的返回类型!");
    }
    return Jszn(std::move(view));
}

// ---- writer -----------------------------------------------------------------------------

std::string JsonConvert::Writer::Write() const {
    // Items are written in insertion order, repeated keys included. A text "x" under "a" and the
    // integer 5 under "b" give {"a":"x","b":5}.
    std::string out = "{";
    for (int i = 0; i < json_.Length(); ++i) {
        const JsonItem& item = json_[static_cast<size_t>(i)];
        if (i) out += ',';
        out += '"';
        out += item.Key;
        out += "\":";
        if (item.ItemType == JsonItemType::String) {
            out += '"';
            out += std::get<std::string>(item.Value);
            out += '"';
        } else {
            out += Jszn(item).ToString();
        }
    }
    out += '}';
    return out;
}

// ---- reader -----------------------------------------------------------------------------

char JsonConvert::Reader::At() const {
    // This check is what ends the scanning loops on truncated text: they run until they meet their
    // delimiter or this throws.
    if (pos_ >= text_.size()) throw std::out_of_range("the JSON text ends early");
    return text_[pos_];
}

// Does its own bounds test instead of calling `At`, so blanks after the outermost brace can run to
// the end of the text without an exception.
void JsonConvert::Reader::Skip() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\r' || text_[pos_] == '\n')) ++pos_;
}

// From an opening quote to the next quote that no backslash precedes; backslashes stay.
std::string JsonConvert::Reader::ReadText() {
    // Expects to stand on the opening quote and leaves the position just after the closing one.
    // For an empty text the first character tested is already the closing quote, and the character
    // before it is the opening one, so the loop ends at once.
    size_t start = ++pos_;
    while (At() != '"' || text_[pos_ - 1] == '\\') ++pos_;
    std::string text(text_.substr(start, pos_ - start));
    ++pos_;
    return text;
}

JsonConvert::Reader::Level::Level(Reader& r) : reader(r) {
    // Counts the level on construction and gives it back in the destructor, so every return and
    // exception in the readers restores the depth.
    if (++reader.depth_ > json::kMaxDepth) {
        // The destructor does not run when a constructor throws, so the count is taken back by
        // hand.
        --reader.depth_;
        throw ArgumentError("JSON nested deeper than " + std::to_string(json::kMaxDepth) + " levels");
    }
}

std::shared_ptr<Json> JsonConvert::Reader::ReadObject() {
    Level level(*this);
    auto json = std::make_shared<Json>();
    // No blanks are skipped before this test: text that starts with anything but a brace gives an
    // empty object, and empty text throws in `At`.
    if (At() != '{') return json;
    while (true) {
        ++pos_;  // past the brace or comma
        Skip();
        if (At() != '"') return json;
        std::string key = ReadText();
        // A space directly after the key ends the object here, while line breaks before the colon
        // are skipped.
        if (At() == ' ') return json;
        Skip();
        if (At() != ':') return json;
        ++pos_;
        Skip();
        char c = At();
        if (c == '"') {
            json->Add(key, ReadText());
        } else if (c == '[') {
            json->Add(key, ReadArray());
        } else if (c == '{') {
            json->Add(key, ReadObject());
        } else {
            // Anything that is not a text, list or object is taken as an integer running to the
            // next comma or brace. In {"n": 12 } the slice is "12 ", which is trimmed and read as
            // 12.
            size_t start = pos_;
            while (At() != ',' && At() != '}') ++pos_;
            int number = 0;
            // Values such as true, null or 1.5 fail here and end the object with the items before
            // them.
            if (!ParseInt(Trim(text_.substr(start, pos_ - start)), number)) return json;
            json->Add(key, number);
        }
        Skip();
        // The position stays on the comma, and the step at the top of the loop moves past it.
        if (At() == ',') continue;
        if (At() == '}') {
            // Moving past the brace and the blanks behind it puts an enclosing reader on its own
            // next comma or closing mark.
            ++pos_;
            Skip();
        }
        return json;
    }
}

std::shared_ptr<JsonArray> JsonConvert::Reader::ReadArray() {
    Level level(*this);
    auto array = std::make_shared<JsonArray>();
    while (true) {
        ++pos_;  // past the bracket or comma
        Skip();
        char c = At();
        // Tested at the start of each round, so both "[]" and a comma before the bracket are
        // accepted: "[1,]" gives one element.
        if (c == ']') {
            ++pos_;
            return array;
        }
        if (c == '"') {
            array->push_back({ReadText()});
        } else if (c == '[') {
            array->push_back({ReadArray()});
        } else if (c == '{') {
            array->push_back({ReadObject()});
        } else {
            size_t start = pos_;
            while (At() != ',' && At() != ']') ++pos_;
            int number = 0;
            // A value that is no integer ends the list with the elements read so far.
            if (!ParseInt(Trim(text_.substr(start, pos_ - start)), number)) return array;
            array->push_back({number});
        }
        Skip();
        if (At() == ',') continue;
        if (At() == ']') {
            ++pos_;
            Skip();
        }
        return array;
    }
}

}  // namespace mavo::JsonObject
