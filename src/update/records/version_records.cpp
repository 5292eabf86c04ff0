/*
 * Gives typed access to the com.nivra.proto records, which are stored as generic records addressed
 * by field name. The descriptor set is loaded once, each type is looked up in it once, and the
 * view constructors compare a record's type with that cached object. Decoding goes through one
 * helper that turns an exception into a null view. The views share their record by reference, so a
 * setter called through one view is seen by every other holder of that record.
 */
#include "update/records/version_records.h"

#include "platform/runtime/object.h"

namespace mavo {

// Runs the loader on the first call only, and C++ makes concurrent first calls wait for it. The
// schemas are filled before the static is set, so no caller sees a half-loaded set. The static Ref
// keeps the object alive, so the references to types cached below stay usable.
RecordSchemas& VersionSchemas() {
    static Ref<RecordSchemas> schemas = [] {
        Ref<RecordSchemas> loaded = Make<RecordSchemas>();
        loaded->Load(VersionDescriptorSet());
        return loaded;
    }();
    return *schemas;
}

namespace version_records {
// The static keeps the result of one lookup by name. Its address also serves as the identity of
// the type, which Checked compares.
const RecordType& FileVersionType() {
    static const RecordType& type = VersionSchemas().Get("com.nivra.proto.FileVersion");
    return type;
}
const RecordType& ResouceVersionType() {
    static const RecordType& type = VersionSchemas().Get("com.nivra.proto.ResouceVersion");
    return type;
}
const RecordType& AppVersionType() {
    static const RecordType& type = VersionSchemas().Get("com.nivra.proto.AppVersion");
    return type;
}
const RecordType& AppLoginServerInfoType() {
    static const RecordType& type = VersionSchemas().Get("com.nivra.proto.AppLoginServerInfo");
    return type;
}
}  // namespace version_records

namespace {

// Null passes through, so a view may be built from nothing and tested later with its bool
// operator. Types are compared by address, not by name: a record made from a second loaded copy of
// the schemas would be refused even with the same full name.
Ref<Record> Checked(Ref<Record> record, const RecordType& type) {
    if (record && &record->Type() != &type) {
        throw ArgumentError("a " + record->Type().FullName() + " is not a " + type.FullName());
    }
    return record;
}

// Writes the error text only on failure, so a caller that reuses a string must clear it or test
// the view first. The view is built inside the try block too.
template <class View>
View DecodeAs(const RecordType& type, std::span<const uint8_t> bytes, std::string* error) {
    try {
        return View(Record::Decode(type, bytes));
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return View();
    }
}

// Narrows to the 32 bits that the views expose; a larger stored value would lose its upper bits.
int32_t Int32(const Record& record, std::string_view name) { return static_cast<int32_t>(record.GetInt(name)); }

}  // namespace

// FileVersion

FileVersion::FileVersion(Ref<Record> record) : record_(Checked(std::move(record), version_records::FileVersionType())) {}
FileVersion FileVersion::New() { return FileVersion(version_records::FileVersionType().New()); }

// Like the other accessors, this follows the reference without a null test, so callers must check
// the view first.
const std::string& FileVersion::fileName() const { return record_->GetText("fileName"); }
int32_t FileVersion::version() const { return Int32(*record_, "version"); }
const std::string& FileVersion::fileMD5Name() const { return record_->GetText("fileMD5Name"); }
bool FileVersion::forceUpdate() const { return record_->GetBool("forceUpdate"); }
int32_t FileVersion::size() const { return Int32(*record_, "size"); }
int32_t FileVersion::localVersion() const { return Int32(*record_, "localVersion"); }
const std::string& FileVersion::resFileMD5Name() const { return record_->GetText("resFileMD5Name"); }

void FileVersion::SetFileName(std::string value) { record_->SetText("fileName", std::move(value)); }
void FileVersion::SetVersion(int32_t value) { record_->SetInt("version", value); }
void FileVersion::SetFileMD5Name(std::string value) { record_->SetText("fileMD5Name", std::move(value)); }
void FileVersion::SetSize(int32_t value) { record_->SetInt("size", value); }
void FileVersion::SetLocalVersion(int32_t value) { record_->SetInt("localVersion", value); }

// ResouceVersion

ResouceVersion::ResouceVersion(Ref<Record> record)
    : record_(Checked(std::move(record), version_records::ResouceVersionType())) {}
ResouceVersion ResouceVersion::New() { return ResouceVersion(version_records::ResouceVersionType().New()); }
ResouceVersion ResouceVersion::Decode(std::span<const uint8_t> bytes, std::string* error) {
    return DecodeAs<ResouceVersion>(version_records::ResouceVersionType(), bytes, error);
}

int32_t ResouceVersion::version() const { return Int32(*record_, "version"); }
void ResouceVersion::SetVersion(int32_t value) { record_->SetInt("version", value); }
// The const applies to the view, not to the record: the list returned can be changed, and
// UpdateLocal rebuilds it through this call.
RecordList& ResouceVersion::versionFiles() const { return record_->GetList("versionFiles"); }
int ResouceVersion::EntryCount() const { return versionFiles().Count(); }
// Takes the address of the element in the list, so a setter on the returned view changes the
// list's own entry.
FileVersion ResouceVersion::EntryAt(int index) const { return FileVersion(Ref<Record>(&versionFiles().At(index))); }

// Scans from the front, so with duplicate names the earliest entry wins. Each call costs a pass
// over the list; the loops in the update controller use a ListIndex instead.
FileVersion ResouceVersion::Find(std::string_view fileName) const {
    RecordList& list = versionFiles();
    for (int i = 0; i < list.Count(); ++i) {
        Record& entry = list.At(i);
        if (entry.GetText("fileName") == fileName) return FileVersion(Ref<Record>(&entry));
    }
    return FileVersion();
}

void ResouceVersion::Add(const FileVersion& entry) { versionFiles().AddValue(Value(entry.ref())); }

// Uses the untyped Get and Set, so one loop serves fields of different types. versionFiles is not
// among the names, so the entries of this list stay as they are.
void ResouceVersion::CopyHeaderFrom(const ResouceVersion& other) {
    for (const char* name : {"version", "svnVersion", "saveTime", "packageUrl", "updateNote"}) {
        record_->Set(name, other.record_->Get(name));
    }
}

// AppVersion

AppVersion::AppVersion(Ref<Record> record) : record_(Checked(std::move(record), version_records::AppVersionType())) {}
AppVersion AppVersion::New() { return AppVersion(version_records::AppVersionType().New()); }
AppVersion AppVersion::Decode(std::span<const uint8_t> bytes, std::string* error) {
    return DecodeAs<AppVersion>(version_records::AppVersionType(), bytes, error);
}

int32_t AppVersion::version() const { return Int32(*record_, "version"); }
const std::string& AppVersion::forceUpdateKey() const { return record_->GetText("forceUpdateKey"); }
const std::string& AppVersion::remoteResUrl() const { return record_->GetText("remoteResUrl"); }
const std::string& AppVersion::remoteResRealIP() const { return record_->GetText("remoteResRealIP"); }
const std::string& AppVersion::intranetResUrl() const { return record_->GetText("intranetResUrl"); }
const std::string& AppVersion::packageUrl() const { return record_->GetText("packageUrl"); }

void AppVersion::SetVersion(int32_t value) { record_->SetInt("version", value); }
void AppVersion::SetForceUpdateKey(std::string value) { record_->SetText("forceUpdateKey", std::move(value)); }
void AppVersion::SetRemoteResUrl(std::string value) { record_->SetText("remoteResUrl", std::move(value)); }
void AppVersion::SetPackageUrl(std::string value) { record_->SetText("packageUrl", std::move(value)); }

}  // namespace mavo
