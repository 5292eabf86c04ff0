#pragma once
// Record sources (".textproto" under Conf/ and Map/data/) are written as text and packed as
// encoded records. The encoding needs record schemas: an encoder is installed here (the packer
// installs the configuration records' one). Without one, packing a record source fails and
// says so.

#include <functional>
#include <string>
#include <string_view>

#include "platform/runtime/files.h"

namespace mavo::pack {

/// `table` is the configuration table ("module", "SceneData"...) or, for a map file,
/// "Map/" + map name; `text` is the source. Returns the encoded record; throws on bad text.
using RecordEncoder = std::function<Bytes(const std::string& table, std::string_view text)>;

void SetRecordEncoder(RecordEncoder encoder);
/// Installs the encoder for the configuration records (namespace ConfigData). A source names
/// its record type in a first-line comment "# proto-message: ConfigData.DB_EffectInfo";
/// without one, a table's type is "ConfigData.DB_" + table (the module and scene tables have
/// their own names) and a map file's is "ConfigData.DB_MapConfig".
void InstallConfigRecordEncoder();
/// Throws `ContentError` naming the file when no encoder is installed.
Bytes EncodeRecord(const std::string& table, std::string_view text, const std::string& file);

}  // namespace mavo::pack
