#pragma once
// What the platform services need of the resource loader and the UI toolkit, which are
// written beside this folder: narrow links that start-up wires to `GameLoader` and to the
// event listener's click-sound handler. `InstallServicesLinks` puts the services into the
// core's links.

#include <functional>
#include <string>

#include "platform/runtime/link.h"
#include "platform/runtime/object.h"

namespace mavo {

class AudioClip;

/// Loads sound clips by item name ("Sound/Effect/common_itempoptip.mavo3d") and reports
/// on a later frame, on the main thread.
class ClipLoader {
public:
    virtual ~ClipLoader() = default;
    virtual void LoadClip(const std::string& url, std::function<void(Ref<AudioClip>)> done,
                          std::function<void(const std::string& error)> failed) = 0;
};

class ServiceLinks {
public:
    /// `GameVars.loader` for sound clips; default: none (every load fails).
    static inline Link<ClipLoader*> clipLoader{"ServiceLinks::clipLoader"};
    /// Installs the UI toolkit event listener's class-wide click-sound handler (a sound
    /// path and a volume scale); default: nothing.
    static inline Link<void(std::function<void(const std::string& url, float volumeScale)>)>
        installClickSound{"ServiceLinks::installClickSound"};

    /// Hands the core what it calls in this folder (the sound manager's creation).
    static void InstallServicesLinks();
    /// Puts every link back to its default (tests).
    static void Reset();
};

}  // namespace mavo
