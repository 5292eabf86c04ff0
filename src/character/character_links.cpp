#include "character/character_links.h"

#include "character/things_container.h"
#include "scene/scene_links.h"

namespace mavo {

void InstallCharacterLinks() {
    SceneLinks::createThings = [](SceneObject& host) -> Ref<SceneThings> {
        auto things = Make<ThingsContainer>();
        things->Init(host);
        return things;
    };
}

}  // namespace mavo
