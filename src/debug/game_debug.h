#pragma once
// `GameDebug`: a log wrapper for developers; every call is dropped while `isEnabled` is off.

#include <exception>
#include <string_view>

namespace mavo {

class Object;

class GameDebug {
public:
    static inline bool isEnabled = false;

    static void Log(std::string_view message, const Object* context = nullptr);
    static void LogWarning(std::string_view message, const Object* context = nullptr);
    static void LogError(std::string_view message, const Object* context = nullptr);
    static void LogException(const std::exception& exception, const Object* context = nullptr);
};

}  // namespace mavo
