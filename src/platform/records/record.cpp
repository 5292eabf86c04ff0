/*
 * Holds a message as one slot per field of its type and moves values between that form, `Value`
 * and encoded bodies. Scalar kinds share one 64-bit form, `Slot::bits` for a single field and
 * `scalars_` for a list, so reads and writes go through the conversion helpers with the field's
 * kind. Decoding runs `wire::Walk` with a `RecordSink`, encoding runs `RecordWriter`, and both
 * recurse into nested records. Typed access to single fields by name finds the field in the
 * record's own type and indexes the slots directly, while public calls that are handed a
 * `RecordField` pass it through `Own` first.
 */
#include "platform/records/record.h"

#include <bit>
#include <cmath>
#include <limits>

#include "platform/records/wire_format.h"

namespace mavo {

namespace {

// ---- conversions between a field's 64-bit form and Value ----

Value ScalarValue(const RecordField& field, uint64_t bits) {
    // A float sits in the low 32 bits as its bit pattern, so 1.0f is stored as 0x3F800000 and has
    // to be cast back bit by bit, not converted as a number.
    switch (field.kind) {
        case FieldKind::Float: return Value(std::bit_cast<float>(static_cast<uint32_t>(bits)));
        case FieldKind::Double: return Value(std::bit_cast<double>(bits));
        case FieldKind::Bool: return Value(bits != 0);
        // The bits pass through unchanged, so a UInt64 holding 18446744073709551615 comes out as
        // -1.
        default: return Value(static_cast<int64_t>(bits));
    }
}

// Truncates toward zero and clamps to the range of T, because casting a double that T cannot hold
// is undefined in C++. For int32_t, 3e9 gives 2147483647 and -1.9 gives -1.
template <class T>
int64_t Saturate(double d) {
    if (std::isnan(d)) return 0;
    if (d <= static_cast<double>(std::numeric_limits<T>::min())) return static_cast<int64_t>(std::numeric_limits<T>::min());
    // For int64_t the maximum, 2^63 - 1, has no exact double and rounds up to 2^63. Comparing with
    // >= therefore catches 2^63 itself, which the cast below could not hold.
    if (d >= static_cast<double>(std::numeric_limits<T>::max())) return static_cast<int64_t>(std::numeric_limits<T>::max());
    return static_cast<int64_t>(d);
}

uint64_t FromDouble(const RecordField& field, double d) {
    switch (field.kind) {
        case FieldKind::Float: return std::bit_cast<uint32_t>(static_cast<float>(d));
        case FieldKind::Double: return std::bit_cast<uint64_t>(d);
        case FieldKind::Bool: return d != 0;
        case FieldKind::Int32:
        case FieldKind::SInt32:
        case FieldKind::SFixed32:
        // The clamped value is widened as a signed integer, so -1 becomes 64 one bits. `GetInt`
        // relies on this: it casts the bits back without looking at the field's width.
        case FieldKind::Enum: return static_cast<uint64_t>(Saturate<int32_t>(d));
        case FieldKind::UInt32:
        case FieldKind::Fixed32: return static_cast<uint64_t>(Saturate<uint32_t>(d));
        case FieldKind::UInt64:
        case FieldKind::Fixed64:
            // The negated comparison also catches NaN, for which every ordering test is false, so
            // NaN ends up as 0 together with zero and the negatives.
            if (!(d > 0)) return 0;
            // This is 2^64, the first double past the range; UINT64_MAX itself has no exact double
            // to compare with.
            if (d >= 18446744073709551616.0) return UINT64_MAX;
            return static_cast<uint64_t>(d);
        default: return static_cast<uint64_t>(Saturate<int64_t>(d));
    }
}

// The integer counterpart of `FromDouble`. Integer kinds go to `wire::FitToField` here and not
// through `Saturate`, and an unsigned 64-bit value arrives as its bits in `i`.
uint64_t FromInteger(const RecordField& field, int64_t i) {
    switch (field.kind) {
        case FieldKind::Float: return std::bit_cast<uint32_t>(static_cast<float>(i));
        case FieldKind::Double: return std::bit_cast<uint64_t>(static_cast<double>(i));
        case FieldKind::Bool: return i != 0;
        default: return wire::FitToField(field.kind, static_cast<uint64_t>(i));
    }
}

uint64_t ScalarBits(const RecordField& field, const Value& value) {
    switch (value.GetKind()) {
        case Value::Kind::Bool: return FromInteger(field, value.ToBool() ? 1 : 0);
        case Value::Kind::Int: return FromInteger(field, value.ToInt());
        case Value::Kind::Float:
        case Value::Kind::Double: return FromDouble(field, value.ToDouble());
        default: throw ArgumentError(fmt::format("field {} takes a number, not {}", field.name, value.ToString()));
    }
}

std::string TextOf(const RecordField& field, const Value& value) {
    if (!value.IsText()) throw ArgumentError(fmt::format("field {} takes text", field.name));
    return value.Text();
}

Ref<Record> RecordOf(const RecordField& field, const Value& value) {
    auto* record = value.As<Record>();
    if (!record) throw ArgumentError(fmt::format("field {} takes a record", field.name));
    // Types are compared by address. A `RecordSchemas` keeps one `RecordType` per descriptor, so a
    // type with the same full name from another `RecordSchemas` is refused.
    if (&record->Type() != &field.MessageType()) {
        throw ArgumentError(fmt::format("field {} takes a {}, not a {}", field.name, field.MessageType().FullName(),
                                        record->Type().FullName()));
    }
    // The result refers to the caller's record and is no copy, so later changes made through
    // either reference show in both places.
    return Ref<Record>(record);
}

void CheckKind(const RecordField& field, bool ok, const char* wanted) {
    if (!ok) throw ArgumentError(fmt::format("field {} is not {}", field.name, wanted));
}

}  // namespace

// ---- decoding ----

/// Fills a record from the walk over its body.
class RecordSink {
public:
    explicit RecordSink(Record& record) : record_(record) {}

