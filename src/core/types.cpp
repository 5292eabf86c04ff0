// The core's classes as the scripts see them: global state and build flags, log switches,
// preference keys, the facade, the mediator base and the digest helpers.

#include "core/types.h"

#include "assets/game_loader.h"
#include "core/app_facade.h"
#include "core/behaviour_mediator.h"
#include "core/game_vars.h"
#include "core/game_version.h"
#include "core/helps.h"
#include "core/log_enable_vars.h"
#include "core/player_prefs_macro.h"
#include "core/tick_utils.h"
#include "platform/engine/scene_object.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/texture.h"
#include "platform/toolkit/ui_root.h"
#include "platform/runtime/collections.h"
#include "platform/script/types.h"
#include "update/update_asset_help.h"

namespace mavo {
namespace {

// Turns a script list into host strings, in list order and with duplicates kept; each element goes
// through its own `ToString`. A null list gives an empty vector, so the multi-command calls below
// receive no names instead of a null reference. A list of "A" and "B" gives {"A", "B"}.
std::vector<std::string> Names(const Ref<ListBase>& list) {
    std::vector<std::string> names;
    if (!list) return names;
    for (int i = 0; i < list->Count(); ++i) names.push_back(list->GetValue(i).ToString());
    return names;
}

// A command class named by its type table, made afresh for each notification.
mvc::CommandFactory CommandOfType(const TypeInfo* type) {
    // Both tests run while the script is registering, so a wrong type is reported at the call that
    // passed it and not when the first notification arrives.
    if (!type) throw ArgumentError("RegisterMultiCommand: no command type");
    // The object made here serves only the null test and is not kept. A command's constructor
    // therefore runs once at registration, besides once for each notification.
    if (!type->Create()) throw ArgumentError("RegisterMultiCommand: " + type->FullName() + " cannot be created");
    // The factory captures the type pointer alone, so the type table must outlive the
    // registration. No command object is shared between notifications, which means a command
    // cannot carry state in its members from one to the next.
    return [type] {
        // `made` owns the new object while the cast is tested. It is released only after the
        // returned `Ref` has been built from the raw pointer, so the object is held throughout.
        Ref<Object> made = type->Create();
        auto* command = dynamic_cast<mvc::Command*>(made.Get());
        // The cast gives null when the type can be created but does not derive from
        // `mvc::Command`. That is found here, when the factory runs, and not by the two tests at
        // registration.
        if (!command) throw ArgumentError(type->FullName() + " is not a command");
        return Ref<mvc::Command>(command);
    };
}

// Gives the scripts the build's version data and flags. Each entry passes the address of a static
// member, so registration reads no value and may come before the members are filled in. The quoted
// names are what scripts use: after renaming a C++ member, leave its string alone.
void RegisterGameVersion(Types& types) {
    types.Statics("GameVersion")
        .StaticField("logicVersion", &GameVersion::logicVersion)
        .StaticField("fileVersion", &GameVersion::fileVersion)
        .StaticField("platform", &GameVersion::platform)
        .StaticField("targetServerID", &GameVersion::targetServerID)
        .StaticField("isDebug", &GameVersion::isDebug)
        .StaticField("isHotUpdate", &GameVersion::isHotUpdate)
        .StaticField("isSplitAsset", &GameVersion::isSplitAsset)
        .StaticField("isSplitAssetPack", &GameVersion::isSplitAssetPack)
        .StaticField("isUseSdkLogin", &GameVersion::isUseSdkLogin)
        .StaticField("isOpenShuShu", &GameVersion::isOpenShuShu)
        .StaticField("isAssetBundleEncrypt", &GameVersion::isAssetBundleEncrypt);
}

// Exposes the global state in three ways: variables by address, values worked out by a getter, and
// plain functions. Five flags, such as `isDebug` and `isHotUpdate`, are also registered under
// `GameVersion`; a script picks between them by the class name it writes.
void RegisterGameVars(Types& types) {
    // `getCommonObj` returns a reference while the scripts are given a pointer, hence the small
    // lambda that takes the address. The unary plus turns a lambda without captures into an
    // ordinary function pointer, the same kind of argument as the named functions here.
    types.Statics("GameVars")
        .StaticField("isInit", &GameVars::isInit)
        .StaticField("uiRoot", &GameVars::uiRoot)
        .StaticField("uiCamera", &GameVars::uiCamera)
        .StaticField("mainCamera", &GameVars::mainCamera)
        .StaticField("fightCamera", &GameVars::fightCamera)
        .StaticField("rawAssetsPath", &GameVars::rawAssetsPath)
        .StaticField("streamingAssetUrl", &GameVars::streamingAssetUrl)
        .StaticField("localCacheAssetPath", &GameVars::localCacheAssetPath)
        .StaticField("fileStr", &GameVars::fileStr)
        .StaticField("loader", &GameVars::loader)
        .StaticField("tickUtils", &GameVars::tickUtils)
        .StaticField("updateAssetHelp", &GameVars::updateAssetHelp)
        .StaticField("screenW", &GameVars::screenW)
        .StaticField("screenH", &GameVars::screenH)
        .StaticField("topLayer", &GameVars::topLayer)
        .StaticField("defaultFrameRate", &GameVars::defaultFrameRate)
        .StaticField("isSplitAsset", &GameVars::isSplitAsset)
        .StaticField("isHotUpdate", &GameVars::isHotUpdate)
        .StaticField("isUseSdkLogin", &GameVars::isUseSdkLogin)
        .StaticField("isPreUpdate", &GameVars::isPreUpdate)
        .StaticField("isIntranetRes", &GameVars::isIntranetRes)
        .StaticField("isAssetBundleEncrypt", &GameVars::isAssetBundleEncrypt)
        .StaticField("isLoadRawRes", &GameVars::isLoadRawRes)
        .StaticField("isShieldStory", &GameVars::isShieldStory)
        .StaticField("isOpenLog", &GameVars::isOpenLog)
        .StaticField("isDebug", &GameVars::isDebug)
        .StaticField("isLogNotification", &GameVars::isLogNotification)
        .StaticField("streamAssetType", &GameVars::streamAssetType)
        .StaticField("commonKey", &GameVars::commonKey)
        .StaticField("commonObj", &GameVars::commonObj)
        .StaticProperty("isSyncLuaShare", &GameVars::isSyncLuaShare)
        .StaticProperty("updateType", &GameVars::updateType)
        .StaticProperty("updateUrl", &GameVars::updateUrl)
        .Static("init", &GameVars::init)
        .Static(
            "getCommonObj", +[]() { return &GameVars::getCommonObj(); })
        .Static("IsOpenMainCamera", &GameVars::IsOpenMainCamera)
        .Static("GetIsUseSdkLogin", &GameVars::GetIsUseSdkLogin)
        .Static("GetIsPreUpdate", &GameVars::GetIsPreUpdate)
        .Static("GetIsIntranetRes", &GameVars::GetIsIntranetRes)
        .Static("SetIsUseSdkLogin", &GameVars::SetIsUseSdkLogin)
        .Static("SetIsPreUpdate", &GameVars::SetIsPreUpdate)
        .Static("SetIsIntranetRes", &GameVars::SetIsIntranetRes);
}

// Registers two unrelated tables: the log switches, bound as variables, and the preference keys,
// bound through getters.
void RegisterSwitchesAndKeys(Types& types) {
    types.Statics("LogEnableVars")
        .StaticField("enableLoadLog", &LogEnableVars::enableLoadLog)
        .StaticField("enableNetLog", &LogEnableVars::enableNetLog)
        .StaticField("enableErrorNetLog", &LogEnableVars::enableErrorNetLog)
        .StaticField("enableLuaConfigLog", &LogEnableVars::enableLuaConfigLog)
        .StaticField("enableAnimationModule", &LogEnableVars::enableAnimationModule)
        .StaticField("enableStoryModule", &LogEnableVars::enableStoryModule)
        .StaticField("enableLuaFightLog", &LogEnableVars::enableLuaFightLog);
    // These getters build a `std::string` from the constants in `PlayerPrefsMacro`. Giving scripts
    // another key takes a getter in `PlayerPrefsMacroAgency` and a line here; the constant alone
    // does not reach them.
    types.Statics("PlayerPrefsMacroAgency")
        .StaticProperty("Game_Quality_Value", &PlayerPrefsMacroAgency::Game_Quality_Value)
        .StaticProperty("GameScreen_Special_Shaped", &PlayerPrefsMacroAgency::GameScreen_Special_Shaped)
        .StaticProperty("Game_HDR_Toggle", &PlayerPrefsMacroAgency::Game_HDR_Toggle)
        .StaticProperty("Game_Fps", &PlayerPrefsMacroAgency::Game_Fps)
        .StaticProperty("Sound_Toggle", &PlayerPrefsMacroAgency::Sound_Toggle)
        .StaticProperty("Sound_Effect_Volume", &PlayerPrefsMacroAgency::Sound_Effect_Volume)
        .StaticProperty("Sound_BGM_Volume", &PlayerPrefsMacroAgency::Sound_BGM_Volume)
        .StaticProperty("Sound_Voice_Volume", &PlayerPrefsMacroAgency::Sound_Voice_Volume);
}

// Registers the messaging classes, with `Mvc.Facade` ahead of `AppFacade`, which names it as its
// base. The lambdas fix one exact parameter list for each script method and forward to the member
// of the same name.
void RegisterFacade(Types& types) {
    // The framework's own facade, which the program's facade extends.
    types.Class<mvc::Facade>("Mvc.Facade")
        .StaticProperty(
            "Instance", +[]() { return &mvc::Facade::Instance(); })
        .Method(
            "SendNotification",
            +[](mvc::Facade& self, const std::string& name, const Value& body, const std::string& type) {
                // The two default values stand for the last two parameters, so a script that sends
                // only the name "X" arrives here with an empty `Value` as body and "" as type.
                self.SendNotification(name, body, type);
            },
            {Value(), Value("")})
        .Method(
            "RemoveCommand", +[](mvc::Facade& self, const std::string& name) { self.RemoveCommand(name); })
        .Method(
            "HasCommand", +[](mvc::Facade& self, const std::string& name) { return self.HasCommand(name); })
        .Method(
            "RemoveMediator", +[](mvc::Facade& self, const std::string& name) { return self.RemoveMediator(name); })
        .Method(
            "HasMediator", +[](mvc::Facade& self, const std::string& name) { return self.HasMediator(name); })
        .Method(
            "HasProxy", +[](mvc::Facade& self, const std::string& name) { return self.HasProxy(name); });

    // `AppFacade::instance` already yields a pointer and is bound directly, whereas the base class
    // returns a reference and needs its address taken.
    types.Class<AppFacade, mvc::Facade>("AppFacade")
        .StaticProperty("instance", &AppFacade::instance)
        .Method(
            "RegisterMultiCommand",
            +[](AppFacade& self, const TypeInfo* type, const Ref<ListBase>& names) {
                // One factory serves the whole list: with "A" and "B", either notification makes
                // its own command of this type. If `CommandOfType` throws, the facade is not
                // called, so none of the names is registered.
                self.RegisterMultiCommand(CommandOfType(type), Names(names));
            })
        .Method(
            "RemoveMultiCommand", +[](AppFacade& self, const Ref<ListBase>& names) { self.RemoveMultiCommand(Names(names)); });

    // `listNoticeName` is optional in C++. Scripts get an empty list when it is unset, so they can
    // loop over it without a nil test, but cannot tell unset from empty.
    types.Class<BehaviourMediator, Behaviour>("BehaviourMediator")
        .Field("isDispose", &BehaviourMediator::isDispose)
        .Property(
            "listNoticeName",
            +[](const BehaviourMediator& self) { return self.listNoticeName.value_or(std::vector<std::string>{}); })
        .Property(
            "MediatorName",
            // A module without a name has no mediator name: nil, not "".
            +[](BehaviourMediator& self) {
                std::string name = self.MediatorName();
                // The second arm must spell out the optional type, because `std::nullopt` and a
                // plain string have no common type. "Bag" comes back as "Bag", and "" as no value.
                return name.empty() ? std::nullopt : std::optional<std::string>(std::move(name));
            })
        .Method("RegisterMediator", &BehaviourMediator::RegisterMediator)
        .Method("ClearMediator", &BehaviourMediator::ClearMediator)
        .Method("Dispose", &BehaviourMediator::Dispose)
        .Method(
            "SendNotification",
            +[](BehaviourMediator& self, const std::string& name, const Value& body, const std::string& type) {
                // Takes the same defaults as the facade's version, so scripts can call either one
                // with just a name.
                self.SendNotification(name, body, type);
            },
            {Value(), Value("")});
}

// Registers the digest, checking and encryption helpers as static functions. Mind the argument
// order: `RSADecrypt` takes the key first and then the content, while `RSAEncrypt` takes the
// content alone. `ContainerAlpha` hands the texture pointer on as it came, null included.
void RegisterHelps(Types& types) {
    types.Statics("Helps")
        .StaticProperty(
            "md5Null", +[]() { return std::string(Helps::md5Null); })
        .Static("GetFileMD5", &Helps::GetFileMD5)
        .Static(
            "MD5String", +[](const std::string& content) { return Helps::MD5String(content); })
        .Static(
            "checkNameRightful", +[](const std::string& name) { return Helps::checkNameRightful(name); })
        .Static(
            "checkLoginData", +[](const std::string& content) { return Helps::checkLoginData(content); })
        .Static(
            "RSAEncrypt", +[](const std::string& content) { return Helps::RSAEncrypt(content); })
        .Static(
            "RSADecrypt", +[](const std::string& key, const std::string& content) { return Helps::RSADecrypt(key, content); })
        .Static(
            "ContainerAlpha", +[](Texture2D* texture) { return Helps::ContainerAlpha(texture); })
        .Static(
            "RealExists", +[](const std::string& url) { return Helps::RealExists(url); });
}

}  // namespace

// Fills the table group by group. `BehaviourMediator`, registered through `RegisterFacade`, is the
// base that the `Module` and `MainView` registrations in the module types refer to.
void RegisterCoreTypes(Types& types) {
    RegisterGameVersion(types);
    RegisterGameVars(types);
    RegisterSwitchesAndKeys(types);
    RegisterFacade(types);
    RegisterHelps(types);
}

}  // namespace mavo
