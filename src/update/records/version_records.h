#pragma once
// The version records of the update service (namespace com.nivra.proto): the application
// record `AppVersion`, the resource list `ResouceVersion` with its `FileVersion` entries,
// and the login-server entries `AppLoginServerInfo`.
//
// The records themselves are `Record`s, so they keep fields of later schema versions, the
// scripts read and write them by field name, and a list, the version table and Lua all
// share the very same entry objects. The classes here are typed views over a record for
// host code: cheap to copy, never owning more than a reference.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/records/record.h"
#include "platform/records/record_schemas.h"

namespace mavo {

std::span<const std::uint8_t> VersionDescriptorSet();

/// The com.nivra.proto types, loaded on first use.
RecordSchemas& VersionSchemas();

namespace version_records {
const RecordType& FileVersionType();
const RecordType& ResouceVersionType();
const RecordType& AppVersionType();
const RecordType& AppLoginServerInfoType();
}  // namespace version_records

/// One downloadable file: its item name, the server's version of it, the version the device
/// holds (`localVersion`, 0 = no usable copy) and its cache name.
class FileVersion {
public:
    FileVersion() = default;
    /// Takes a record of type com.nivra.proto.FileVersion; another type is an `ArgumentError`.
    explicit FileVersion(Ref<Record> record);
    /// A new, empty entry.
    static FileVersion New();

    explicit operator bool() const { return static_cast<bool>(record_); }
    Record& record() const { return *record_; }
    const Ref<Record>& ref() const { return record_; }
    bool operator==(const FileVersion& other) const { return record_.Get() == other.record_.Get(); }

    const std::string& fileName() const;
    int32_t version() const;
    const std::string& fileMD5Name() const;
    bool forceUpdate() const;
    int32_t size() const;
    int32_t localVersion() const;
    const std::string& resFileMD5Name() const;

    void SetFileName(std::string value);
    void SetVersion(int32_t value);
    void SetFileMD5Name(std::string value);
    void SetSize(int32_t value);
    void SetLocalVersion(int32_t value);

    /// The device's copy differs from the server's version.
    bool IsOutdated() const { return localVersion() != version(); }

private:
    Ref<Record> record_;
};

/// A resource list: its version, the copied server facts and the entries in list order.
class ResouceVersion {
public:
    ResouceVersion() = default;
    explicit ResouceVersion(Ref<Record> record);
    static ResouceVersion New();
    /// Null when the bytes do not decode; `error` (when given) gets the reason.
    static ResouceVersion Decode(std::span<const uint8_t> bytes, std::string* error = nullptr);

    explicit operator bool() const { return static_cast<bool>(record_); }
    Record& record() const { return *record_; }
    const Ref<Record>& ref() const { return record_; }
    bool operator==(const ResouceVersion& other) const { return record_.Get() == other.record_.Get(); }

    int32_t version() const;
    void SetVersion(int32_t value);
    /// The live list of entries (shared with the scripts).
    RecordList& versionFiles() const;
    int EntryCount() const;
    FileVersion EntryAt(int index) const;
    /// The first entry of the item, or null (case-sensitive, as the table is).
    FileVersion Find(std::string_view fileName) const;
    /// Appends the entry object itself (not a copy).
    void Add(const FileVersion& entry);

    /// Copies version, svnVersion, saveTime, packageUrl and updateNote from `other`.
    void CopyHeaderFrom(const ResouceVersion& other);
    std::string Encode() const { return record_->Encode(); }

private:
    Ref<Record> record_;
};

/// The application record: resource server roots, the announced resource version and the
/// key an installed package must match to be updated by downloads.
class AppVersion {
public:
    AppVersion() = default;
    explicit AppVersion(Ref<Record> record);
    static AppVersion New();
    static AppVersion Decode(std::span<const uint8_t> bytes, std::string* error = nullptr);

    explicit operator bool() const { return static_cast<bool>(record_); }
    Record& record() const { return *record_; }
    const Ref<Record>& ref() const { return record_; }
    bool operator==(const AppVersion& other) const { return record_.Get() == other.record_.Get(); }

    int32_t version() const;
    const std::string& forceUpdateKey() const;
    const std::string& remoteResUrl() const;
    const std::string& remoteResRealIP() const;
    const std::string& intranetResUrl() const;
    const std::string& packageUrl() const;

    void SetVersion(int32_t value);
    void SetForceUpdateKey(std::string value);
    void SetRemoteResUrl(std::string value);
    void SetPackageUrl(std::string value);
    std::string Encode() const { return record_->Encode(); }

private:
    Ref<Record> record_;
};

}  // namespace mavo