    void Scalar(const RecordField& field, uint64_t bits) {
        if (field.repeated) {
            record_.ListOf(field).scalars_.push_back(bits);
        } else {
            record_.SlotOf(field).bits = bits;
        }
    }
    void Text(const RecordField& field, std::string_view bytes) {
        if (field.repeated) {
            record_.ListOf(field).texts_.emplace_back(bytes);
            return;
        }
        Record::Slot& slot = record_.SlotOf(field);
        // A single bytes field that comes more than once holds all its values joined in
        // arrival order; a string takes the last.
        if (field.kind == FieldKind::Bytes && slot.present) {
            slot.text.append(bytes);
        } else {
            slot.text.assign(bytes);
        }
        slot.present = true;
    }
    void Message(const RecordField& field, wire::Reader& in, int depth) {
        const RecordType& type = field.MessageType();
        Record* child;
        if (field.repeated) {
            auto& records = record_.ListOf(field).records_;
            // A repeated message gets a new record for each arrival, while the single field below
            // keeps filling the record it has.
            records.push_back(Make<Record>(type));
            child = records.back().Get();
        } else {
            // A message that comes more than once is merged into the one already there.
            Record::Slot& slot = record_.SlotOf(field);
            if (!slot.record) slot.record = Make<Record>(type);
            slot.present = true;
            child = slot.record.Get();
        }
        // The nested body is read from the same reader, with a sink of its own, so its fields land
        // in the child and not in this record.
        RecordSink sink(*child);
        wire::Walk(type, in, sink, depth);
    }
    void Unknown(std::string_view raw) { record_.unknown_.append(raw); }

private:
    Record& record_;
};

// ---- encoding ----

struct RecordWriter {
    static void Write(const Record& record, std::string& out) {
        // Going by field number makes the output independent of the order in which the schema
        // declares its fields. The slot is still found through the field's declaration index.
        for (const RecordField* field : record.type_->FieldsByNumber()) {
            const Record::Slot& slot = record.SlotOf(*field);
            if (field->repeated) {
                // A list that was never touched has not been made yet and writes nothing, just
                // like an empty one.
                if (slot.list) WriteList(*field, *slot.list, out);
            } else if (field->IsScalar()) {
                // No presence flag is consulted for scalars: the field and its bits decide. `Has`
                // asks the same function, so the two agree.
                if (wire::WritesScalar(*field, slot.bits)) wire::PutScalar(out, *field, slot.bits);
            } else if (field->IsText()) {
                if (slot.present && wire::WritesText(*field, slot.text)) wire::PutDelimited(out, *field, slot.text);
            } else if (field->kind == FieldKind::Message) {
                if (slot.present && slot.record) WriteNested(*field, *slot.record, out);
            }
        }
        out.append(record.unknown_);
    }

    static void WriteList(const RecordField& field, const RecordList& list, std::string& out) {
        // Always one entry per element, never packed.
        if (field.IsScalar()) {
            for (uint64_t bits : list.scalars_) wire::PutScalar(out, field, bits);
        } else if (field.IsText()) {
            for (const std::string& text : list.texts_) wire::PutDelimited(out, field, text);
        } else if (field.kind == FieldKind::Message) {
            for (const Ref<Record>& r : list.records_) WriteNested(field, *r, out);
        }
    }

