#pragma once
// The fields of an HTML form, in the order they were added, encoded for a POST body.
// A form of text fields goes as application/x-www-form-urlencoded; one that carries a
// file goes as multipart/form-data.

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/files.h"
#include "platform/runtime/object.h"

namespace mavo {

class WebForm : public Object {
public:
    struct Field {
        std::string name;
        Bytes value;
        std::string fileName;     // set for a file part
        std::string contentType;  // of a file part
    };

    struct Encoded {
        Bytes body;
        std::string contentType;
    };

    /// Appends a text field; a name given twice is sent twice, in order.
    void AddField(std::string name, std::string_view value);
    /// Appends a file part; the form then encodes as multipart.
    void AddBinaryData(std::string name, Bytes data, std::string fileName = "file.dat",
                       std::string contentType = "application/octet-stream");

    const std::vector<Field>& Fields() const { return fields_; }
    bool IsMultipart() const;
    Encoded Encode() const;

    /// "a b&c" -> "a+b%26c": the escaping of a urlencoded form.
    static std::string EscapeFormText(std::string_view text);

private:
    std::vector<Field> fields_;
};

}  // namespace mavo
