// The record classes the scripts reach: a message type, a message read and written by field
// name (`message.x`, `message.x = 1`), and the list of a repeated field.

#include "platform/records/records_types.h"

#include "platform/records/record.h"
#include "platform/script/types.h"

namespace mavo {

namespace {
Bytes EncodeRecord(const Record& record) {
    std::string body = record.Encode();
    return Bytes(body.begin(), body.end());
}
}  // namespace

void RegisterRecordsTypes(Types& types) {
    types.Class<RecordType>("RecordType")
        .Property(
            "FullName", +[](const RecordType& type) { return type.FullName(); })
        .Method("New", &RecordType::New)
        .Method(
            "Decode", +[](const RecordType& type, const Bytes& body) { return Record::Decode(type, body); });
    // A name that is no method of the record reads or writes the field of that name.
    types.Class<Record>("Record")
        .Property(
            "Type",
            +[](const Record& record) { return Ref<RecordType>(const_cast<RecordType*>(&record.Type())); })
        .Method(
            "get_Item", +[](const Record& record, const std::string& name) { return record.Get(name); })
        .Method(
            "set_Item",
            +[](Record& record, const std::string& name, const Value& value) { record.Set(name, value); })
        .Method(
            "Has", +[](const Record& record, const std::string& name) { return record.Has(name); })
        .Method(
            "Reset", +[](Record& record, const std::string& name) { record.Reset(name); })
        .Method("Encode", &EncodeRecord);
    types.Class<RecordList, ListBase>("RecordList")
        .Method(
            "AddRecord", +[](RecordList& list) { return Ref<Record>(&list.AddRecord()); });
}

}  // namespace mavo
