#pragma once
// Helpers of the network area that the host keeps beside the connection: DES encryption
// with a caller's cipher settings, a text dump of nested tables and arrays, and the record
// of a named socket callback.

#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/files.h"
#include "platform/runtime/value.h"

namespace mavo {

/// The settings of a DES cipher: key and IV of 8 bytes, its mode and its padding.
struct DesProvider {
    enum class Mode { CBC, ECB };
    enum class Padding { PKCS7, Zeros, None };
    Bytes key;
    Bytes iv = Bytes(8, 0);
    Mode mode = Mode::CBC;
    Padding padding = Padding::PKCS7;
};

struct NetWorkUtils {
    /// Sets the provider's key and IV when given, then encrypts the whole of `data`.
    static Bytes encryptDES(DesProvider& provider, const Bytes& data, const std::optional<Bytes>& rgbIV,
                            const std::optional<Bytes>& rgbKey);
    /// Sets the key when given and always the IV (a missing IV is an error), then decrypts
    /// all of `data`, or `inputCount` bytes from `inputOffset`.
    static Bytes decryptDES(DesProvider& provider, const Bytes& data, const std::optional<Bytes>& rgbIV,
                            const std::optional<Bytes>& rgbKey);
    static Bytes decryptDES(DesProvider& provider, const Bytes& data, int inputOffset, int inputCount,
                            const std::optional<Bytes>& rgbIV, const std::optional<Bytes>& rgbKey);

    /// A dump of maps ("Hashtable", then "key = value" per entry) and lists ("Array", then
    /// "[i] = value"), indented by depth, anything else as its text or "null"; each ends a line.
    static std::string dumpObj(const Value& value);
};

/// A callback name and its arguments, as a socket layer would hand them on.
struct SocketCallback {
    SocketCallback(std::string name, std::vector<Value> parameters)
        : callbackName(std::move(name)), callbackParameters(std::move(parameters)) {}
    std::string callbackName;
    std::vector<Value> callbackParameters;
};

}  // namespace mavo
