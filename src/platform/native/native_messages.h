#pragma once
// Messages from the native side to the game: the native side names a scene object and one
// of its methods and passes one text. Messages may be posted from any thread; they are
// delivered on the main thread at the start of a later frame, by the engine's by-name
// message facility, to the first active object of that name. A message for an object that
// does not exist is logged and dropped.

#include <string>
#include <string_view>

#include "platform/runtime/object.h"

namespace mavo {

class SceneObject;

class NativeMessages {
public:
    /// Queues `method`(text) for the object named `objectName`. Safe from any thread.
    static void Post(std::string objectName, std::string method, std::string text);
    /// Queues `method`(text) for `object` itself, whatever it is called by then; dropped
    /// when it is gone. Main thread only.
    static void Post(Handle<SceneObject> object, std::string method, std::string text);
    /// Delivers everything queued so far; the frame loop calls it once a frame.
    static int Deliver();
    /// How many messages wait for delivery.
    static size_t Pending();
    /// Joins the frame loop (input phase); later calls do nothing.
    static void Attach();
    static void Clear();
};

}  // namespace mavo
