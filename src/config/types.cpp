// The table store's classes as scripts see them.

#include "config/types.h"

#include "config/local_game_config.h"
#include "platform/script/types.h"

namespace mavo {

void RegisterConfigTypes(Types& types) {
    types.Class<LocalGameConfig, Behaviour>("LocalGameConfig")
        .Constructor<>()
        // Scripts get the running read, which they can wait for.
        .Method(
            "LocalGameConfigJson",
            +[](LocalGameConfig& self) { return self.StartRoutine(self.LocalGameConfigJson()); })
        .Method("GetValue", &LocalGameConfig::GetValue)
        .StaticProperty("ins", &LocalGameConfig::ins)
        .StaticProperty("FILE_NAME", +[] { return std::string(LocalGameConfig::FILE_NAME); });
}

}  // namespace mavo
