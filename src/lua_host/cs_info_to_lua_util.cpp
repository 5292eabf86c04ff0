/*
 * Backs the static helpers that scripts call for host facts, local files, transforms, touch
 * positions, timing and log filtering. Host facts come through the links and fall back to a
 * default when a link is empty, while the camera conversions read the cameras held in `GameVars`.
 * Failures take two routes: file writes log and return, but a null transform, a missing UI camera
 * or clearing a missing file throws. The only state kept here is `start_time`, which
 * `PrintRealTimeStart` sets and `PrintRealTimeOver` reads.
 */
#include "lua_host/cs_info_to_lua_util.h"

#include <filesystem>
#include <system_error>

#include "lua_host/encrypt_util.h"
#include "core/game_vars.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/graphics/camera.h"
#include "platform/engine/transform.h"
#include "platform/runtime/files.h"
#include "platform/runtime/log.h"
#include "platform/toolkit/ui_camera.h"

namespace mavo {

namespace fs = std::filesystem;

namespace {

// Null covers both a handle that yields no component and a component that is not a camera, so
// callers test for one case only.
Camera* CameraOf(const Handle<Component>& component) { return dynamic_cast<Camera*>(component.Get()); }

// Throws before a null pointer is dereferenced; the reference it returns lets callers chain the
// transform call directly.
Transform& Checked(Transform* t) {
    if (!t) throw NullReferenceError("the transform is null");
    return *t;
}

// Every write replaces the file whole: a failure leaves the old file as it was.
void WriteWhole(const std::string& fileName, std::span<const uint8_t> bytes, std::string_view what) {
    // The failure ends here as a log line. Nothing is returned or thrown, so the public function
    // named by `what` cannot tell its script that the write failed.
    if (!files::Replace(fileName, bytes)) Log::Error("{}: could not write {}; the old file is kept", what, fileName);
}

}  // namespace

bool CsInfoToLuaUtil::IsStoryRunning() { return CsInfoToLuaUtilLinks::isStoryRunning && CsInfoToLuaUtilLinks::isStoryRunning(); }

int CsInfoToLuaUtil::GetLastLoginFinishStoryId() {
    return CsInfoToLuaUtilLinks::lastLoginFinishStoryId ? CsInfoToLuaUtilLinks::lastLoginFinishStoryId() : 0;
}

float CsInfoToLuaUtil::OldResourcePercent() {
    return CsInfoToLuaUtilLinks::oldResourcePercent ? CsInfoToLuaUtilLinks::oldResourcePercent() : 0.0f;
}

double CsInfoToLuaUtil::DownloadResSize() {
    return CsInfoToLuaUtilLinks::downloadResSize ? CsInfoToLuaUtilLinks::downloadResSize() : 0.0;
}

void CsInfoToLuaUtil::SaveStringToLocal(const std::string& info, const std::string& fileName) {
    // The span views the string's own buffer without a copy and takes its length from `size()`, so
    // NUL characters inside the text are written too.
    WriteWhole(fileName, std::span(reinterpret_cast<const uint8_t*>(info.data()), info.size()), "SaveStringToLocal");
}

std::string CsInfoToLuaUtil::ReadStringFromLocal(const std::string& fileName) {
    // A failed read gives an empty string, the same result as an empty file; `IsFileExist` tells
    // the two apart.
    return files::ReadText(fileName).value_or(std::string());
}

void CsInfoToLuaUtil::ClearStringFromLocal(const std::string& fileName) {
    // A folder is refused as well as a missing path, since only a regular file passes.
    if (!fs::is_regular_file(fileName)) throw ArgumentError("ClearStringFromLocal: no file " + fileName);
    WriteWhole(fileName, {}, "ClearStringFromLocal");
}

// False for a folder as well as for a missing path.
bool CsInfoToLuaUtil::IsFileExist(const std::string& fileName) { return fs::is_regular_file(fileName); }

void CsInfoToLuaUtil::CreateDirectory(const std::string& fileName) {
    // Takes the path of a file and creates the folders above it: "a/b/c.txt" makes "a/b", and
    // "a/b" makes only "a". A bare "c.txt" has no parent, so nothing is done.
    fs::path folder = fs::path(fileName).parent_path();
    if (folder.empty()) return;
    std::error_code ec;
    // With the error code overload a failure is reported through `ec` instead of an exception;
    // folders that already exist are no error.
    fs::create_directories(folder, ec);
    if (ec) Log::Error("CreateDirectory: {}: {}", folder.string(), ec.message());
}

void CsInfoToLuaUtil::WriteStringAndEncrypt(const std::string& info, const std::string& fileName) {
    // `Encrypt` pads and changes its buffer in place, so it works on a copy of the text.
    Bytes bytes(info.begin(), info.end());
    try {
        // Enciphering finishes before the file is touched, so missing or malformed key settings
        // cost only a log line and not the old contents.
        EncryptUtil::Encrypt(bytes);
    } catch (const std::exception& e) {
        Log::Error("WriteStringAndEncrypt: {}; {} is kept as it was", e.what(), fileName);
        return;
    }
    WriteWhole(fileName, bytes, "WriteStringAndEncrypt");
}

std::string CsInfoToLuaUtil::ReadStringAndDecrypt(const std::string& fileName) {
    auto bytes = files::Read(fileName);
    if (!bytes) return std::string();
    // Unlike the writing side, an error from the cipher settings is not caught here and reaches
    // the caller.
    EncryptUtil::Decrypt(*bytes, 0);
    return std::string(bytes->begin(), bytes->end());
}

void CsInfoToLuaUtil::SetPosition(Transform* t, float x, float y, float z) { Checked(t).SetPosition(Vector3(x, y, z)); }
void CsInfoToLuaUtil::SetLocalPosition(Transform* t, float x, float y, float z) {
    Checked(t).SetLocalPosition(Vector3(x, y, z));
}
void CsInfoToLuaUtil::SetLocalScale(Transform* t, float x, float y, float z) { Checked(t).SetLocalScale(Vector3(x, y, z)); }

void CsInfoToLuaUtil::GetPosition(Transform* t, float& x, float& y, float& z) {
    Vector3 v = Checked(t).position();
    x = v.x, y = v.y, z = v.z;
}
void CsInfoToLuaUtil::GetLocalPosition(Transform* t, float& x, float& y, float& z) {
    Vector3 v = Checked(t).localPosition();
    x = v.x, y = v.y, z = v.z;
}
void CsInfoToLuaUtil::GetLocalScale(Transform* t, float& x, float& y, float& z) {
    Vector3 v = Checked(t).localScale();
    x = v.x, y = v.y, z = v.z;
}

void CsInfoToLuaUtil::ChangeScenePosToUIPos(float x, float y, float z, float& outX, float& outY, float& outZ) {
    // Set before any exit, so the outputs are defined even when the function returns early or
    // throws.
    outX = outY = outZ = 0;
    Camera* main = CameraOf(GameVars::mainCamera);
    if (!main) return;
    Camera* ui = CameraOf(GameVars::uiCamera);
    if (!ui) throw NullReferenceError("ChangeScenePosToUIPos: there is no UI camera");
    // The screen point keeps the depth the main camera gave it, and the UI camera uses that depth
    // to place the point in the world.
    Vector3 point = ui->ScreenToWorldPoint(main->WorldToScreenPoint(Vector3(x, y, z)));
    outX = point.x;
    outY = point.y;
    // Only the sign of the world z matters: 3.5 gives 1, while 0 and anything below give -20.
    outZ = point.z > 0 ? 1.0f : -20.0f;
}

Vector3 CsInfoToLuaUtil::UICameraTouchPos() {
    const UICamera::MouseOrTouch* touch = UICamera::currentTouch;
    return touch ? Vector3(touch->pos.x, touch->pos.y, 0) : Vector3();
}

Vector3 CsInfoToLuaUtil::GetUITouchScenePos(Transform* transform) {
    // Without a touch neither the transform nor the UI camera is looked at, so a null transform
    // throws only while something touches.
    if (Input::touchCount() == 0) return Input::mousePosition();
    Camera* ui = CameraOf(GameVars::uiCamera);
    if (!ui) throw NullReferenceError("GetUITouchScenePos: there is no UI camera");
    Vector3 object = ui->WorldToScreenPoint(Checked(transform).position());
    // Distances are compared squared, so this starting value is also a limit of 10,000 pixels when
    // the object's z is 0.
    float nearest = 100000000.0f;
    Vector3 found;
    for (const Touch& touch : Input::touches()) {
        float dx = touch.position.x - object.x, dy = touch.position.y - object.y;
        // The z term is the same for every touch: it never changes which one is nearest and only
        // uses up part of the limit. An object at (100, 200, 10) and a touch at (103, 204) give 9
        // + 16 + 100 = 125.
        float distance = dx * dx + dy * dy + object.z * object.z;
        if (distance < nearest) {
            nearest = distance;
            found = Vector3(touch.position.x, touch.position.y, 0);
        }
    }
    return found;
}

Vector3 CsInfoToLuaUtil::GetUITouchLocalPos(SceneObject* obj) {
    if (!obj) throw NullReferenceError("GetUITouchLocalPos: the object is null");
    Vector3 screen = GetUITouchScenePos(&obj->transform());
    Camera* ui = CameraOf(GameVars::uiCamera);
    // This check is needed again because `GetUITouchScenePos` returns the mouse position before
    // its own camera check.
    if (!ui) throw NullReferenceError("GetUITouchLocalPos: there is no UI camera");
    return obj->transform().InverseTransformPoint(ui->ScreenToWorldPoint(screen));
}

Vector3 CsInfoToLuaUtil::ScreenPointToLocalPointInTransform(Transform* transform) {
    // Checked before the link, so a null transform throws even when no converter is installed.
    Transform& target = Checked(transform);
    auto& convert = CsInfoToLuaUtilLinks::screenPointToLocalPointInTransform;
    return convert ? convert(target, UICamera::lastEventPosition) : Vector3();
}

// There is one shared start time, so a second start replaces the first and measurements cannot be
// nested.
void CsInfoToLuaUtil::PrintRealTimeStart() { start_time = Time::realtimeSinceStartup(); }

// Without an earlier start this reports the whole time since startup, because `start_time` begins
// at 0.
void CsInfoToLuaUtil::PrintRealTimeOver() { Log::Info("耗时： {0}", Time::realtimeSinceStartup() - start_time); }

float CsInfoToLuaUtil::GetRealtimeSinceStartup() { return Time::realtimeSinceStartup(); }

void CsInfoToLuaUtil::ChangeFilterLogType(int logType) {
    if (logType == 3) Log::SetFilter(LogLevel::Info);
    if (logType == 0) Log::SetFilter(LogLevel::Error);
}

}  // namespace mavo