    // The body is appended straight to `out` between the two calls, without a temporary string.
    // Each level keeps its own `start`, so an inner message is closed before the one around it.
    static void WriteNested(const RecordField& field, const Record& record, std::string& out) {
        size_t start = wire::BeginNested(out, field);
        Write(record, out);
        wire::EndNested(out, start);
    }
};

// ---- Record ----

Record::Record(const RecordType& type)
    : schemas_(&type.Schemas()), type_(&type), slots_(type.Fields().size()) {
    // Lists are left unmade here, and message fields start out holding nothing, since
    // `defaultPresent` is set for single text fields only.
    for (const RecordField& field : type.Fields()) {
        Slot& slot = SlotOf(field);
        slot.bits = field.defaultBits;
        if (field.defaultPresent) {
            slot.present = true;
            slot.text = field.defaultText;
        }
    }
}

Ref<Record> Record::Decode(const RecordType& type, std::span<const uint8_t> body) {
    Ref<Record> record = Make<Record>(type);
    // When `Merge` throws, the new record goes away with its `Ref`, so the caller never sees a
    // partly filled one.
    record->Merge(body);
    return record;
}

Ref<Record> Record::Decode(const RecordType& type, std::string_view body) {
    return Decode(type, std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
}

void Record::Merge(std::span<const uint8_t> body) {
    wire::Reader in(body.data(), body.data() + body.size());
    RecordSink sink(*this);
    wire::Walk(*type_, in, sink, 0);
}

std::string Record::Encode() const {
    std::string out;
    EncodeTo(out);
    return out;
}

void Record::EncodeTo(std::string& out) const { RecordWriter::Write(*this, out); }

const RecordField& Record::Own(const RecordField& field) const {
    // The slot number is checked against the size before it is used as an index, then the address
    // settles it. For a record with two fields, a foreign field with slot 3 fails the first test;
    // one with slot 1 passes it and fails the second.
    auto slot = static_cast<size_t>(field.slot);
    if (slot >= slots_.size() || &type_->Fields()[slot] != &field) {
        throw ArgumentError(fmt::format("field {} is not one of {}", field.name, type_->FullName()));
    }
    return field;
}

bool Record::Has(const RecordField& field) const {
    const Slot& slot = SlotOf(Own(field));
    // Merely reading a list makes it, so the element count decides here and not whether the list
    // exists.
    if (field.repeated) return slot.list && slot.list->Count() > 0;
    if (field.IsScalar()) return wire::WritesScalar(field, slot.bits);
    return slot.present;
}

Value Record::Get(const RecordField& field) const {
    const Slot& slot = SlotOf(Own(field));
    // A read may have to make the missing list and store it in the slot, hence the cast. Elements
    // added to the returned list then belong to this record.
    if (field.repeated) return Value(Ref<RecordList>(&const_cast<Record*>(this)->ListOf(field)));
    if (field.IsScalar()) return ScalarValue(field, slot.bits);
    if (!slot.present) return Value();
    if (field.IsText()) return Value(slot.text);
    return Value(slot.record);
}

void Record::Set(const RecordField& field, const Value& value) {
    if (field.repeated) throw ArgumentError(fmt::format("field {} is a list: fill it, it is never replaced", field.name));
    Slot& slot = SlotOf(Own(field));
    // Scalars are handled before the null check, so null reaches `ScalarBits` and throws; a scalar
    // goes back to its default through `Reset`. Each conversion finishes before the slot changes,
    // so a rejected value leaves the field as it was.
    if (field.IsScalar()) {
        slot.bits = ScalarBits(field, value);
    } else if (value.IsNull()) {
        slot.present = false;
        slot.text.clear();
        slot.record.Reset();
    } else if (field.IsText()) {
        slot.text = TextOf(field, value);
        slot.present = true;
    } else if (field.kind == FieldKind::Message) {
        slot.record = RecordOf(field, value);
        slot.present = true;
    } else {
        throw ArgumentError(fmt::format("field {} cannot be set", field.name));
    }
}

void Record::Reset(const RecordField& field) {
    Slot& slot = SlotOf(Own(field));
    // The list is emptied in place and not dropped, so references handed out earlier by `Get` or
    // `List` still lead to this field's elements.
    if (slot.list) slot.list->Clear();
    slot.bits = field.defaultBits;
    slot.present = field.defaultPresent;
    slot.text = field.defaultText;
    slot.record.Reset();
}

// Because the field is looked up in this record's own type, callers may use `SlotOf` on the result
// without `Own`. Lists are turned away separately, since a repeated field has the kind of its
// elements and would pass the kind check.
const RecordField& Record::Single(std::string_view name, bool wantText) const {
    const RecordField& field = type_->Field(name);
    CheckKind(field, !field.repeated, "single");
    CheckKind(field, wantText ? field.IsText() : field.IsScalar(), wantText ? "text" : "a number");
    return field;
}

int64_t Record::GetInt(std::string_view name) const {
    const RecordField& field = Single(name, false);
    uint64_t bits = SlotOf(field).bits;
    // The bits of a floating field are a pattern and not a number, so the value is decoded first
    // and then clamped: a Double of 2.9 reads as 2.
    if (field.kind == FieldKind::Float || field.kind == FieldKind::Double) return Saturate<int64_t>(ScalarValue(field, bits).ToDouble());
    return static_cast<int64_t>(bits);
}

uint64_t Record::GetUInt(std::string_view name) const {
    const RecordField& field = Single(name, false);
    uint64_t bits = SlotOf(field).bits;
    if (field.kind == FieldKind::Float || field.kind == FieldKind::Double) {
        double d = ScalarValue(field, bits).ToDouble();
        if (!(d > 0)) return 0;
        return d >= 18446744073709551616.0 ? UINT64_MAX : static_cast<uint64_t>(d);
    }
    return bits;
}

double Record::GetNumber(std::string_view name) const {
    const RecordField& field = Single(name, false);
    uint64_t bits = SlotOf(field).bits;
    // `ScalarValue` carries these as signed integers, which would turn 2^63 into -2^63, so the
    // unsigned bits are converted directly.
    if (field.kind == FieldKind::UInt64 || field.kind == FieldKind::Fixed64) return static_cast<double>(bits);
    return ScalarValue(field, bits).ToDouble();
}

bool Record::GetBool(std::string_view name) const { return SlotOf(Single(name, false)).bits != 0; }

const std::string& Record::GetText(std::string_view name) const { return SlotOf(Single(name, true)).text; }

// The pointer carries no reference of its own: clearing or replacing the field may free the record
// behind it.
Record* Record::GetRecord(std::string_view name) const {
    const RecordField& field = type_->Field(name);
    CheckKind(field, field.kind == FieldKind::Message && !field.repeated, "a single message");
    const Slot& slot = SlotOf(field);
    return slot.present ? slot.record.Get() : nullptr;
}

Record& Record::MutableRecord(std::string_view name) {
    const RecordField& field = type_->Field(name);
    CheckKind(field, field.kind == FieldKind::Message && !field.repeated, "a single message");
    Slot& slot = SlotOf(field);
    if (!slot.present || !slot.record) slot.record = Make<Record>(field.MessageType());
    slot.present = true;
    return *slot.record;
}

void Record::SetInt(std::string_view name, int64_t value) {
    const RecordField& field = Single(name, false);
    SlotOf(field).bits = FromInteger(field, value);
}

void Record::SetUInt(std::string_view name, uint64_t value) {
    const RecordField& field = Single(name, false);
    // As an int64_t, a value from 2^63 up would be negative, and a floating field would store that
    // negative number. Integer fields do not mind, because `FromInteger` casts back to the same
    // bits.
    if (field.kind == FieldKind::Float || field.kind == FieldKind::Double) {
        SlotOf(field).bits = FromDouble(field, static_cast<double>(value));
    } else {
        SlotOf(field).bits = FromInteger(field, static_cast<int64_t>(value));
    }
}

void Record::SetNumber(std::string_view name, double value) {
    const RecordField& field = Single(name, false);
    SlotOf(field).bits = FromDouble(field, value);
}

void Record::SetBool(std::string_view name, bool value) {
    const RecordField& field = Single(name, false);
    SlotOf(field).bits = FromInteger(field, value ? 1 : 0);
}

void Record::SetText(std::string_view name, std::string value) {
    Slot& slot = SlotOf(Single(name, true));
    slot.text = std::move(value);
    slot.present = true;
}

RecordList& Record::List(const RecordField& field) {
    CheckKind(Own(field), field.repeated, "a list");
    return ListOf(field);
}

RecordList& Record::ListOf(const RecordField& field) {
    Slot& slot = SlotOf(field);
    // Once made, the list stays in its slot for the life of the record, which keeps returned
    // references to it usable.
    if (!slot.list) slot.list = Make<RecordList>(field);
    return *slot.list;
}

const RecordList& Record::List(const RecordField& field) const { return const_cast<Record*>(this)->List(field); }

// ---- RecordList ----

int RecordList::Count() const {
    // The field's kind picks which of the three vectors holds the elements, and the other two stay
    // empty. Every method that touches elements has to choose by the same rule.
    if (field_->IsScalar()) return static_cast<int>(scalars_.size());
    if (field_->IsText()) return static_cast<int>(texts_.size());
    return static_cast<int>(records_.size());
}

Value RecordList::GetValue(int index) const {
    // The check has to come before the cast, which would turn an index of -1 into a huge size_t.
    CheckIndex(index, Count());
    auto i = static_cast<size_t>(index);
    if (field_->IsScalar()) return ScalarValue(*field_, scalars_[i]);
    if (field_->IsText()) return Value(texts_[i]);
    return Value(records_[i]);
}

void RecordList::SetValue(int index, const Value& value) {
    CheckIndex(index, Count());
    auto i = static_cast<size_t>(index);
    if (field_->IsScalar()) {
        scalars_[i] = ScalarBits(*field_, value);
    } else if (field_->IsText()) {
        texts_[i] = TextOf(*field_, value);
    } else {
        records_[i] = RecordOf(*field_, value);
    }
}

void RecordList::AddValue(const Value& value) {
    // The value is converted before anything is appended, so one of the wrong kind throws and
    // leaves the list as it was.
    if (field_->IsScalar()) {
        scalars_.push_back(ScalarBits(*field_, value));
    } else if (field_->IsText()) {
        texts_.push_back(TextOf(*field_, value));
    } else {
        records_.push_back(RecordOf(*field_, value));
    }
}

void RecordList::RemoveAt(int index) {
    // Checked first because an iterator moved outside the vector is undefined, even before `erase`
    // uses it.
    CheckIndex(index, Count());
    if (field_->IsScalar()) {
        scalars_.erase(scalars_.begin() + index);
    } else if (field_->IsText()) {
        texts_.erase(texts_.begin() + index);
    } else {
        records_.erase(records_.begin() + index);
    }
}

void RecordList::Clear() {
    scalars_.clear();
    texts_.clear();
    records_.clear();
}

int64_t RecordList::Int(int index) const {
    CheckKind(*field_, field_->IsScalar(), "a number list");
    CheckIndex(index, Count());
    return static_cast<int64_t>(scalars_[static_cast<size_t>(index)]);
}

uint64_t RecordList::UInt(int index) const { return static_cast<uint64_t>(Int(index)); }

double RecordList::Number(int index) const {
    CheckKind(*field_, field_->IsScalar(), "a number list");
    CheckIndex(index, Count());
    uint64_t bits = scalars_[static_cast<size_t>(index)];
    // Converted from the unsigned bits for the same reason as in `Record::GetNumber`.
    if (field_->kind == FieldKind::UInt64 || field_->kind == FieldKind::Fixed64) return static_cast<double>(bits);
    return ScalarValue(*field_, bits).ToDouble();
}

bool RecordList::Bool(int index) const { return Int(index) != 0; }

// The reference points into `texts_`, so adding or removing elements may invalidate it.
const std::string& RecordList::Text(int index) const {
    CheckKind(*field_, field_->IsText(), "a text list");
    CheckIndex(index, Count());
    return texts_[static_cast<size_t>(index)];
}

Record& RecordList::At(int index) const {
    CheckKind(*field_, field_->kind == FieldKind::Message, "a message list");
    CheckIndex(index, Count());
    return *records_[static_cast<size_t>(index)];
}

void RecordList::AddInt(int64_t value) {
    CheckKind(*field_, field_->IsScalar(), "a number list");
    scalars_.push_back(FromInteger(*field_, value));
}

void RecordList::AddUInt(uint64_t value) { AddInt(static_cast<int64_t>(value)); }

void RecordList::AddNumber(double value) {
    CheckKind(*field_, field_->IsScalar(), "a number list");
    // Clamps as `Record::SetNumber` does: adding -5 to a UInt32 list stores 0.
    scalars_.push_back(FromDouble(*field_, value));
}

void RecordList::AddBool(bool value) { AddInt(value ? 1 : 0); }

void RecordList::AddText(std::string value) {
    CheckKind(*field_, field_->IsText(), "a text list");
    texts_.push_back(std::move(value));
}

Record& RecordList::AddRecord() {
    CheckKind(*field_, field_->kind == FieldKind::Message, "a message list");
    records_.push_back(Make<Record>(field_->MessageType()));
    // The reference is to the record that the `Ref` holds and not to the vector's element, so it
    // outlives later growth of the list.
    return *records_.back();
}

}  // namespace mavo
