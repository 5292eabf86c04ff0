/*
 * Holds texts posted by the native side in one locked queue until the frame loop's input phase
 * calls Deliver, which sends each to its scene object. Attach sets up that phase and Clear removes
 * it together with whatever is still queued.
 */
#include "platform/native/native_messages.h"

#include <deque>
#include <mutex>

#include "platform/engine/frame_loop.h"
#include "platform/engine/scene_object.h"
#include "platform/runtime/log.h"

namespace mavo {

namespace {

struct Message {
    std::string object;
    std::string method;
    std::string text;
    Handle<SceneObject> target;  // set for a message to an object itself, not by name
    // Kept apart from target because an empty handle alone could not tell a message sent by name
    // from one whose object is gone.
    bool byName = true;
};

struct Channel {
    std::mutex lock;
    std::deque<Message> queue;
    // The id of the frame loop phase; zero means not attached.
    int phase = 0;
};

Channel& TheChannel() {
    static Channel channel;
    return channel;
}

}  // namespace

void NativeMessages::Post(std::string objectName, std::string method, std::string text) {
    auto& channel = TheChannel();
    std::lock_guard guard(channel.lock);
    channel.queue.push_back({std::move(objectName), std::move(method), std::move(text), {}, true});
}

void NativeMessages::Post(Handle<SceneObject> object, std::string method, std::string text) {
    // The name is taken now for the log line in Deliver, when the object may no longer exist to be
    // asked.
    std::string name = object ? object->name() : std::string();
    auto& channel = TheChannel();
    std::lock_guard guard(channel.lock);
    channel.queue.push_back({std::move(name), std::move(method), std::move(text), std::move(object), false});
}

int NativeMessages::Deliver() {
    auto& channel = TheChannel();
    std::deque<Message> batch;
    {
        std::lock_guard guard(channel.lock);
        // Taking the batch under the lock and sending without it lets a handler call Post without
        // deadlock. What it posts waits for the next Deliver.
        batch.swap(channel.queue);
    }
    int delivered = 0;
    for (auto& message : batch) {
        SceneObject* target = message.byName ? SceneObject::Find(message.object) : message.target.Get();
        if (!target) {
            // The text may carry login or payment results: name the target, never the text.
            Log::Warning("native message {} for a missing object \"{}\" dropped", message.method, message.object);
            continue;
        }
        Value args[] = {Value(message.text)};
        try {
            target->SendMessage(message.method, args);
            // Dropped and throwing messages are not counted: of three with one missing target and
            // one failure, the result is 1.
            ++delivered;
        } catch (const std::exception& e) {
            Log::Exception(std::string("native message ") + message.method + " failed: " + e.what());
        }
    }
    return delivered;
}

size_t NativeMessages::Pending() {
    auto& channel = TheChannel();
    std::lock_guard guard(channel.lock);
    return channel.queue.size();
}

void NativeMessages::Attach() {
    auto& channel = TheChannel();
    if (channel.phase) return;
    channel.phase = FrameLoop::Instance().AddPhase(FramePhase::Input, [] { Deliver(); }, "native messages");
}

void NativeMessages::Clear() {
    auto& channel = TheChannel();
    std::lock_guard guard(channel.lock);
    channel.queue.clear();
    if (channel.phase) FrameLoop::Instance().RemovePhase(channel.phase);
    channel.phase = 0;
}

}  // namespace mavo
