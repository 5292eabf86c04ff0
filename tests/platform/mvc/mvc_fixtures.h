/*
 * Supplies two mediators that write a line to one shared journal when they are called, so tests
 * can compare the order of calls as text. Recorder takes its interests from the test and can run a
 * hook; SceneRecorder listens for PING alone and can be marked destroyed.
 */
#pragma once
// Mediators, commands and proxies that record what reaches them.

#include <string>
#include <vector>

#include "platform/mvc/facade.h"

namespace mavo::mvc::testing {

/// Everything the fixtures saw, in order: "who:what".
inline std::vector<std::string>& Journal() {
    // One journal for the whole program, kept until exit; tests clear it themselves.
    static std::vector<std::string> journal;
    return journal;
}

class Recorder : public SimpleMediator {
public:
    Recorder(std::string name, std::vector<std::string> interests)
        : SimpleMediator(std::move(name)), interests_(std::move(interests)) {}

    std::vector<std::string> ListNotificationInterests() const override { return interests_; }
    void HandleNotification(const Notification& n) override {
        Journal().push_back(MediatorName() + ":" + std::string(n.Name()));
        // Runs after the line is written, so whatever a nested send records comes later. Calling
        // an empty std::function would throw, hence the check.
        if (onNotification) onNotification(n);
    }
    void OnRegister() override { Journal().push_back(MediatorName() + ":registered"); }
    void OnRemove() override { Journal().push_back(MediatorName() + ":removed"); }

    std::function<void(const Notification&)> onNotification;

private:
    std::vector<std::string> interests_;
};

/// A mediator that belongs to the scene, as a component does: held weakly.
class SceneRecorder : public Object, public Mediator {
public:
    // Registering writes no line here, since OnRegister is not overridden.
    explicit SceneRecorder(std::string name) : name_(std::move(name)) {}
    bool IsSceneBound() const override { return true; }
    void Destroy() { MarkDestroyed(); }

    std::string MediatorName() const override { return name_; }
    std::vector<std::string> ListNotificationInterests() const override { return {"PING"}; }
    void HandleNotification(const Notification& n) override {
        Journal().push_back(name_ + ":" + std::string(n.Name()));
    }
    void OnRemove() override { Journal().push_back(name_ + ":removed"); }

private:
    std::string name_;
};

}  // namespace mavo::mvc::testing
