#pragma once
// `ConfigInfo`: the base of configuration readers that register themselves when made and
// are loaded together once the configuration archive is unpacked.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/files.h"
#include "platform/runtime/maths.h"
#include "platform/runtime/object.h"

namespace mavo {

class ConfigInfo : public Object {
public:
    /// Registers the new reader in `cList`.
    ConfigInfo();

    /// Every reader ever made, in the order made.
    static std::vector<Ref<ConfigInfo>>& cList();
    static void LoadAll();
    static void UnLoadAll();

    /// The raw text of a field; null (nullopt) in the base.
    virtual std::optional<std::string> ReadFieldValue(std::string_view fieldName);
    virtual std::optional<std::string> ReadStringValue(std::string_view fieldName);
    /// True only for exactly "1".
    virtual bool ReadBoolField(std::string_view fieldName);
    /// 0 when the value does not parse.
    virtual float ReadFloatField(std::string_view fieldName);
    virtual Vector3 ReadVector3Field(std::string_view fieldName);
    virtual int ReadIntField(std::string_view fieldName);
    /// The raw bytes of an archive table.
    virtual Bytes LoadRawBytes(std::string_view name);
    virtual void LoadData() {}
    virtual void UnLoad() {}

    /// Zero for empty text; otherwise "x,y,z". Fewer parts or one that does not parse is an
    /// `ArgumentError`.
    static Vector3 ReadVector3ForStr(std::string_view text);
};

}  // namespace mavo
