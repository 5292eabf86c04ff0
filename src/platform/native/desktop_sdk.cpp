/*
 * Stands in for the phone's native classes with tables of lambdas, one table per class name the
 * bridge uses. A call arrives through NativeObject and TablePeer, which picks the lambda by method
 * name. Getters return their answer at once from settings, game.json or the application, while SDK
 * requests and permission requests queue theirs in NativeMessages and it arrives in a later
 * Deliver. The callback target and the permission receiver are process-wide statics shared by the
 * peers. A script therefore has to call setOnCallbackInfo before a request whose scripted answer
 * it wants.
 */
#include "platform/native/desktop_sdk.h"

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <unordered_map>

#include "platform/engine/application.h"
#include "platform/engine/scene_object.h"
#include "platform/native/native_messages.h"
#include "platform/native/native_object.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/files.h"
#include "platform/runtime/json.h"
#include "platform/runtime/log.h"
#include "platform/runtime/settings.h"

namespace mavo {

namespace {

// Where SDK answers go: the object and method the scripts named.
struct CallbackTarget {
    // Empty until setOnCallbackInfo has named an object; AnswerIfScripted takes an empty name as
    // "no target yet".
    std::string object;
    std::string method;
};

// One target serves the whole process, so setOnCallbackInfo on any helper object redirects the
// answers of all of them.
CallbackTarget& Target() {
    static CallbackTarget target;
    return target;
}

Handle<SceneObject>& PermissionReceiver() {
    static Handle<SceneObject> receiver;
    return receiver;
}

void PostPermissionAnswer(const char* method, std::string permission) {
    // A receiver named in the settings wins; without one and without a named object the
    // answer is looked for under the old default name.
    const Settings& settings = Settings::Instance();
    if (!settings.Has("native.callbackObject") && PermissionReceiver()) {
        NativeMessages::Post(PermissionReceiver(), method, std::move(permission));
    } else {
        // Reached in two cases: the setting is present and its text is the object name, or it is
        // absent and the receiver handle is empty, which yields "BridgeControl".
        NativeMessages::Post(settings.GetString("native.callbackObject", "BridgeControl"), method, std::move(permission));
    }
}

// A missing argument reads as empty text, so handlers can ask for an index without checking how
// many values the script passed.
std::string ArgText(std::span<const Value> args, size_t index) {
    return index < args.size() ? args[index].ToString() : std::string();
}

// The file is read again on each call, so an edit to game.json shows in the next getter. A failed
// read gives empty text.
std::string GameJsonText() {
    auto path = std::filesystem::path(Application::dataPath()) / "game.json";
    return files::ReadText(path).value_or("");
}

// Looks up a top-level member. Null stands for an unreadable file, broken JSON, a root that is not
// a map and an absent key alike, and callers choose their own default for it.
Value GameJsonMember(std::string_view key) {
    try {
        Value root = json::Parse(GameJsonText());
        if (auto* map = root.As<ValueMap>()) {
            // The pointer leads into the map that root keeps alive, so the value is copied out
            // before root is destroyed.
            if (const Value* found = map->Find(std::string(key))) return *found;
        }
    } catch (const std::exception&) {
        // A missing or broken file answers like a missing key.
    }
    return {};
}

std::string AppInfoText() {
    auto info = Make<ValueMap>();
    info->Set("sdk_type", Value("desktop"));
    info->Set("platform", Value(SystemInfo::operatingSystem()));
    info->Set("system_version", Value(SystemInfo::operatingSystem()));
    info->Set("system_model", Value(SystemInfo::deviceModel()));
    info->Set("system_brand", Value(""));
    info->Set("phone_uuid", Value(SystemInfo::deviceUniqueIdentifier()));
    info->Set("app_name", Value(Application::identifier()));
    info->Set("app_package", Value(Application::identifier()));
    info->Set("app_version", Value(Application::version()));
    info->Set("sdk_version", Value("0"));
    info->Set("ad_tracking_id", Value(""));
    info->Set("install_time", Value(""));
    return json::Write(Value(info));
}

// An SDK request is answered only when the settings script the answer.
void AnswerIfScripted(std::string_view method) {
    // For "login" the key is "native.answers.login". The test is for the key's presence, not its
    // content, so an answer scripted as empty text is still posted.
    std::string key = "native.answers." + std::string(method);
    if (!Settings::Instance().Has(key)) {
        Log::Info("desktop SDK: {} has no scripted answer", method);
        return;
    }
    const auto& target = Target();
    if (target.object.empty()) {
        Log::Warning("desktop SDK: {} answered before setOnCallbackInfo", method);
        return;
    }
    // Object and method names are copied into the queue here, so a later setOnCallbackInfo does
    // not redirect an answer already waiting.
    NativeMessages::Post(target.object, target.method, Settings::Instance().GetString(key));
}

// Getters share the "native.answers." prefix with the requests, but their value goes straight back
// to the caller and not through the callback target.
bool ScriptedBool(std::string_view method, bool fallback) {
    return Settings::Instance().GetBool("native.answers." + std::string(method), fallback);
}

std::string ScriptedText(std::string_view method) {
    return Settings::Instance().GetString("native.answers." + std::string(method));
}

using Method = std::function<Value(std::span<const Value>)>;

/// A peer that answers from a table of methods.
class TablePeer final : public NativePeer {
public:
    TablePeer(std::string className, std::unordered_map<std::string, Method> methods)
        : className_(std::move(className)), methods_(std::move(methods)) {}
    Value Invoke(std::string_view method, std::span<const Value> args) override {
        auto it = methods_.find(std::string(method));
        // Names must match exactly. The error passes up through NativeObject::Invoke to the
        // script's call; argument counts are not checked here.
        if (it == methods_.end()) throw NativeError("no method " + std::string(method) + " on " + className_);
        return it->second(args);
    }

private:
    std::string className_;
    std::unordered_map<std::string, Method> methods_;
};

// The text is the second argument; the first is ignored. A call with one argument therefore sets
// the clipboard to empty text.
Method Clipboard() {
    return [](std::span<const Value> args) {
        DesktopSdk::CopyToClipboard(ArgText(args, 1));
        return Value();
    };
}

// The peer is shared because every NativeObject read from currentActivity wraps this same one.
std::shared_ptr<NativePeer> MakeActivity() {
    return std::make_shared<TablePeer>(
        "activity", std::unordered_map<std::string, Method>{
                        {"checkPermission", [](std::span<const Value>) { return Value(true); }},
                        {"requestPermissions",
                         [](std::span<const Value> args) {
                             // The first argument is echoed as the message text, so a request for
                             // "camera" brings back "camera". Posting, rather than calling the
                             // receiver, lets the request return before its answer arrives.
                             PostPermissionAnswer("OnRequestPermissionsSuccess", ArgText(args, 0));
                             return Value();
                         }},
                        {"killAppProcess",
                         [](std::span<const Value>) {
                             Application::Quit(0);
                             return Value();
                         }},
                    });
}

// The name is captured by value because the returned function outlives this call. The request's
// own arguments are ignored; the name alone selects the scripted answer.
Method Request(std::string method) {
    return [method](std::span<const Value>) {
        AnswerIfScripted(method);
        return Value();
    };
}

std::unique_ptr<NativePeer> MakeSdkHelper() {
    std::unordered_map<std::string, Method> methods{
        {"setOnCallbackInfo",
         [](std::span<const Value> args) {
             // Both names are replaced together. If the object argument is missing, the target
             // counts as unset again and scripted answers are dropped with a warning.
             Target() = {ArgText(args, 0), ArgText(args, 1)};
             return Value();
         }},
        {"isInitSDK", [](std::span<const Value>) { return Value(ScriptedBool("isInitSDK", true)); }},
        {"isLogined", [](std::span<const Value>) { return Value(ScriptedBool("isLogined", false)); }},
        {"getUserID", [](std::span<const Value>) { return Value(ScriptedText("getUserID")); }},
        {"getValue",
         [](std::span<const Value> args) {
             std::string key = ArgText(args, 0);
             // This one key returns the whole file text; other keys name a member of it. With
             // {"zone":"a1"}, "zone" gives "a1" and "area" gives empty text.
             if (key == "game.json") return Value(GameJsonText());
             Value member = GameJsonMember(key);
             return Value(member.IsNull() ? std::string() : member.ToString());
         }},
        {"getAppInfo", [](std::span<const Value>) { return Value(AppInfoText()); }},
        {"getMainChannel",
         [](std::span<const Value>) {
             Value channel = GameJsonMember("main_channel");
             return Value(channel.IsNull() ? std::string("local") : channel.ToString());
         }},
        {"getSubChannel", [](std::span<const Value>) { return Value(GameJsonMember("sub_channel").ToString()); }},
        {"getAppID",
         [](std::span<const Value>) {
             // A phone always answers with a number: without a usable "app_id" it is -1, the
             // value of a build without an SDK.
             Value id = GameJsonMember("app_id");
             // GameJsonMember handles its own exceptions; this block is for ToInt, which may throw
             // on a value that is not a number.
             try {
                 return Value(id.IsNull() ? -1 : static_cast<int>(id.ToInt()));
             } catch (const std::exception&) {
                 return Value(-1);
             }
         }},
        {"isFunctionSupported", [](std::span<const Value>) { return Value(false); }},
        {"copyTextToClipboard", Clipboard()},
    };
    for (const char* request :
         {"login", "logout", "switchAccount", "exit", "deal", "share", "callOtherFunction", "submitExtendData"}) {
        // emplace keeps an existing entry, so a request name that is also in the table above would
        // keep the handler given there.
        methods.emplace(request, Request(request));
    }
    return std::make_unique<TablePeer>(DesktopSdk::kSdkHelperClass, std::move(methods));
}

}  // namespace

void DesktopSdk::Install() {
    // Comes before the early return so that calling Install again after NativeMessages::Clear
    // rejoins the frame loop even though the classes are still registered.
    NativeMessages::Attach();
    // The player class marks the whole set: if it is registered, the two helper classes are not
    // registered either.
    if (NativeClasses::Find(kPlayerClass)) return;
    auto activity = MakeActivity();
    // With no construct function, building a player object by name throws NativeError; the class
    // serves its static field alone.
    NativeClasses::Register(kPlayerClass, NativeClass{
                                              nullptr,
                                              [activity](std::string_view field) -> Value {
                                                  if (field != "currentActivity") {
                                                      throw NativeError("no field " + std::string(field));
                                                  }
                                                  // Each read makes a new wrapper around the one
                                                  // activity peer. The name "activity" needs no
                                                  // registration, because this constructor does not
                                                  // consult the registry.
                                                  return Value(Make<NativeObject>("activity", activity));
                                              },
                                          });
    NativeClasses::Register(kSdkHelperClass, NativeClass{[](std::span<const Value>) { return MakeSdkHelper(); }, nullptr});
    NativeClasses::Register(kClipboardHelperClass, NativeClass{[](std::span<const Value>) -> std::unique_ptr<NativePeer> {
                                return std::make_unique<TablePeer>(
                                    kClipboardHelperClass,
                                    std::unordered_map<std::string, Method>{{"copyTextToClipboard", Clipboard()}});
                            },
                            nullptr});
}

// Replaces the previous receiver. An empty handle sends answers back to lookup by name.
void DesktopSdk::SetPermissionReceiver(Handle<SceneObject> object) { PermissionReceiver() = std::move(object); }

void DesktopSdk::CopyToClipboard(const std::string& text) {
    // SDL's clipboard belongs to the video subsystem, so it is started on demand when nothing has
    // done so yet.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Warning("clipboard unavailable: {}", SDL_GetError());
        return;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) Log::Warning("clipboard unavailable: {}", SDL_GetError());
}

std::string DesktopSdk::ClipboardText() {
    // Unlike copying, reading does not start the video subsystem; until it runs the answer is
    // empty text.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return "";
    char* text = SDL_GetClipboardText();
    // SDL hands over a buffer that the caller must free, so the text is copied first. A null
    // pointer becomes empty text because std::string cannot be built from null.
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
}

}  // namespace mavo
