#pragma once
// Message schemas for the record codec: a pool of protobuf descriptors and, per message
// type, the layout the codec walks (fields by number and by name, construction values).
//
// A `RecordSchemas` loads compiled descriptor sets (FileDescriptorSet bytes); a set may be
// loaded after another, and loading a file that is already there unchanged is no error. Types
// are laid out on first use and stay valid while the schemas live; every record keeps its
// schemas alive.

#include <google/protobuf/descriptor.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/runtime/object.h"

namespace mavo {

class RecordType;
class RecordSchemas;
class Record;

/// Thrown when bytes break the encoding: a value or length past the end, an invalid wire
/// type, tag 0, nesting beyond the bound. No partly filled record is handed on.
class RecordFormatError : public std::runtime_error {
public:
    explicit RecordFormatError(const std::string& what) : std::runtime_error(what) {}
};

/// What a field holds, as the codec sees it. Enumerations are held as their numbers.
enum class FieldKind : uint8_t {
    Int32, SInt32, SFixed32, Enum, Int64, SInt64, SFixed64,   // signed
    UInt32, Fixed32, UInt64, Fixed64,                          // unsigned
    Float, Double, Bool,
    String, Bytes, Message,
    Unsupported,                                               // groups: only ever unknown
};

/// One field of a message type. Scalars are held as 64 bits: signed kinds sign-extended,
/// unsigned kinds zero-extended, a float's bits in the low half, a double's bits whole.
struct RecordField {
    const google::protobuf::FieldDescriptor* descriptor = nullptr;
    std::string name;
    int number = 0;
    int slot = 0;  // position in declaration order
    FieldKind kind = FieldKind::Unsupported;
    uint8_t wireType = 0;
    bool repeated = false;
    bool required = false;
    /// The construction value of a scalar.
    uint64_t defaultBits = 0;
    /// Whether a string or bytes field holds a value when constructed (an optional string
    /// holds its default text, "" unless the schema gives one) and what that value is.
    bool defaultPresent = false;
    std::string defaultText;

    bool IsScalar() const { return kind < FieldKind::String; }
    bool IsText() const { return kind == FieldKind::String || kind == FieldKind::Bytes; }
    bool IsWideInteger() const;  // a 64-bit integer kind
    bool IsSigned() const { return kind <= FieldKind::SFixed64; }
    /// The type of a message field (laid out on first use).
    const RecordType& MessageType() const;

private:
    friend class RecordType;
    const RecordSchemas* schemas_ = nullptr;
    mutable const RecordType* messageType_ = nullptr;
};

/// The layout of one message type. A reference object, so that scripts can hold a type (to
/// register it for a message id, say); it lives as long as its schemas.
class RecordType final : public Object {
public:
    RecordType(const RecordSchemas& schemas, const google::protobuf::Descriptor& descriptor);

    std::string Describe() const override { return FullName(); }

    const google::protobuf::Descriptor& Descriptor() const { return *descriptor_; }
    const std::string& FullName() const { return descriptor_->full_name(); }
    const RecordSchemas& Schemas() const { return *schemas_; }

    /// Fields in declaration order; a field's `slot` is its index here.
    std::span<const RecordField> Fields() const { return fields_; }
    /// Fields in ascending tag order, the order they are written in.
    std::span<const RecordField* const> FieldsByNumber() const { return byNumber_; }
    const RecordField* FindField(std::string_view name) const;
    /// The field named, or an `ArgumentError` that names the type.
    const RecordField& Field(std::string_view name) const;
    const RecordField* FieldByNumber(uint32_t number) const {
        if (number < dense_.size()) return dense_[number];
        auto it = sparse_.find(number);
        return it == sparse_.end() ? nullptr : it->second;
    }

    /// A new record holding the construction values.
    Ref<Record> New() const;

private:
    const RecordSchemas* schemas_;
    const google::protobuf::Descriptor* descriptor_;
    std::vector<RecordField> fields_;
    std::vector<const RecordField*> byNumber_;
    std::vector<const RecordField*> dense_;
    std::unordered_map<uint32_t, const RecordField*> sparse_;
    std::unordered_map<std::string_view, const RecordField*> byName_;
};

/// A pool of message schemas.
class RecordSchemas final : public Object {
public:
    RecordSchemas();
    ~RecordSchemas() override;

    /// Adds the files of a compiled descriptor set. Throws `RecordFormatError` when the bytes
    /// are no descriptor set and `ArgumentError` when a file does not build (a missing
    /// import, a type that is not defined, a file of that name with other contents).
    void Load(std::span<const uint8_t> descriptorSet);
    void Load(std::string_view descriptorSet);

    /// The message type of that full name ("role.Position", a leading dot allowed), or null.
    const RecordType* Find(std::string_view fullName) const;
    /// The message type of that full name, or an `ArgumentError`.
    const RecordType& Get(std::string_view fullName) const;
    const RecordType& TypeOf(const google::protobuf::Descriptor& descriptor) const;
    /// The type as a reference that scripts can hold (null when unknown).
    Ref<RecordType> Share(std::string_view fullName) const;

    const google::protobuf::DescriptorPool& Pool() const { return *pool_; }

private:
    std::unique_ptr<google::protobuf::DescriptorPool> pool_;
    mutable std::unordered_map<const google::protobuf::Descriptor*, Ref<RecordType>> types_;
};

}  // namespace mavo
