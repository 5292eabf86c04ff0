/*
 * Turns a message into indented text by recursion: `Dump` picks the form by the value's kind, and
 * `DumpField` returns to it for nested values. Records and lists open with a line break, so their
 * contents begin below the caption.
 */
#include "net/net_log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "platform/records/record.h"

namespace mavo {

namespace {

constexpr const char* kMasked = "******";

bool IsSecret(std::string_view name) {
    std::string lower(name);
    // `tolower` is undefined for a negative char, hence the unsigned parameter.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("password") != std::string::npos || lower.find("passwd") != std::string::npos;
}

void Indent(std::string& out, int depth) {
    out.append(static_cast<size_t>(depth) * 2, ' ');
}

void Dump(std::string& out, const Value& value, int depth);

void DumpScalar(std::string& out, const Value& value) {
    out += value.ToString();
    out += ',';
}

void DumpField(std::string& out, const Record& record, const RecordField& field, int depth) {
    Indent(out, depth);
    out += field.name;
    out += " : ";
    Value value = record.Get(field);
    // Tested before the bytes case, so a bytes field with such a name shows the mask and not its
    // length.
    if (IsSecret(field.name) && value.IsText()) {
        out += kMasked;
        out += ',';
    } else if (field.kind == FieldKind::Bytes && value.IsText()) {
        out += fmt::format("byte[{}],", value.Text().size());
    } else {
        Dump(out, value, depth);
    }
    out += '\n';
}

void Dump(std::string& out, const Value& value, int depth) {
    if (value.IsNull()) {
        out += "Null";
        return;
    }
    if (auto* record = value.As<Record>()) {
        out += '\n';
        for (const RecordField& field : record->Type().Fields()) DumpField(out, *record, field, depth + 1);
        return;
    }
    if (auto* list = value.As<ListBase>()) {
        out += '\n';
        for (int i = 0; i < list->Count(); ++i) {
            Indent(out, depth + 1);
            out += fmt::format("[{}] : ", i);
            // The element's caption sits at depth + 1, so a record inside it indents its fields at
            // depth + 2.
            Dump(out, list->GetValue(i), depth + 1);
            out += '\n';
        }
        return;
    }
    DumpScalar(out, value);
}

}  // namespace

std::string DumpMessage(const Value& message) {
    std::string out;
    // Starting at -1 puts the outermost fields at depth 0, without indent. `Indent` itself must
    // not get a negative depth, which its cast would turn into a huge count.
    Dump(out, message, -1);
    // A message's block starts on the line after its caption; the log supplies that break.
    if (!out.empty() && out.front() == '\n') out.erase(0, 1);
    return out;
}

}  // namespace mavo
