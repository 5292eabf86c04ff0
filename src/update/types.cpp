// The hot update as the scripts see it: the version records (module com.nivra.proto), the
// version table, the update controller with its resource root, the downloaders, and the
// loading screen's views and records (also made by name from the loading UI's templates).

#include "update/types.h"

#include "platform/engine/scene_object.h"
#include "platform/records/record.h"
#include "platform/script/types.h"
#include "platform/toolkit/ui_label.h"
#include "platform/toolkit/ui_progress_bar.h"
#include "platform/toolkit/ui_sprite.h"
#include "platform/transport/web_request.h"
#include "update/asset_version.h"
#include "update/cache_file_transfer.h"
#include "update/http_dld_file.h"
#include "update/http_pre_dld_file.h"
#include "update/loading_bg_ui.h"
#include "update/loading_types.h"
#include "update/loading_tip_panel.h"
#include "update/loading_ui.h"
#include "update/local_file_save.h"
#include "update/update_asset_help.h"
#include "update/update_res_manager.h"

namespace mavo {

namespace {

// A record type of com.nivra.proto: `com.nivra.proto.FileVersion.New()`, `.Decode(bytes)`.
template <const RecordType& (*TypeOf)()>
void BindRecordType(Types& types, const char* name) {
    // The type function is a template argument, so the lambdas need no capture and the leading +
    // can turn each into a plain function pointer. Binding does not call it, so the schemas are
    // not loaded until a script uses New, Decode or Type. Scripts get bare records, not the typed
    // views, and a failed Decode leaves as an exception, where DecodeAs would give a null view.
    // Type casts away const because the Ref it returns holds a mutable type.
    types.Statics(std::string("com.nivra.proto.") + name)
        .Static(
            "New", +[] { return TypeOf().New(); })
        .Static(
            "Decode", +[](const Bytes& bytes) { return Record::Decode(TypeOf(), bytes); })
        .StaticProperty(
            "Type", +[] { return Ref<RecordType>(const_cast<RecordType*>(&TypeOf())); });
}

// Turns a view back into the record that scripts work with. The Ref shares the record, so a field
// changed by a script shows in the host's view, and a null view gives a null Ref.
Ref<Record> RecordOf(const AppVersion& v) { return v.ref(); }
Ref<Record> RecordOf(const ResouceVersion& v) { return v.ref(); }

// Where a member of the table takes or returns a typed view, a lambda converts it from or to a
// Ref<Record>. Assigning `local` runs the checked ResouceVersion constructor: null clears the
// list, a record of another type is an ArgumentError, and a fitting record is shared with the
// script.
void RegisterVersionTable(Types& types) {
    // Scripts find the values by these quoted names, so changing one breaks the scripts that use
    // it. STREAMASSSET keeps the enumerator's spelling, with three S in a row.
    types.Enum<AssetVersion::VersionInfoType>("AssetVersion.VersionInfoType",
                                              {{"SERVER", AssetVersion::VersionInfoType::SERVER},
                                               {"LOCAL", AssetVersion::VersionInfoType::LOCAL},
                                               {"STREAMASSSET", AssetVersion::VersionInfoType::STREAMASSSET}});
    // `instance` returns the address of the table that InitLocalVersionData and FinishDownload
    // also use, so scripts and host work on the same data. It, m_CurDownloads and AssetType are
    // given a getter and no setter.
    types.Class<AssetVersion, Behaviour>("AssetVersion")
        .Constructor<>()
        .StaticProperty(
            "instance", +[] { return &AssetVersion::instance(); })
        .StaticProperty(
            "m_CurDownloads", +[] { return AssetVersion::m_CurDownloads; })
        .Static(
            "GetRealMd5", +[](const std::string& name) { return AssetVersion::GetRealMd5(name); })
        .StaticProperty(
            "AssetType", +[] { return std::string(AssetVersion::AssetType); })
        .Field("allVersionFiles", &AssetVersion::allVersionFiles)
        .Property(
            "local", +[](const AssetVersion& t) { return RecordOf(t.local); },
            +[](AssetVersion& t, const Ref<Record>& list) { t.local = ResouceVersion(list); })
        .Field("needSave", &AssetVersion::needSave)
        .Field("saveCountDown", &AssetVersion::saveCountDown)
        .Field("downloadStartCount", &AssetVersion::downloadStartCount)
        .Method(
            "Init", +[](AssetVersion& t, const Ref<Record>& stream, const Ref<Record>& local) {
                // Both records are wrapped before Init is entered, so one of the wrong type throws
                // while the table is still untouched. A null record arrives as a null list, the
                // same value the host passes when the package or the cache had no list.
                t.Init(ResouceVersion(stream), ResouceVersion(local));
            })
        .Method(
            "UpdateVersionFilesByInfo",
            +[](AssetVersion& t, const Ref<Record>& info, AssetVersion::VersionInfoType type, bool loaded) {
                t.UpdateVersionFilesByInfo(ResouceVersion(info), type, loaded);
            })
        .Method(
            "InitServer", +[](AssetVersion& t, const Ref<Record>& info, bool loaded) {
                // The host passes `loaded` as false when a split package already matches the
                // server's version, and as the opposite of isSplitAsset after a bulk download. A
                // script has to make that choice itself.
                t.InitServer(ResouceVersion(info), loaded);
            })
        .Method("GetMd5Name", &AssetVersion::GetMd5Name)
        .Method("IsAssetNeedUpdate", &AssetVersion::IsAssetNeedUpdate)
        .Method(
            "GetServerFileInfo", +[](const AssetVersion& t, const std::string& url) { return t.GetServerFileInfo(url).ref(); })
        .Method("ServerFileMd5FromUrl", &AssetVersion::ServerFileMd5FromUrl)
        .Method("GetRemoteUrl", &AssetVersion::GetRemoteUrl)
        .Method("UpdateLocalMD5", &AssetVersion::UpdateLocalMD5)
        .Method("Clear", &AssetVersion::Clear)
        .Method("SaveLocalVersionFile", &AssetVersion::SaveLocalVersionFile)
        .Method("DownloadStatusChange", &AssetVersion::DownloadStatusChange)
        .Property("AllVersionFilesTotalSize", &AssetVersion::AllVersionFilesTotalSize)
        .Property("DownloadFileSize", &AssetVersion::DownloadFileSize)
        .Property("OldResPercent", &AssetVersion::OldResPercent);
}

// Binds the controller along with the types its members use. They are the same members the host
// code works on, so a script that writes them steers the running update.
void RegisterController(Types& types) {
    // The update check reports its outcome with these values: NO_NEED_UPDATE when no server root
    // is known, FORCE_UPDATE when the force-update keys differ, ERROR_DOWNLOAD when a server
    // record could not be fetched, and NEED_UPDATE once the server's version calls for its
    // resource list.
    types.Enum<UpdateAssetState>("UpdateAssetState", {{"NEED_UPDATE", UpdateAssetState::NEED_UPDATE},
                                                      {"NO_NEED_UPDATE", UpdateAssetState::NO_NEED_UPDATE},
                                                      {"ERROR_DOWNLOAD", UpdateAssetState::ERROR_DOWNLOAD},
                                                      {"FORCE_UPDATE", UpdateAssetState::FORCE_UPDATE}});
    using State = UpdateAssetHelp::UpdateState;
    // In a normal run the state goes from Check to None when the list is built, to Update while
    // the bulk download runs, to Complete when it reports success, and back to None in
    // FinishDownload.
    types.Enum<State>("UpdateAssetHelp.UpdateState", {{"None", State::None},
                                                      {"Extrace", State::Extrace},
                                                      {"Check", State::Check},
                                                      {"Update", State::Update},
                                                      {"Complete", State::Complete}});
    types.Class<VersionData>("VersionData")
        .Constructor<>()
        .Field("forceTips", &VersionData::forceTips)
        .Field("packageUrl", &VersionData::packageUrl)
        .Field("remoteResUrl", &VersionData::remoteResUrl)
        .Field("lanResUrl", &VersionData::lanResUrl)
        .Field("updateType", &VersionData::updateType);
    types.Class<UpdateResManager, Behaviour>("UpdateResManager")
        .Constructor<>()
        .Field("onComplete", &UpdateResManager::onComplete)
        .Method("Run", &UpdateResManager::Run)
        .Method("CheckVersion", &UpdateResManager::CheckVersion)
        .Method("LoadVersionFileDone", &UpdateResManager::LoadVersionFileDone);
    // rootUrl is static, so one value serves every HttpHelp object. initRes sets it to the chosen
    // server root just before it asks for the application record.
    types.Class<HttpHelp>("HttpHelp").Constructor<>().StaticField("rootUrl", &HttpHelp::rootUrl);
    // The six record properties read through RecordOf and write through the checked view
    // constructors, so a record of the wrong type raises ArgumentError and the old value stays.
    // currVersion and currResourceVersion are worked out on each read and have no setter. The two
    // coroutines are passed to StartRoutine on the same object, and the script gets its result.
    // Take care with updateState: setting it to Complete makes the next Update() run
    // FinishDownload, which saves the server's version as the local one.
    types.Class<UpdateAssetHelp, Behaviour>("UpdateAssetHelp")
        .Constructor<>()
        .StaticProperty(
            "versionFileName", +[] { return std::string(UpdateAssetHelp::versionFileName); })
        .StaticProperty(
            "versionDataFileName", +[] { return std::string(UpdateAssetHelp::versionDataFileName); })
        .StaticProperty(
            "versionPreDataFileName", +[] { return std::string(UpdateAssetHelp::versionPreDataFileName); })
        .StaticProperty(
            "lastUpdateTimeUnix", +[] { return std::string(UpdateAssetHelp::lastUpdateTimeUnix); })
        .StaticField("updateType", &UpdateAssetHelp::updateType)
        .StaticField("updateUrl", &UpdateAssetHelp::updateUrl)
        .Static("GetAppVersionName", &UpdateAssetHelp::GetAppVersionName)
        .Property(
            "streamAssetData", +[](const UpdateAssetHelp& h) { return RecordOf(h.streamAssetData); },
            +[](UpdateAssetHelp& h, const Ref<Record>& r) { h.streamAssetData = AppVersion(r); })
        .Property(
            "localData", +[](const UpdateAssetHelp& h) { return RecordOf(h.localData); },
            +[](UpdateAssetHelp& h, const Ref<Record>& r) { h.localData = AppVersion(r); })
        .Property(
            "serverData", +[](const UpdateAssetHelp& h) { return RecordOf(h.serverData); },
            +[](UpdateAssetHelp& h, const Ref<Record>& r) { h.serverData = AppVersion(r); })
        .Property(
            "streamAsset", +[](const UpdateAssetHelp& h) { return RecordOf(h.streamAsset); },
            +[](UpdateAssetHelp& h, const Ref<Record>& r) { h.streamAsset = ResouceVersion(r); })
        .Property(
            "local", +[](const UpdateAssetHelp& h) { return RecordOf(h.local); },
            +[](UpdateAssetHelp& h, const Ref<Record>& r) { h.local = ResouceVersion(r); })
        .Property(
            "server", +[](const UpdateAssetHelp& h) { return RecordOf(h.server); },
            +[](UpdateAssetHelp& h, const Ref<Record>& r) { h.server = ResouceVersion(r); })
        .Property(
            "currVersion", +[](const UpdateAssetHelp& h) { return RecordOf(h.currVersion()); })
        .Property(
            "currResourceVersion", +[](const UpdateAssetHelp& h) { return RecordOf(h.currResourceVersion()); })
        .Field("desFileDir", &UpdateAssetHelp::desFileDir)
        .Field("cacheRoot", &UpdateAssetHelp::cacheRoot)
        .Field("httpHelp", &UpdateAssetHelp::httpHelp)
        .Field("updateState", &UpdateAssetHelp::updateState)
        .Field("resRemoteState", &UpdateAssetHelp::resRemoteState)
        .Field("downLoadDatas", &UpdateAssetHelp::downLoadDatas)
        .Field("totleSize", &UpdateAssetHelp::totleSize)
        .Field("extraceIndex", &UpdateAssetHelp::extraceIndex)
        .Field("loadingUI", &UpdateAssetHelp::loadingUI)
        .Field("hasUploadDot50", &UpdateAssetHelp::hasUploadDot50)
        .Method("Init", &UpdateAssetHelp::Init)
        .Method(
            "initRes", +[](UpdateAssetHelp& h) { return h.StartRoutine(h.initRes()); })
        .Method(
            "InitLocalVersionData", +[](UpdateAssetHelp& h) { return h.StartRoutine(h.InitLocalVersionData()); })
        .Method("checkUpdate", &UpdateAssetHelp::checkUpdate)
        .Method("startUpdateAsset", &UpdateAssetHelp::startUpdateAsset)
        .Method("CheckPackageStateChangeSplitAsset", &UpdateAssetHelp::CheckPackageStateChangeSplitAsset);
}

// The three classes expose a shared instance by address, so a script sees the transfers the host
// started as well as its own.
void RegisterDownloaders(Types& types) {
    // The two empty values at the end of Load are defaults for its last two arguments, so a script
    // may call it with the address alone.
    types.Class<HttpDldFile, Behaviour>("HttpDldFile")
        .Constructor<>()
        .StaticProperty(
            "instance", +[] { return &HttpDldFile::instance(); })
        .Method(
            "Load",
            +[](HttpDldFile& d, const std::string& url, Callback<void(std::string)> complete,
                Callback<void(std::string, std::string)> error) {
                // The callbacks are captured by value because the parameters of this lambda end
                // with the call, while a download can finish much later. A capture by reference
                // would then point at dead objects.
                d.Load(
                    url, [complete](const std::string& name) { complete(name); },
                    [error](const std::string& name, const std::string& text) { error(name, text); });
            },
            {Value(), Value()})
        .Method("HasWaitWrite", &HttpDldFile::HasWaitWrite)
        .Method("GetProgressByUrl", &HttpDldFile::GetProgressByUrl)
        .Field("currentPercent", &HttpDldFile::currentPercent);
    // No load function is bound here: the bulk download is started by startUpdateAsset, and
    // scripts read how far it is. maxLoadSize is bound as a field, and Update() passes its current
    // value to the loading screen each time it refreshes the speed display.
    types.Class<HttpPreDldFile, Behaviour>("HttpPreDldFile")
        .Constructor<>()
        .StaticProperty(
            "instance", +[] { return &HttpPreDldFile::instance(); })
        .Property("downloadProgress", &HttpPreDldFile::downloadProgress)
        .Property("currDownloadSize", &HttpPreDldFile::currDownloadSize)
        .Field("maxLoadSize", &HttpPreDldFile::maxLoadSize);
    types.Class<LocalFileSave, Behaviour>("LocalFileSave")
        .Constructor<>()
        .StaticProperty(
            "instance", +[] { return &LocalFileSave::instance(); })
        .StaticProperty(
            "allDone", +[] { return std::string(LocalFileSave::allDone); })
        .Field("onAllWriteDone", &LocalFileSave::onAllWriteDone)
        .Method("HasWaitWrite", &LocalFileSave::HasWaitWrite);
}

// Binds the loading screen with the enums and data records its methods take. The update controller
// drives the same screen through its loadingUI field, so scripts and host can both change the
// panel shown.
void RegisterLoadingScreen(Types& types) {
    types.Enum<LoadingType>("LoadingType", {{"Normal", LoadingType::Normal}, {"EnterGame", LoadingType::EnterGame}});
    types.Enum<LoadingTipType>("LoadingTipType",
                               {{"SINGLE_BTN", LoadingTipType::SINGLE_BTN}, {"DOUBLE_BTN", LoadingTipType::DOUBLE_BTN}});
    using Panel = LoadingUI::PanelState;
    // With files to fetch, startUpdateAsset switches to Update and FinishDownload later to
    // UpdateComplete. With none, startUpdateAsset goes straight to UpdateComplete.
    types.Enum<Panel>("LoadingUI.PanelState", {{"LoadScene", Panel::LoadScene},
                                               {"ExtraRes", Panel::ExtraRes},
                                               {"Update", Panel::Update},
                                               {"UpdateComplete", Panel::UpdateComplete}});
    types.Class<LoadingMapnInfo>("LoadingMapnInfo")
        .Constructor<>()
        .Field("loadingType", &LoadingMapnInfo::loadingType)
        .Field("oldMapId", &LoadingMapnInfo::oldMapId)
        .Field("newMapId", &LoadingMapnInfo::newMapId);
    // okLabel needs a property where the other members are bound as fields, because it is
    // optional: an unset label reads as null, which a script can tell apart from an empty text.
    types.Class<LoadingTipData>("LoadingTipData")
        .Constructor<>()
        .Field("tipType", &LoadingTipData::tipType)
        .Field("label", &LoadingTipData::label)
        .Field("cancelLabel", &LoadingTipData::cancelLabel)
        .Field("cancelFun", &LoadingTipData::cancelFun)
        .Field("okFun", &LoadingTipData::okFun)
        .Property(
            "okLabel", +[](const LoadingTipData& d) { return d.okLabel ? Value(*d.okLabel) : Value(); },
            +[](LoadingTipData& d, const Value& v) {
                // Null clears the label, and another value is stored as its text. Assigning ""
                // therefore leaves a label that is set but empty, while assigning null leaves
                // none.
                d.okLabel = v.IsNull() ? std::nullopt : std::optional<std::string>(v.ToString());
            });
    // Both tip callbacks are wrapped by value, so they live on after the binding returns. An
    // absent one becomes a null action, the same value OnBulkError passes for both buttons.
    types.Class<LoadingUI, Behaviour>("LoadingUI")
        .Constructor<>()
        .Field("LoadingTipPanelNode", &LoadingUI::LoadingTipPanelNode)
        .Field("mLoadingtype", &LoadingUI::mLoadingtype)
        .Method("changeState", &LoadingUI::changeState)
        .Method("UpdateLoadSceneProgress", &LoadingUI::UpdateLoadSceneProgress)
        .Method("updateDownLoadSpeed", &LoadingUI::updateDownLoadSpeed)
        .Method(
            "OpenLoadingTipUI",
            +[](LoadingUI& ui, Callback<void()> cancel, Callback<void()> ok, const LoadingTipData* data) {
                // A button the scripts give no function does nothing, as an absent one.
                ui.OpenLoadingTipUI(cancel ? LoadingTipPanel::Action([cancel] { cancel(); }) : nullptr,
                                    ok ? LoadingTipPanel::Action([ok] { ok(); }) : nullptr, data);
            })
        .Method("CloseLoadingTipUI", &LoadingUI::CloseLoadingTipUI)
        .Method("onUpdateComplete", &LoadingUI::onUpdateComplete)
        .Method("enterUpdateAsset", &LoadingUI::enterUpdateAsset)
        .Method("removeUpdateCom", &LoadingUI::removeUpdateCom)
        .Method("closeSign", &LoadingUI::closeSign)
        .Static("updateAssetSize", &LoadingUI::updateAssetSize)
        .Static("JumpToInstallUI", &LoadingUI::JumpToInstallUI);
    types.Class<LoadingBGUI, Behaviour>("LoadingBGUI")
        .Constructor<>()
        .Field("textureNode", &LoadingBGUI::textureNode)
        .Field("effectNode", &LoadingBGUI::effectNode)
        .Static("TexturePath", &LoadingBGUI::TexturePath);
}

}  // namespace

// The single entry point for these bindings. Each record name below is joined to
// "com.nivra.proto.", which gives the same full name the schema lookup uses, so a type has one
// name in scripts and in the schema. The template argument and the text must be kept in step by
// hand: the compiler does not notice a name paired with another type's function.
void RegisterUpdateTypes(Types& types) {
    BindRecordType<version_records::AppVersionType>(types, "AppVersion");
    BindRecordType<version_records::FileVersionType>(types, "FileVersion");
    BindRecordType<version_records::ResouceVersionType>(types, "ResouceVersion");
    BindRecordType<version_records::AppLoginServerInfoType>(types, "AppLoginServerInfo");
    RegisterVersionTable(types);
    RegisterController(types);
    RegisterDownloaders(types);
    RegisterLoadingScreen(types);
}

}  // namespace mavo
