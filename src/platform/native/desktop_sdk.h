#pragma once
// The desktop stand-in for the phone's native side. It provides the classes the bridge
// uses: the player class with the current activity, the SDK helper and the clipboard
// helper, and it answers as a quiet phone would:
//
// - "game.json" and the application facts come from the package (`game.json` in the
//   package folder, the application's name, version and device facts);
// - every permission is granted, and a request is answered on a later frame;
// - the clipboard is the desktop's, through SDL;
// - SDK requests (login, payment, share...) are answered only when the settings script an
//   answer: "native.answers.<method>" holds the text that comes back through the callback
//   channel on a later frame. Without one nothing comes back, so no login or payment is
//   ever reported as successful by itself.
//
// Callbacks go to the object and method the scripts named with "setOnCallbackInfo";
// permission answers go to the object the game named as their receiver (the one that
// carries its bridge), or to the object named by the setting "native.callbackObject" when
// that is given.

#include <string>

#include "platform/runtime/object.h"

namespace mavo {

class SceneObject;

class DesktopSdk {
public:
    /// Class names the native side is known by.
    static constexpr const char* kPlayerClass = "com.zark.nivra.MavoPlayer";
    static constexpr const char* kSdkHelperClass = "com.zark.nivra.SDK.MavoSDKHelper";
    static constexpr const char* kClipboardHelperClass = "com.zark.nivra.SDK.ClipboardHelper";

    /// Registers the stand-in classes (once; later calls do nothing) and joins the native
    /// message channel to the frame loop.
    static void Install();
    /// The object that permission answers go to, whatever it is called.
    static void SetPermissionReceiver(Handle<SceneObject> object);
    /// The clipboard text (SDL's); empty when there is none.
    static std::string ClipboardText();
    /// Puts the text on the clipboard (SDL's); a warning is logged when there is none.
    static void CopyToClipboard(const std::string& text);
};

}  // namespace mavo
