#pragma once
// `CsInfoToLuaUtil`: host facts and small file and transform helpers for the scripts.
//
// File functions take the scripts' own paths. A write goes through a temporary file that
// replaces the old one only when it is complete, so a failed write keeps the old file and
// logs an error.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/runtime/link.h"
#include "platform/runtime/maths.h"

namespace mavo {

class SceneObject;
class Transform;

/// Facts of folders that stand beside the Lua host; each is installed by its owner, and an
/// empty one reads as false or 0.
struct CsInfoToLuaUtilLinks {
    static inline Link<bool()> isStoryRunning{"CsInfoToLuaUtilLinks::isStoryRunning"};
    static inline Link<int()> lastLoginFinishStoryId{"CsInfoToLuaUtilLinks::lastLoginFinishStoryId"};
    static inline Link<float()> oldResourcePercent{"CsInfoToLuaUtilLinks::oldResourcePercent"};
    static inline Link<double()> downloadResSize{"CsInfoToLuaUtilLinks::downloadResSize"};
    /// A screen point as a local point of the transform, through the current UI camera.
    static inline Link<Vector3(Transform&, Vector2)> screenPointToLocalPointInTransform{
        "CsInfoToLuaUtilLinks::screenPointToLocalPointInTransform"};
};

class CsInfoToLuaUtil {
public:
    static bool IsStoryRunning();
    static int GetLastLoginFinishStoryId();
    static float OldResourcePercent();
    static double DownloadResSize();
    /// The UI toolkit's current touch as (x, y, 0); zero while nothing touches.
    static Vector3 UICameraTouchPos();

    static void SaveStringToLocal(const std::string& info, const std::string& fileName);
    static std::string ReadStringFromLocal(const std::string& fileName);
    /// Empties an existing file; a missing one is an error raised to the script.
    static void ClearStringFromLocal(const std::string& fileName);
    static bool IsFileExist(const std::string& fileName);
    static void CreateDirectory(const std::string& fileName);
    static void WriteStringAndEncrypt(const std::string& info, const std::string& fileName);
    /// The cipher's zero padding comes back as trailing NUL characters.
    static std::string ReadStringAndDecrypt(const std::string& fileName);

    static uint32_t UintAandB(uint32_t a, uint32_t b) { return a & b; }
    static uint32_t UintAorB(uint32_t a, uint32_t b) { return a | b; }
    static void SetPosition(Transform* t, float x, float y, float z);
    static void SetLocalPosition(Transform* t, float x, float y, float z);
    static void SetLocalScale(Transform* t, float x, float y, float z);
    static void GetPosition(Transform* t, float& x, float& y, float& z);
    static void GetLocalPosition(Transform* t, float& x, float& y, float& z);
    static void GetLocalScale(Transform* t, float& x, float& y, float& z);

    /// The point projected to the screen by the main camera and back into the world by the
    /// UI camera; z is 1 in front of it, -20 behind. Without a main camera: 0, 0, 0.
    static void ChangeScenePosToUIPos(float x, float y, float z, float& outX, float& outY, float& outZ);
    /// The mouse when nothing touches; otherwise the touch nearest to the object as the UI
    /// camera shows it (the earlier of equals), or zero when none is nearer than 1e8.
    static Vector3 GetUITouchScenePos(Transform* transform);
    /// That touch as a local point of the object.
    static Vector3 GetUITouchLocalPos(SceneObject* obj);
    /// The UI toolkit's last event position as a local point of `transform`.
    static Vector3 ScreenPointToLocalPointInTransform(Transform* transform);

    static void PrintRealTimeStart();
    static void PrintRealTimeOver();
    static float GetRealtimeSinceStartup();
    /// 3 shows every message, 0 errors only; other values change nothing.
    static void ChangeFilterLogType(int logType);

    static inline float start_time = 0;
};

}  // namespace mavo
