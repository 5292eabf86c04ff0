#pragma once
// Test-scene tools drawn with the debug GUI: a safe-area tuner and a log-to-screen writer
// that also reads the packaged script archive as a check of the packaged-assets path.

#include <string>

#include "platform/engine/component.h"
#include "platform/runtime/log_stack.h"
#include "platform/runtime/routine.h"

namespace mavo {

class TestSafeParam : public Behaviour {
public:
    static constexpr const char* kPreferenceKey = "GameScreen_Special_Shaped";

    void OnStart() override;
    void OnDestroy() override;
    /// What the text field does with its text: a number is stored and refits the safe areas.
    static bool Submit(const std::string& text);

private:
    void OnGui();
    int guiId_ = 0;
    std::string field_;
};

class TestWrite : public Behaviour {
public:
    std::string str;

    void OnStart() override;
    void OnDestroy() override;
    /// Empties the unpacked-script folder, then fetches the packaged "Lua.txt".
    Routine DecodeLua();

private:
    void Collect(const std::string& condition, const LogStack& stackTrace, int type);
    void OnGui();
    int guiId_ = 0;
    bool subscribed_ = false;
};

}  // namespace mavo
