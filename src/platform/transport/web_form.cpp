#include "platform/transport/web_form.h"

#include <algorithm>
#include <random>

namespace mavo {

namespace {
void Append(Bytes& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
}

// A name inside a quoted header parameter: quotes and line breaks would end the header,
// so they are percent-escaped as browsers do.
std::string QuoteParameter(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"')
            out += "%22";
        else if (c == '\r')
            out += "%0D";
        else if (c == '\n')
            out += "%0A";
        else
            out.push_back(c);
    }
    out.push_back('"');
    return out;
}

std::string HeaderSafe(std::string_view text) {
    std::string out(text);
    std::erase_if(out, [](char c) { return c == '\r' || c == '\n'; });
    return out;
}

bool Contains(const Bytes& data, std::string_view needle) {
    return std::search(data.begin(), data.end(), needle.begin(), needle.end()) != data.end();
}

std::string RandomBoundary() {
    static constexpr std::string_view alphabet =
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::random_device device;
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    std::string boundary = "mavo-form-";
    for (int i = 0; i < 32; ++i) boundary.push_back(alphabet[pick(device)]);
    return boundary;
}
}  // namespace

void WebForm::AddField(std::string name, std::string_view value) {
    fields_.push_back({std::move(name), Bytes(value.begin(), value.end()), {}, {}});
}

void WebForm::AddBinaryData(std::string name, Bytes data, std::string fileName, std::string contentType) {
    if (fileName.empty()) fileName = "file.dat";
    if (contentType.empty()) contentType = "application/octet-stream";
    fields_.push_back({std::move(name), std::move(data), std::move(fileName), std::move(contentType)});
}

bool WebForm::IsMultipart() const {
    return std::any_of(fields_.begin(), fields_.end(), [](const Field& f) { return !f.fileName.empty(); });
}

std::string WebForm::EscapeFormText(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.' || c == '~';
        if (plain) {
            out.push_back(static_cast<char>(c));
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

WebForm::Encoded WebForm::Encode() const {
    Encoded encoded;
    if (!IsMultipart()) {
        std::string body;
        for (const auto& field : fields_) {
            if (!body.empty()) body.push_back('&');
            body += EscapeFormText(field.name);
            body.push_back('=');
            body += EscapeFormText(
                std::string_view(reinterpret_cast<const char*>(field.value.data()), field.value.size()));
        }
        encoded.body.assign(body.begin(), body.end());
        encoded.contentType = "application/x-www-form-urlencoded";
        return encoded;
    }

    std::string boundary;
    do {
        boundary = RandomBoundary();
    } while (std::any_of(fields_.begin(), fields_.end(),
                         [&](const Field& f) { return Contains(f.value, boundary); }));

    for (const auto& field : fields_) {
        Append(encoded.body, "--" + boundary + "\r\n");
        Append(encoded.body, "Content-Disposition: form-data; name=" + QuoteParameter(field.name));
        if (!field.fileName.empty()) {
            Append(encoded.body, "; filename=" + QuoteParameter(field.fileName) + "\r\n");
            Append(encoded.body, "Content-Type: " + HeaderSafe(field.contentType));
        }
        Append(encoded.body, "\r\n\r\n");
        encoded.body.insert(encoded.body.end(), field.value.begin(), field.value.end());
        Append(encoded.body, "\r\n");
    }
    Append(encoded.body, "--" + boundary + "--\r\n");
    encoded.contentType = "multipart/form-data; boundary=" + boundary;
    return encoded;
}

}  // namespace mavo
