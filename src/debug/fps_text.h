#pragma once
// `FPSText`: the statistics overlay: frame rate and frame time, memory figures, the gap
// between heap collections and two free lines that other parts fill (`robotText`,
// `moreText`). Its texts are built only at the refresh periods, never every frame.

#include <string>

#include "platform/engine/component.h"
#include "platform/runtime/link.h"

namespace mavo {

class UILabel;

/// The memory figures the overlay shows, in bytes; a test seam. Empty members read the process
/// itself.
struct FpsMemoryProbe {
    Link<double()> heapInUse{"FPSText::memoryProbe.heapInUse", LinkRole::TestSeam};  // the script heap in use
    Link<double()> heapReserved{"FPSText::memoryProbe.heapReserved", LinkRole::TestSeam};
    Link<double()> engineAllocated{"FPSText::memoryProbe.engineAllocated", LinkRole::TestSeam};
    Link<double()> engineReserved{"FPSText::memoryProbe.engineReserved", LinkRole::TestSeam};
    /// Back to the real figures.
    void Clear() {
        heapInUse = nullptr;
        heapReserved = nullptr;
        engineAllocated = nullptr;
        engineReserved = nullptr;
    }
};

class FPSText : public Behaviour {
public:
    static inline FPSText* instance = nullptr;
    /// True from the overlay's creation to its destruction.
    static inline bool isActiveFpsShow = false;
    /// The sixth line, refreshed with the frame rate.
    static inline std::string moreText;
    static inline std::string robotText = "Robot Count : 0";

    float sumTime = 0;
    float sumTime2 = 0;
    float updateInterval = 0.6f;
    float updateInterval2 = 1.5f;
    float lastInterval = 0;
    int frames = 0;
    std::string fpsText;
    std::string memoryText;
    std::string mavoText;
    std::string gcText = "GCGap: 0s";
    float curTime = 0;
    float lastMemory = 0;
    float lastGCTime = 0;
    /// The label on the same object, when there is one.
    Handle<UILabel> label;

    /// What the label shows: six lines, rewritten at each frame-rate refresh.
    const std::string& text() const { return text_; }

    /// Where the memory figures come from (bytes); replaceable in tests.
    static inline FpsMemoryProbe memoryProbe;

    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RefreshFrameRate();
    void RefreshMemory();
    std::string text_;
};

}  // namespace mavo
