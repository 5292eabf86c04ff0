/*
 * Builds protobuf descriptors from serialized descriptor sets and turns them into the field
 * layouts that records use. `Load` adds schema files to one descriptor pool, where `Find` and
 * `Get` look up full names. `TypeOf` makes a `RecordType` the first time its descriptor is asked
 * for and keeps it in `types_`, so each descriptor has a single layout whose address identifies
 * the type. Nested message types are resolved later still, when a field's `MessageType` is first
 * called.
 */
#include "platform/records/record_schemas.h"

#include <google/protobuf/descriptor.pb.h>

#include <bit>
#include <functional>

#include "platform/records/record.h"
#include "platform/records/wire_format.h"

namespace mavo {

namespace pb = google::protobuf;

namespace {

FieldKind KindOf(const pb::FieldDescriptor& field) {
    switch (field.type()) {
        case pb::FieldDescriptor::TYPE_INT32: return FieldKind::Int32;
        case pb::FieldDescriptor::TYPE_SINT32: return FieldKind::SInt32;
        case pb::FieldDescriptor::TYPE_SFIXED32: return FieldKind::SFixed32;
        case pb::FieldDescriptor::TYPE_ENUM: return FieldKind::Enum;
        case pb::FieldDescriptor::TYPE_INT64: return FieldKind::Int64;
        case pb::FieldDescriptor::TYPE_SINT64: return FieldKind::SInt64;
        case pb::FieldDescriptor::TYPE_SFIXED64: return FieldKind::SFixed64;
        case pb::FieldDescriptor::TYPE_UINT32: return FieldKind::UInt32;
        case pb::FieldDescriptor::TYPE_FIXED32: return FieldKind::Fixed32;
        case pb::FieldDescriptor::TYPE_UINT64: return FieldKind::UInt64;
        case pb::FieldDescriptor::TYPE_FIXED64: return FieldKind::Fixed64;
        case pb::FieldDescriptor::TYPE_FLOAT: return FieldKind::Float;
        case pb::FieldDescriptor::TYPE_DOUBLE: return FieldKind::Double;
        case pb::FieldDescriptor::TYPE_BOOL: return FieldKind::Bool;
        case pb::FieldDescriptor::TYPE_STRING: return FieldKind::String;
        case pb::FieldDescriptor::TYPE_BYTES: return FieldKind::Bytes;
        case pb::FieldDescriptor::TYPE_MESSAGE: return FieldKind::Message;
        // Groups are the one protobuf type not listed above, and they end up here.
        default: return FieldKind::Unsupported;
    }
}

// Gives the default in the 64-bit form that record slots use. Signed values are widened through
// int64_t, so a default of -1 becomes 64 one bits, and a float keeps its 32-bit pattern in the low
// half. A field without a declared default gets zero bits.
uint64_t DefaultBits(const pb::FieldDescriptor& field, FieldKind kind) {
    if (field.is_repeated() || !field.has_default_value()) return 0;
    switch (kind) {
        case FieldKind::Int32:
        case FieldKind::SInt32:
        case FieldKind::SFixed32: return static_cast<uint64_t>(int64_t{field.default_value_int32()});
        case FieldKind::Enum: return static_cast<uint64_t>(int64_t{field.default_value_enum()->number()});
        case FieldKind::Int64:
        case FieldKind::SInt64:
        case FieldKind::SFixed64: return static_cast<uint64_t>(field.default_value_int64());
        case FieldKind::UInt32:
        case FieldKind::Fixed32: return field.default_value_uint32();
        case FieldKind::UInt64:
        case FieldKind::Fixed64: return field.default_value_uint64();
        case FieldKind::Float: return std::bit_cast<uint32_t>(field.default_value_float());
        case FieldKind::Double: return std::bit_cast<uint64_t>(field.default_value_double());
        case FieldKind::Bool: return field.default_value_bool();
        default: return 0;
    }
}

// Gathers all errors of one file into a single line for the exception. Each entry starts with a
// space and ends with a semicolon, and names the file when the pool reports no element.
struct ErrorText : pb::DescriptorPool::ErrorCollector {
    void AddError(const std::string& filename, const std::string& element, const pb::Message*, ErrorLocation,
                  const std::string& message) override {
        text += " " + (element.empty() ? filename : element) + ": " + message + ";";
    }
    std::string text;
};

}  // namespace

bool RecordField::IsWideInteger() const {
    switch (kind) {
        case FieldKind::Int64:
        case FieldKind::SInt64:
        case FieldKind::SFixed64:
        case FieldKind::UInt64:
        case FieldKind::Fixed64: return true;
        default: return false;
    }
}

const RecordType& RecordField::MessageType() const {
    // Resolved on first use and then cached. Doing this in the `RecordType` constructor would
    // never end for a message that contains itself, directly or through another type.
    if (!messageType_) {
        if (kind != FieldKind::Message) throw ArgumentError("field " + name + " holds no message");
        messageType_ = &schemas_->TypeOf(*descriptor->message_type());
    }
    return *messageType_;
}

RecordType::RecordType(const RecordSchemas& schemas, const pb::Descriptor& descriptor)
    : schemas_(&schemas), descriptor_(&descriptor) {
    int count = descriptor.field_count();
    // The vector gets its full size before any pointer to an element is taken. The number and name
    // indexes all point into it, so it must not grow or be reordered afterwards.
    fields_.resize(static_cast<size_t>(count));
    uint32_t highest = 0;
    for (int i = 0; i < count; ++i) {
        const pb::FieldDescriptor& d = *descriptor.field(i);
        RecordField& f = fields_[static_cast<size_t>(i)];
        f.descriptor = &d;
        f.name = d.name();
        f.number = d.number();
        // The declaration index is also the field's position in every record's slots, which is why
        // a record makes exactly as many slots as there are fields.
        f.slot = i;
        f.kind = KindOf(d);
        f.wireType = wire::WireTypeOf(f.kind);
        f.repeated = d.is_repeated();
        f.required = d.is_required();
        f.defaultBits = DefaultBits(d, f.kind);
        if (f.IsText() && !f.repeated) {
            // An optional string starts as its default text; bytes and required strings
            // start as nothing unless the schema gives a default.
            f.defaultPresent = !f.required && (f.kind == FieldKind::String || d.has_default_value());
            if (f.defaultPresent) f.defaultText = d.default_value_string();
        }
        f.schemas_ = &schemas;
        highest = std::max(highest, static_cast<uint32_t>(f.number));
    }
    for (const RecordField& f : fields_) byNumber_.push_back(&f);
    // Declaration order is free in a schema, so this sorted view gives `RecordWriter` its order
    // while `fields_` stays as declared.
    std::sort(byNumber_.begin(), byNumber_.end(), [](auto* a, auto* b) { return a->number < b->number; });
    // Tags are small in practice; a sparse map serves the rare type with huge ones.
    constexpr uint32_t kDenseLimit = 1024;
    // One entry more than the highest number, so that the number itself is the index. A highest
    // number of 5 gives entries 0 to 5; a highest of 5000 gives 0 to 1024, and field 5000 goes to
    // the sparse map. Entry 0 stays null, as protobuf numbers start at 1.
    dense_.assign(std::min(highest, kDenseLimit) + 1, nullptr);
    for (const RecordField& f : fields_) {
        auto number = static_cast<uint32_t>(f.number);
        if (number < dense_.size()) {
            dense_[number] = &f;
        } else {
            sparse_.emplace(number, &f);
        }
        byName_.emplace(f.name, &f);
    }
}

const RecordField* RecordType::FindField(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const RecordField& RecordType::Field(std::string_view name) const {
    if (const RecordField* f = FindField(name)) return *f;
    throw ArgumentError(fmt::format("{} has no field {}", FullName(), name));
}

Ref<Record> RecordType::New() const { return Make<Record>(*this); }

RecordSchemas::RecordSchemas() : pool_(std::make_unique<pb::DescriptorPool>()) {}
RecordSchemas::~RecordSchemas() = default;

void RecordSchemas::Load(std::string_view descriptorSet) {
    pb::FileDescriptorSet set;
    if (!set.ParseFromArray(descriptorSet.data(), static_cast<int>(descriptorSet.size()))) {
        throw RecordFormatError("not a descriptor set");
    }
    // Build each file after its imports, whatever order the set lists them in.
    std::unordered_map<std::string_view, const pb::FileDescriptorProto*> pending;
    // The keys are views of names owned by `set`, which outlives the map. If two files in the set
    // share a name, only the first is kept.
    for (const pb::FileDescriptorProto& file : set.file()) pending.emplace(file.name(), &file);
    std::function<void(const pb::FileDescriptorProto&)> build = [&](const pb::FileDescriptorProto& file) {
        // Removed before its imports are visited, so files that import each other cannot recurse
        // forever. It also makes the loop below end, since each call takes at least one file out.
        pending.erase(file.name());
        for (const std::string& dependency : file.dependency()) {
            auto it = pending.find(dependency);
            // With a listed before b and a importing b, b is built inside the call for a. An
            // import that is not pending must already be in the pool, from this set or an earlier
            // `Load`; otherwise the build below reports it.
            if (it != pending.end()) build(*it->second);
        }
        ErrorText errors;
        if (!pool_->BuildFileCollectingErrors(file, &errors)) {
            // Files built before the failing one stay in the pool.
            throw ArgumentError("schema file " + file.name() + " does not build:" + errors.text);
        }
    };
    while (!pending.empty()) build(*pending.begin()->second);
}

void RecordSchemas::Load(std::span<const uint8_t> descriptorSet) {
    Load(std::string_view(reinterpret_cast<const char*>(descriptorSet.data()), descriptorSet.size()));
}

const RecordType* RecordSchemas::Find(std::string_view fullName) const {
    // Descriptors write full type names with a leading dot, so ".shop.Item" finds the same type as
    // "shop.Item".
    if (!fullName.empty() && fullName.front() == '.') fullName.remove_prefix(1);
    const pb::Descriptor* d = pool_->FindMessageTypeByName(std::string(fullName));
    return d ? &TypeOf(*d) : nullptr;
}

const RecordType& RecordSchemas::Get(std::string_view fullName) const {
    if (const RecordType* type = Find(fullName)) return *type;
    throw ArgumentError(fmt::format("unknown message type {}", fullName));
}

const RecordType& RecordSchemas::TypeOf(const pb::Descriptor& descriptor) const {
    // Although the method is const, a first request adds to `types_`. Records compare types by
    // address, so a second `RecordType` must never be made for the same descriptor.
    auto& slot = types_[&descriptor];
    if (!slot) slot = Make<RecordType>(*this, descriptor);
    return *slot;
}

Ref<RecordType> RecordSchemas::Share(std::string_view fullName) const {
    const RecordType* type = Find(fullName);
    // `Find` has already put the type into `types_`, so `at` finds its entry. An unknown name
    // gives an empty `Ref` and does not throw as `Get` does.
    return type ? types_.at(&type->Descriptor()) : Ref<RecordType>();
}

}  // namespace mavo
