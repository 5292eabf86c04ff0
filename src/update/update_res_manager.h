#pragma once
// `UpdateResManager`: the resource update of the older entry, which has nothing to check: when
// it first starts it calls `onComplete` and destroys its own scene object. Its version-file
// check ("Version.txt", a `DB_VersionInfo` record listing each file's name, digest and size)
// is kept for tools that want to log a build's list. `VersionData` is that entry's record of
// update facts.

#include <string>

#include "platform/engine/component.h"
#include "platform/runtime/callback.h"

namespace mavo {

class VersionData final : public Object {
public:
    std::string forceTips;
    std::string packageUrl;
    std::string remoteResUrl;
    std::string lanResUrl;
    int updateType = 0;
};

class UpdateResManager final : public Behaviour {
public:
    static constexpr const char* kVersionFile = "Version.txt";

    Callback<void()> onComplete;

    void OnStart() override;
    void Run() {}
    /// Loads "Version.txt" through the resource loader, then logs it.
    void CheckVersion();
    /// Decodes the loaded file and logs its version id, entry count and entries.
    void LoadVersionFileDone();
};

}  // namespace mavo
