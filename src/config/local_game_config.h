#pragma once
// `LocalGameConfig`: the texts of "localGameConfig.txt" that the start-up screens need before
// any bundle or script is loaded. The copy in the hot-update cache is read when it exists,
// the packaged one otherwise; the file is read once.

#include <functional>
#include <string>

#include "platform/engine/component.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/link.h"
#include "platform/runtime/routine.h"

namespace mavo {

class LocalGameConfig : public Behaviour {
public:
    static constexpr const char* FILE_NAME = "localGameConfig.txt";

    /// The live instance, set when the component first starts.
    static LocalGameConfig* ins();
    /// The cache name of a packaged file (the asset version table installs it; without it a
    /// file keeps its own name).
    static inline Link<std::string(const std::string& name)> md5Name{"LocalGameConfig::md5Name"};

    /// Reads the file: a GET of the cached or packaged copy. A failed read leaves every key
    /// empty.
    Routine LocalGameConfigJson();
    /// The key's value as text, "" when absent; every look-up is logged.
    std::string GetValue(const std::string& key) const;

    void OnStart() override;
    void OnDestroy() override;

    Ref<ValueMap> m_data = Make<ValueMap>();

private:
    static inline Handle<LocalGameConfig> instance_;
};

}  // namespace mavo
