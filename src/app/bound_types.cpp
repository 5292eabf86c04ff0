/*
 * Runs the registration functions of the platform layers and the game's modules one after another
 * on a single Types object. Nothing is found automatically: a module's classes get into the tables
 * only through its header here and its call in the function below. Program parts that need the
 * tables, such as the list benchmark before it copies a row template, call that function first.
 */
#include "app/bound_types.h"

#include "app/types.h"
#include "assets/types.h"
#include "battle/battle_show_types.h"
#include "battle/types.h"
#include "character/avatar_types.h"
#include "character/character_types.h"
#include "config/types.h"
#include "core/types.h"
#include "core/types_modules.h"
#include "debug/types.h"
#include "character/fighter_types.h"
#include "effects/types.h"
#include "lua_host/types.h"
#include "net/net_types.h"
#include "scene/types.h"
#include "platform/animation/animation_types.h"
#include "minigame/types.h"
#include "platform/content/content_types.h"
#include "platform/engine/engine_types.h"
#include "platform/graphics/graphics_types.h"
#include "platform/media/media_types.h"
#include "platform/physics/register_types.h"
#include "platform/records/records_types.h"
#include "platform/script/types.h"
#include "platform/toolkit/toolkit_types.h"
#include "platform/transport/types.h"
#include "platform/tween/tween_types.h"
#include "render/types.h"
#include "scene/types.h"
#include "services/types.h"
#include "ui/controls_types.h"
#include "ui/types.h"
#include "ui/media_types.h"
#include "ui/widgets_types.h"
#include "update/types.h"

namespace mavo::app {

void RegisterBoundTypes() {
    // The flag is set before the first registration, so a call made from inside one of the
    // Register functions returns at once instead of starting over. It is a plain bool without a
    // lock, so the first call has to finish before another thread makes one.
    static bool done = false;
    if (done) return;
    done = true;
    Types types;
    // The order matters, since a class's base has to be registered before the class itself.
    RegisterScriptTypes(types);
    RegisterEngineTypes(types);
    RegisterContentTypes(types);
    RegisterGraphicsTypes(types);
    RegisterAnimationTypes(types);
    RegisterMediaTypes(types);
    RegisterTweenTypes(types);
    RegisterTransportTypes(types);
    RegisterPhysicsTypes(types);
    RegisterRecordsTypes(types);
    RegisterNetTypes(types);
    RegisterToolkitTypes(types);
    RegisterCoreTypes(types);
    RegisterModuleTypes(types);
    RegisterUiTypes(types);
    RegisterGameWidgetTypes(types);
    RegisterUiControlTypes(types);
    RegisterUiMediaTypes(types);
    RegisterDebugTypes(types);
    RegisterLuaHostTypes(types);
    RegisterServicesTypes(types);
    RegisterConfigTypes(types);
    RegisterAssetsTypes(types);
    RegisterRenderTypes(types);
    RegisterUpdateTypes(types);
    RegisterSceneTypes(types);
    RegisterCharacterTypes(types);
    RegisterAvatarTypes(types);
    RegisterEffectsTypes(types);
    RegisterFighterTypes(types);
    // After the fighters: it extends them with their skill player.
    RegisterBattleTypes(types);
    RegisterBattleShowTypes(types);
    RegisterAppTypes(types);
    RegisterMinigameTypes(types);
}

}  // namespace mavo::app
