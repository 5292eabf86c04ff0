#pragma once
// `Record`: one message held in memory, read and written by field name.
//
// A record keeps one value per field. Scalars carry no "was set" flag: an optional scalar
// that holds its default is not written, and a required one is always written. A string,
// bytes or message field may hold nothing, and then is left out whatever its label. A
// repeated field's list always exists and is only ever filled, never replaced. Fields the
// type does not know (or that arrived in another wire type) are kept as raw bytes and
// written back unchanged, after the known ones.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/records/record_schemas.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/value.h"

namespace mavo {

class RecordList;

class Record final : public Object {
public:
    explicit Record(const RecordType& type);

    const RecordType& Type() const { return *type_; }
    std::string Describe() const override { return type_->FullName(); }

    /// Decodes a body into a new record of `type`; throws `RecordFormatError`.
    static Ref<Record> Decode(const RecordType& type, std::span<const uint8_t> body);
    static Ref<Record> Decode(const RecordType& type, std::string_view body);
    /// Decodes a body into this record: scalars and texts take the last value, messages
    /// merge, lists append. On failure the record may be partly filled.
    void Merge(std::span<const uint8_t> body);
    std::string Encode() const;
    void EncodeTo(std::string& out) const;

    /// Whether the field would be written: a string, bytes or message field that holds a
    /// value, a required scalar, an optional scalar away from its default, a list with
    /// elements.
    bool Has(std::string_view name) const { return Has(type_->Field(name)); }
    bool Has(const RecordField& field) const;

    /// The field as a `Value`: a number or bool, text (null when it holds nothing), the
    /// nested record (null when nothing) or the field's list. A 64-bit unsigned value
    /// travels as its bits in a signed integer.
    Value Get(std::string_view name) const { return Get(type_->Field(name)); }
    Value Get(const RecordField& field) const;
    /// Sets a single field from a `Value`: numbers convert (floats saturate into integer
    /// fields), null makes a text or message field hold nothing, a message field takes a
    /// record of its own type. Throws `ArgumentError` on a list or a value of the wrong kind.
    void Set(std::string_view name, const Value& value) { Set(type_->Field(name), value); }
    void Set(const RecordField& field, const Value& value);
    /// Puts the field back to its construction value (a list is emptied).
    void Reset(std::string_view name) { Reset(type_->Field(name)); }
    void Reset(const RecordField& field);

    // Typed reads for host code; each checks the field's kind.
    int64_t GetInt(std::string_view name) const;
    uint64_t GetUInt(std::string_view name) const;
    double GetNumber(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    /// The text or bytes; empty when the field holds nothing.
    const std::string& GetText(std::string_view name) const;
    /// The nested record, or null when the field holds nothing.
    Record* GetRecord(std::string_view name) const;
    /// The nested record, made with construction values when the field held nothing.
    Record& MutableRecord(std::string_view name);
    RecordList& GetList(std::string_view name) { return List(type_->Field(name)); }
    const RecordList& GetList(std::string_view name) const { return List(type_->Field(name)); }

    void SetInt(std::string_view name, int64_t value);
    void SetUInt(std::string_view name, uint64_t value);
    void SetNumber(std::string_view name, double value);
    void SetBool(std::string_view name, bool value);
    void SetText(std::string_view name, std::string value);

    /// The raw bytes of the fields kept as unknown, in arrival order.
    const std::string& UnknownFields() const { return unknown_; }

    RecordList& List(const RecordField& field);
    const RecordList& List(const RecordField& field) const;

private:
    friend class RecordSink;
    friend struct RecordWriter;

    struct Slot {
        uint64_t bits = 0;
        bool present = false;  // a string, bytes or message field holds a value
        std::string text;
        Ref<Record> record;
        Ref<RecordList> list;  // made on first use; an absent list reads as empty
    };

    const Slot& SlotOf(const RecordField& field) const { return slots_[static_cast<size_t>(field.slot)]; }
    Slot& SlotOf(const RecordField& field) { return slots_[static_cast<size_t>(field.slot)]; }
    /// Throws unless the field is one of this record's type (a field of another type would
    /// index the wrong slot).
    const RecordField& Own(const RecordField& field) const;
    RecordList& ListOf(const RecordField& field);
    const RecordField& Single(std::string_view name, bool wantText) const;

    Ref<const RecordSchemas> schemas_;  // keeps the layout this record points into alive
    const RecordType* type_;
    std::vector<Slot> slots_;
    std::string unknown_;
};

/// The list of one repeated field. Elements are of the field's kind; the `Value` side
/// converts as `Record::Set` does.
class RecordList final : public ListBase {
public:
    explicit RecordList(const RecordField& field) : field_(&field) {}

    const RecordField& Field() const { return *field_; }

    int Count() const override;
    Value GetValue(int index) const override;
    void SetValue(int index, const Value& value) override;
    void AddValue(const Value& value) override;
    void RemoveAt(int index) override;
    void Clear() override;
    Ref<ListBase> NewEmpty() const override { return Make<RecordList>(*field_); }

    int64_t Int(int index) const;
    uint64_t UInt(int index) const;
    double Number(int index) const;
    bool Bool(int index) const;
    const std::string& Text(int index) const;
    Record& At(int index) const;

    void AddInt(int64_t value);
    void AddUInt(uint64_t value);
    void AddNumber(double value);
    void AddBool(bool value);
    void AddText(std::string value);
    /// Appends a new record of the field's type and returns it.
    Record& AddRecord();

private:
    friend class Record;
    friend class RecordSink;
    friend struct RecordWriter;

    const RecordField* field_;
    std::vector<uint64_t> scalars_;
    std::vector<std::string> texts_;
    std::vector<Ref<Record>> records_;
};

}  // namespace mavo
