#pragma once
// A small JSON object tree with its own reader and writer. Items keep their insertion order
// and may repeat a key. The writer escapes nothing and the reader decodes no escapes: text
// goes in and out as it stands. Values are texts, 32-bit integers, lists and nested objects.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace mavo::JsonObject {

enum class JsonItemType { String = 0, Array = 1, Integer = 2, Node = 3 };

class Json;
struct JsonElement;
using JsonArray = std::vector<JsonElement>;

/// One element of a list: a text, an integer, a nested list, an object, or nothing.
struct JsonElement {
    std::variant<std::monostate, std::string, int, std::shared_ptr<JsonArray>, std::shared_ptr<Json>> value;
};

struct JsonItem {
    std::string Key;
    JsonItemType ItemType = JsonItemType::String;
    std::variant<std::string, std::shared_ptr<JsonArray>, int, std::shared_ptr<Json>> Value;
};

/// A typed view of one item.
class Jszn {
public:
    explicit Jszn(JsonItem item) : item_(std::move(item)) {}
    const JsonItem& Item() const { return item_; }

    std::string ToString() const;
    int ToInt() const;
    /// The texts of an array item; null for a null list. A list holding anything but texts
    /// is an invalid cast.
    std::optional<std::vector<std::string>> ToArray() const;
    Jszn operator[](std::string_view key) const;
    Jszn operator[](size_t index) const;

private:
    JsonItem item_;
};

class Json {
public:
    void Add(const std::string& key, const std::string& value);
    void Add(const std::string& key, const char* value);
    void Add(const std::string& key, int value);
    void Add(const std::string& key, std::shared_ptr<JsonArray> value);
    void Add(const std::string& key, std::shared_ptr<Json> value);

    int Length() const { return static_cast<int>(items_.size()); }
    const JsonItem& operator[](size_t index) const;
    /// The first item of that key.
    Jszn operator[](std::string_view key) const;

    std::string ToString() const;
    static std::shared_ptr<Json> Parse(std::string_view text);

    int Deep = 0;
    Json* Parent = nullptr;

private:
    std::vector<JsonItem> items_;
};

/// The reader and the writer of the tree.
class JsonConvert {
public:
    class Reader {
    public:
        explicit Reader(std::string_view text) : text_(text) {}
        std::shared_ptr<Json> ReadObject();

    private:
        std::shared_ptr<JsonArray> ReadArray();
        std::string ReadText();
        void Skip();
        char At() const;
        /// One level more for the reader that opens a list or an object; over `json::kMaxDepth`
        /// it throws, as every reader of outside JSON does.
        struct Level {
            explicit Level(Reader& reader);
            ~Level() { --reader.depth_; }
            Reader& reader;
        };
        std::string_view text_;
        size_t pos_ = 0;
        size_t depth_ = 0;
    };

    class Writer {
    public:
        explicit Writer(const Json& json) : json_(json) {}
        std::string Write() const;

    private:
        const Json& json_;
    };
};

}  // namespace mavo::JsonObject
