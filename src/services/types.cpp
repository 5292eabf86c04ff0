// The services as the scripts see them: the bridge classes in the module `PluginsBridge`,
// the rest global.

#include "services/types.h"

#include "platform/engine/transform.h"
#include "platform/script/types.h"
#include "services/analytics_client.h"
#include "services/android_brige.h"
#include "services/bridge_control.h"
#include "services/chat_types.h"
#include "services/friend_chat_info_mgr.h"
#include "services/bugly_mgr.h"
#include "services/gvoice_mgr.h"
#include "services/http_post_ding_ding_robot.h"
#include "services/http_post_web_request.h"
#include "services/ios_brige.h"
#include "services/permission_type.h"
#include "services/print_dot_manager.h"
#include "services/sound_data.h"
#include "services/sound_manager.h"
#include "services/sound_player.h"
#include "services/think_data_manager.h"

namespace mavo {

namespace {

// Adds the shared bridge operations to the builder it is given. The entries point at members of
// IBridge, so B has to be IBridge or a class derived from it. The quoted name is what a script
// calls: renaming a C++ member needs no change in the scripts as long as the string stays the
// same.
template <class B>
void BridgeOperations(ClassBuilder<B>& bridge) {
    // A Value list at the end of an entry supplies defaults for the last arguments, so a script
    // may call getAppInfo, getUserID and the like with no argument. Entries without a list, such
    // as getValue, have no such default.
    bridge.Method("reDownLoadPack", &IBridge::reDownLoadPack)
        .Method("setOnCallbackInfo", &IBridge::setOnCallbackInfo)
        .Method("isInitSDK", &IBridge::isInitSDK)
        .Method("login", &IBridge::login)
        .Method("logout", &IBridge::logout)
        .Method("switchAccount", &IBridge::switchAccount)
        .Method("exit", &IBridge::exit)
        .Method("deal", &IBridge::deal)
        .Method("share", &IBridge::share)
        .Method("callOtherFunction", &IBridge::callOtherFunction)
        .Method("submitExtendData", &IBridge::submitExtendData)
        .Method("getValue", &IBridge::getValue)
        .Method("getAppInfo", &IBridge::getAppInfo, {Value("")})
        .Method("getConfig", &IBridge::getConfig, {Value("")})
        .Method("isLogined", &IBridge::isLogined, {Value("")})
        .Method("getUserID", &IBridge::getUserID, {Value("")})
        .Method("getSubChannel", &IBridge::getSubChannel, {Value("")})
        .Method("getMainChannel", &IBridge::getMainChannel, {Value("")})
        .Method("getAppID", &IBridge::getAppID, {Value("")})
        .Method("isFunctionSupported", &IBridge::isFunctionSupported)
        .Method("setConfigJson", &IBridge::setConfigJson)
        .Method("getAppJsonInfo", &IBridge::getAppJsonInfo)
        .Method("getJsonConfig", &IBridge::getJsonConfig)
        .Method("callBack", &IBridge::callBack)
        .Method("checkPermission", &IBridge::checkPermission)
        .Method("applyPermission", &IBridge::applyPermission)
        .Method("quit", &IBridge::quit)
        .Method("copyText", &IBridge::copyText);
}

// Enters the bridge interface, its two platform classes, the component that owns the current
// bridge, and the permission names. A script normally starts at BridgeControl.Instance and reads
// its bridge property; the bridge classes have no Constructor entry. StartInit and Init are
// wrapped because each yields a routine that must be handed to StartRoutine, which a plain method
// entry would not do.
void RegisterBridge(Types& types) {
    // The builder needs a name of its own because BridgeOperations takes it by non-const
    // reference, which cannot bind to a temporary.
    auto bridge = types.Class<IBridge>("PluginsBridge.IBridge");
    BridgeOperations(bridge);
    // Naming IBridge as the base ties this class to the operations entered above, so only its own
    // three fields are listed.
    types.Class<AndroidBrige, IBridge>("PluginsBridge.AndroidBrige")
        .Field("configJson", &AndroidBrige::configJson)
        .Field("appInfo", &AndroidBrige::appInfo)
        .Field("configInfo", &AndroidBrige::configInfo);
    // The field names match those of the Android class, so a script can read configJson, appInfo
    // and configInfo the same way on either platform. Keep the two lists in step.
    types.Class<IOSBrige, IBridge>("PluginsBridge.IOSBrige")
        .Field("configJson", &IOSBrige::configJson)
        .Field("appInfo", &IOSBrige::appInfo)
        .Field("configInfo", &IOSBrige::configInfo);

    // The native side's messages arrive by name, so its entry points are in the table too.
    types.Class<BridgeControl, Behaviour>("PluginsBridge.BridgeControl")
        .Constructor<>()
        .StaticProperty("Instance", &BridgeControl::Instance)
        .Property("bridge", &BridgeControl::bridge)
        .Field("isInit", &BridgeControl::isInit)
        .Field("permissionDic", &BridgeControl::permissionDic)
        .Method("StartInit", +[](BridgeControl& control) { control.StartRoutine(control.StartInit()); })
        .Method("Init", +[](BridgeControl& control) { control.StartRoutine(control.Init()); })
        .Method("reDownLoadPack", &BridgeControl::reDownLoadPack)
        .Method("applyPermission", &BridgeControl::applyPermission)
        .Method("CheckHasPermission", &BridgeControl::CheckHasPermission)
        .Method("Quit", &BridgeControl::Quit)
        .Method("callBack", &BridgeControl::callBack)
        .Method("OnRequestPermissionsSuccess", &BridgeControl::OnRequestPermissionsSuccess)
        .Method("OnRequestPermissionsFailed", &BridgeControl::OnRequestPermissionsFailed)
        .Static(
            "OnIosPermissionsBack", +[](bool success, const std::string& permission) {
                // The entry point takes a C string, while scripts pass a string object. The
                // pointer stays valid only as long as permission does, which is until this call
                // returns.
                BridgeControl::OnIosPermissionsBack(success, permission.c_str());
            });

    // The permission names become static fields of one table, so a script reads them by name and
    // needs no instance.
    auto permissions = types.Statics("PluginsBridge.PermissionType");
    // StaticField is given the address of the text and not a copy, so the strings behind All must
    // live as long as the type table. A permission added to All appears here with no further
    // change.
    for (const auto& [name, text] : PermissionType::All()) permissions.StaticField(name, &text);
}

// Enters the audio service and the types its calls hand to scripts. The delegates cover the two
// callback shapes used below: one taking a SoundPlayer, one taking a SoundData.
void RegisterSound(Types& types) {
    // This is the shape of SoundPlayer::EndCallback, which the two-argument PlaySound takes as its
    // end notice.
    types.Delegate<void(SoundPlayer*)>("Action_SoundPlayer");
    // This is the shape of SoundManager::ClipCallback, used for both the success and the failure
    // callback of LoadAudioClip and LoadBGMAudioClip.
    types.Delegate<void(SoundData*)>("Action_SoundData");
    types.Class<SoundPlayer, Behaviour>("SoundPlayer").Constructor<>();
    // The volumes and isMute have setters, so assigning to them in a script runs SetSceneVolume,
    // SetAudioVolume or SetIsMute instead of writing a member. The four channels have getters
    // only. rootTrans returns a reference in C++, and its lambda turns that into the pointer
    // handed to scripts. The default of 1.0 makes PlayOneShot2D(url) play at full scale, and the
    // null default lets a clip be requested without a failure callback.
    types.Class<SoundManager, Behaviour>("SoundManager")
        .Constructor<>()
        .StaticProperty("ins", &SoundManager::ins)
        .Static("Create", &SoundManager::Create)
        .Method("InitVolume", &SoundManager::InitVolume)
        .Property("sceneVolume", &SoundManager::sceneVolume, &SoundManager::SetSceneVolume)
        .Property("audioVolume", &SoundManager::audioVolume, &SoundManager::SetAudioVolume)
        .Property("isMute", &SoundManager::isMute, &SoundManager::SetIsMute)
        .Property("AudioSource2D", &SoundManager::AudioSource2D)
        .Property("SceneSource2D", &SoundManager::SceneSource2D)
        .Property("DialogSource2D", &SoundManager::DialogSource2D)
        .Property("OtherSource2D", &SoundManager::OtherSource2D)
        .Property("rootTrans", +[](SoundManager& manager) { return &manager.rootTrans(); })
        .Field("soundList", &SoundManager::soundList)
        .Method("SetSoundListVolume", &SoundManager::SetSoundListVolume)
        .Method("SetSoundListMute", &SoundManager::SetSoundListMute)
        .Method("GetOutAudioMixerGroup", &SoundManager::GetOutAudioMixerGroup)
        .Method("PlayOneShot2D", &SoundManager::PlayOneShot2D, {Value(1.0f)})
        .Method("PlayOneShot", &SoundManager::PlayOneShot, {Value(1.0f)})
        .Method("PlaySound", +[](SoundManager& manager, const std::string& url) { return manager.PlaySound(url); })
        .Method("PlaySound", +[](SoundManager& manager, const std::string& url, SoundPlayer::EndCallback end) {
            // PlaySound is entered twice under one name, and the lambdas tell its two overloads
            // apart, since a bare member pointer would be ambiguous. This one serves calls that
            // pass an end callback; it owns its copy and moves it on.
            return manager.PlaySound(url, std::move(end));
        })
        .Method("PlayDialog", &SoundManager::PlayDialog)
        .Method("StopDialog", &SoundManager::StopDialog)
        .Method("PlayOther", &SoundManager::PlayOther)
        .Method("StopOther", &SoundManager::StopOther)
        .Method("PlaySceneBGM", &SoundManager::PlaySceneBGM)
        .Method("ClearBGM", &SoundManager::ClearBGM)
        .Method("RecoverSoundList", &SoundManager::RecoverSoundList)
        .Method("GetSoundData", &SoundManager::GetSoundData)
        .Method("LoadAudioClip", &SoundManager::LoadAudioClip, {Value()})
        .Method("LoadBGMAudioClip", &SoundManager::LoadBGMAudioClip, {Value()})
        .Method("Clear", &SoundManager::Clear)
        .Method("Dispose", &SoundManager::Dispose);
    // Scripts meet this type as the result of GetSoundData and as the argument of the clip
    // callbacks. isLoaded is a property because it is computed by a method, whereas isLoading is a
    // stored flag.
    types.Class<SoundData>("SoundData")
        .Field("key", &SoundData::key)
        .Field("audioClip", &SoundData::audioClip)
        .Property("isLoaded", &SoundData::isLoaded)
        .Field("isLoading", &SoundData::isLoading);
}

// Enters the step reports, the analytics front and the few client calls that scripts may make
// directly.
void RegisterReports(Types& types) {
    // The enum has no list of its own members at run time, so each step is written out with its
    // name. The same steps are listed in kDotNames: a new one needs a row here for scripts to name
    // it and a row there for GetDotName to translate it.
    types.Enum<EnumPrintDotType>("EnumPrintDotType", {
                                                         {"START_GAME", EnumPrintDotType::START_GAME},
                                                         {"START_LOADING_MAIN_ASSETS", EnumPrintDotType::START_LOADING_MAIN_ASSETS},
                                                         {"START_LOADING_MAIN_ASSETS_VERSION_END", EnumPrintDotType::START_LOADING_MAIN_ASSETS_VERSION_END},
                                                         {"START_LOADING_MAIN_ASSETS_BUNDLE", EnumPrintDotType::START_LOADING_MAIN_ASSETS_BUNDLE},
                                                         {"START_LOADING_MAIN_ASSETS_BUNDLE_END", EnumPrintDotType::START_LOADING_MAIN_ASSETS_BUNDLE_END},
                                                         {"SHOW_LOADING_WINDOW", EnumPrintDotType::SHOW_LOADING_WINDOW},
                                                         {"CHECK_UPDATE_ASSETS", EnumPrintDotType::CHECK_UPDATE_ASSETS},
                                                         {"START_UPDATE_ASSETS_APP_INFO", EnumPrintDotType::START_UPDATE_ASSETS_APP_INFO},
                                                         {"START_UPDATE_ASSETS_APP_INFO_END", EnumPrintDotType::START_UPDATE_ASSETS_APP_INFO_END},
                                                         {"START_UPDATE_ASSETS", EnumPrintDotType::START_UPDATE_ASSETS},
                                                         {"START_UPDATE_ASSETS_SPLIT", EnumPrintDotType::START_UPDATE_ASSETS_SPLIT},
                                                         {"START_UPDATE_ASSETS_50", EnumPrintDotType::START_UPDATE_ASSETS_50},
                                                         {"START_UPDATE_ASSETS_END", EnumPrintDotType::START_UPDATE_ASSETS_END},
                                                         {"START_UPDATE_MAIN_ASSET", EnumPrintDotType::START_UPDATE_MAIN_ASSET},
                                                         {"START_UPDATE_MAIN_ASSET_ERROR", EnumPrintDotType::START_UPDATE_MAIN_ASSET_ERROR},
                                                         {"START_UPDATE_MAIN_ASSET_END", EnumPrintDotType::START_UPDATE_MAIN_ASSET_END},
                                                         {"START_INIT_LUA", EnumPrintDotType::START_INIT_LUA},
                                                     });
    // Scripts can name only the values listed, so another action needs a further pair here.
    types.Enum<KestuActionID>("KestuActionID", {{"DAU", KestuActionID::DAU}});
    types.Enum<KestuActionStep>("KestuActionStep", {{"START_GAME", KestuActionStep::START_GAME}});
    // ins returns a reference in C++, so the lambda takes its address to give scripts a pointer to
    // the one object. IsOpenShuShuChannel is static and is called on the class, while the Print
    // methods are called on ins.
    types.Class<PrintDotManager>("PrintDotManager")
        .StaticProperty("ins", +[] { return &PrintDotManager::ins(); })
        .Method("PrintDot", &PrintDotManager::PrintDot)
        .Method("PrintKestuDot", &PrintDotManager::PrintKestuDot)
        .Method("PrintZARKDot", &PrintDotManager::PrintZARKDot)
        .Method("PrintShuShuDot", &PrintDotManager::PrintShuShuDot)
        .Static("IsOpenShuShuChannel", &PrintDotManager::IsOpenShuShuChannel);
    // The class has static members only, so it is entered as Statics, with no instance to create.
    // With the defaults, SendThinkingAnalyticsEvent("x") means null data and no flush: the event
    // is tracked with an empty map of its own and no Flush call follows. isCreate is bound by
    // address, so scripts see its current value.
    types.Statics("ThinkDataManager")
        .Static("CreateInstrance", &ThinkDataManager::CreateInstrance)
        .Static("GetDeviceId", &ThinkDataManager::GetDeviceId)
        .Static("SendThinkingAnalyticsEvent", &ThinkDataManager::SendThinkingAnalyticsEvent, {Value(), Value(false)})
        .Static("GetDotName", &ThinkDataManager::GetDotName)
        .StaticField("isCreate", &ThinkDataManager::isCreate);
    // The analytics client itself, as the scripts may ask it directly.
    types.Enum<AnalyticsMode>("Analytics.AnalyticsMode", {{"Normal", AnalyticsMode::Normal}, {"Debug", AnalyticsMode::Debug}});
    types.Enum<AutoTrackEventType>("Analytics.AutoTrackEventType", {{"AppStart", AutoTrackEventType::AppStart},
                                                                    {"AppEnd", AutoTrackEventType::AppEnd},
                                                                    {"AppInstall", AutoTrackEventType::AppInstall}});
    // Each lambda fetches the default client when it is called, so registering these entries does
    // not touch the client. An Identify from a script comes on top of the one in CreateInstance,
    // which uses the device id.
    types.Statics("Analytics.AnalyticsClient")
        .Static(
            "IsStarted", +[]() { return AnalyticsClient::Default().IsStarted(); })
        .Static(
            "GetDeviceId", +[]() { return AnalyticsClient::Default().GetDeviceId(); })
        .Static(
            "Identify", +[](const std::string& distinctId) { AnalyticsClient::Default().Identify(distinctId); })
        .Static(
            "Flush", +[]() { AnalyticsClient::Default().Flush(); });
}

// Enters the two request components. Both offer a CreatePost factory next to the plain
// constructor.
void RegisterPosts(Types& types) {
    types.Class<HttpPostWebRequest, Behaviour>("HttpPostWebRequest")
        .Constructor<>()
        .Static("CreatePost", &HttpPostWebRequest::CreatePost)
        .Method("SetJsonState", &HttpPostWebRequest::SetJsonState)
        .Method("AddPOSTValue", &HttpPostWebRequest::AddPOSTValue)
        .Method("AddHeaderTValue", &HttpPostWebRequest::AddHeaderTValue)
        .Method("Clear", &HttpPostWebRequest::Clear)
        .Method("Destroy", &HttpPostWebRequest::Destroy)
        .Method("SendRequest", &HttpPostWebRequest::SendRequest);
    // The enum is nested in the C++ class, and the dotted name gives scripts the same path:
    // HttpPostDingDingRobot.ADDRESSFAM.IPv4.
    types.Enum<HttpPostDingDingRobot::ADDRESSFAM>(
        "HttpPostDingDingRobot.ADDRESSFAM",
        {{"IPv4", HttpPostDingDingRobot::ADDRESSFAM::IPv4}, {"IPv6", HttpPostDingDingRobot::ADDRESSFAM::IPv6}});
    // ins is a static Handle, not a raw pointer, so the getter unwraps it and the setter wraps
    // what the script assigns. Scripts can therefore replace the current instance as well as read
    // it.
    types.Class<HttpPostDingDingRobot, Behaviour>("HttpPostDingDingRobot")
        .Constructor<>()
        .Static("CreatePost", &HttpPostDingDingRobot::CreatePost)
        .Static("GetIP", &HttpPostDingDingRobot::GetIP)
        .StaticProperty(
            "ins", +[] { return HttpPostDingDingRobot::ins.Get(); },
            +[](HttpPostDingDingRobot* robot) { HttpPostDingDingRobot::ins = Handle<HttpPostDingDingRobot>(robot); })
        .Field("DingDingRobotURL", &HttpPostDingDingRobot::DingDingRobotURL)
        .Method("SendErrorReport", &HttpPostDingDingRobot::SendErrorReport);
}

// Enters the store of private chat history, reached through ins. The two data_loader values and
// the counts are plain fields, so a script's assignment takes effect without running a method.
// chatDataProto is held by a smart pointer, and its lambda gives out the bare pointer with no
// setter.
void RegisterChatHistory(Types& types) {
    types.Class<FriendChatInfoMgr>("FriendChatInfoMgr")
        .StaticProperty("ins", &FriendChatInfoMgr::ins)
        .StaticField("data_loader_url", &FriendChatInfoMgr::data_loader_url)
        .StaticField("data_loader_name", &FriendChatInfoMgr::data_loader_name)
        .Field("curPlayerUseId", &FriendChatInfoMgr::curPlayerUseId)
        .Field("chatLuaByteBufferData", &FriendChatInfoMgr::chatLuaByteBufferData)
        .Field("privateChatSaveRoleCount", &FriendChatInfoMgr::privateChatSaveRoleCount)
        .Field("privateChatSaveRoleMsgCount", &FriendChatInfoMgr::privateChatSaveRoleMsgCount)
        .Method("SetChatSaveRoleAndRoleMsg", &FriendChatInfoMgr::SetChatSaveRoleAndRoleMsg)
        .Method("GetLocalChatLuaByteBufferData", &FriendChatInfoMgr::GetLocalChatLuaByteBufferData)
        .Method("ReadProtoFromLocal", &FriendChatInfoMgr::ReadProtoFromLocal)
        .Method("WriteProtoToLocalAndChangeLastLoginTime", &FriendChatInfoMgr::WriteProtoToLocalAndChangeLastLoginTime)
        .Method("SendChatInfoSave", &FriendChatInfoMgr::SendChatInfoSave)
        .Method("SendChatIsRead", &FriendChatInfoMgr::SendChatIsRead)
        .Method("ClearOldChatInfo", &FriendChatInfoMgr::ClearOldChatInfo)
        .Method("ClearOldChatInfoMySend", &FriendChatInfoMgr::ClearOldChatInfoMySend)
        .Method("ClearOldChatInfoOtherSend", &FriendChatInfoMgr::ClearOldChatInfoOtherSend)
        .Method("ClearOldChatInfoLastTenDayMsg", &FriendChatInfoMgr::ClearOldChatInfoLastTenDayMsg)
        .Method("SaveLuaByteBuffer", &FriendChatInfoMgr::SaveLuaByteBuffer)
        .Method("SaveChatInfo", +[](FriendChatInfoMgr& mgr, Record& target, const std::string& bytes) {
            // The wrapper fixes what scripts pass, a record and its bytes as a string, and drops
            // whatever the C++ method may return.
            mgr.SaveChatInfo(target, bytes);
        })
        .Property("chatDataProto", +[](FriendChatInfoMgr& mgr) { return mgr.chatDataProto.Get(); })
        .Static("DeleteFile", &FriendChatInfoMgr::DeleteFile)
        .Static(
            "ConvertUnixTimeStamp",
            // A calendar time as `os.date("!*t")` gives it: year, month, day, hour, min, sec.
            +[](const LuaTableRef& time) {
                // Tested before the first Get, so a call without a table ends in an error that
                // names the function and not in a failed field read.
                if (!time) throw ArgumentError("ConvertUnixTimeStamp: no time");
                // The fields are read by name, so their order in the table does not matter, but
                // the six arguments are all int and a swap here would still compile. Months run
                // from 1 to 12 in os.date: 5 March 2024 arrives as year 2024, month 3, day 5 and
                // is passed on unchanged.
                return FriendChatInfoMgr::ConvertUnixTimeStamp(time.Get<int>("year"), time.Get<int>("month"),
                                                               time.Get<int>("day"), time.Get<int>("hour"),
                                                               time.Get<int>("min"), time.Get<int>("sec"));
            });
}

// Enters the voice component and the crash reporter's static calls.
void RegisterShells(Types& types) {
    // Scripts find this enum under a global name, although it is nested in GvoiceMgr in C++.
    types.Enum<GvoiceMgr::GVoiceSourceType>("GVoiceSourceType", {{"PRIVATE_CHAT", GvoiceMgr::GVoiceSourceType::PRIVATE_CHAT},
                                                                 {"CHANNEL_CHAT", GvoiceMgr::GVoiceSourceType::CHANNEL_CHAT}});
    // volum is a property, so assigning it goes through SetVolum, while mute and NeedTranslation
    // are fields that are written directly. CurPlayVoiceId can only be read. The names are spelled
    // as scripts use them, so correcting volum here would break scripts that refer to it.
    types.Class<GvoiceMgr, Behaviour>("GvoiceMgr")
        .StaticProperty("ins", &GvoiceMgr::ins)
        .Static("Create", &GvoiceMgr::Create)
        .StaticField("APP_ID", &GvoiceMgr::APP_ID)
        .StaticField("APP_KEY", &GvoiceMgr::APP_KEY)
        .Property("volum", &GvoiceMgr::volum, &GvoiceMgr::SetVolum)
        .Field("mute", &GvoiceMgr::mute)
        .Field("NeedTranslation", &GvoiceMgr::NeedTranslation)
        .Property("CurPlayVoiceId", &GvoiceMgr::CurPlayVoiceId)
        .Method("OnApplicationPause", &GvoiceMgr::OnApplicationPause)
        .Method("SwitchVoiceMode_TeamRealTime", &GvoiceMgr::SwitchVoiceMode_TeamRealTime)
        .Method("SwitchVoiceMode_NationRealTime", &GvoiceMgr::SwitchVoiceMode_NationRealTime)
        .Method("SwitchVoiceMode_Message", &GvoiceMgr::SwitchVoiceMode_Message)
        .Method("StartMsgVoiceRecord", &GvoiceMgr::StartMsgVoiceRecord)
        .Method("StopMsgVoiceRecord", &GvoiceMgr::StopMsgVoiceRecord)
        .Method("StopMsgVoiceRecordByHomeLua", &GvoiceMgr::StopMsgVoiceRecordByHomeLua)
        .Method("BreakMsgVoiceRecord", &GvoiceMgr::BreakMsgVoiceRecord)
        .Method("PlayMsgVoice", &GvoiceMgr::PlayMsgVoice)
        .Method("StopPlayMsgVoice", &GvoiceMgr::StopPlayMsgVoice)
        .Method("GetMicLevel", &GvoiceMgr::GetMicLevel);
    // These are plain static functions, called on the name BuglyMgr with no object behind them.
    types.Statics("BuglyMgr")
        .Static("Init", &BuglyMgr::Init)
        .Static("TestReportException", &BuglyMgr::TestReportException)
        .Static("TestReport", &BuglyMgr::TestReport)
        .Static("TestPrintReport", &BuglyMgr::TestPrintReport)
        .Static("ReportSocketError", &BuglyMgr::ReportSocketError);
}

}  // namespace

// The single entry point for the service types: the helpers above are local to this file and run
// only from here. A new group of types needs its call added to this list, or scripts will not find
// it.
void RegisterServicesTypes(Types& types) {
    RegisterBridge(types);
    RegisterSound(types);
    RegisterReports(types);
    RegisterPosts(types);
    RegisterChatHistory(types);
    RegisterShells(types);
    RegisterChatTypes(types);
}

}  // namespace mavo
