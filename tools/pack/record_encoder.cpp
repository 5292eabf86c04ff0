/*
 * Holds one process-wide encoder that SetRecordEncoder replaces and EncodeRecord calls, rethrowing
 * its standard exceptions as a ContentError that begins with the source file's name.
 */
#include "record_encoder.h"

#include "platform/content/asset.h"

namespace mavo::pack {

namespace {
RecordEncoder& Installed() {
    // Built on first use, so it exists however early an encoder is installed; until then it is
    // empty.
    static RecordEncoder encoder;
    return encoder;
}
}  // namespace

void SetRecordEncoder(RecordEncoder encoder) { Installed() = std::move(encoder); }

Bytes EncodeRecord(const std::string& table, std::string_view text, const std::string& file) {
    if (!Installed()) throw ContentError(file + ": no record schemas are installed in this packer to encode it");
    try {
        return Installed()(table, text);
    } catch (const std::exception& e) {
        throw ContentError(file + ": " + e.what());
    }
}

}  // namespace mavo::pack
