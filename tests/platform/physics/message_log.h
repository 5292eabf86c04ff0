#pragma once
// A behaviour that records the messages it receives by name, with the name of the other
// collider, so tests can check what was delivered and how often.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/scene_object.h"

namespace mavo::testing {

class MessageLog : public Behaviour {
public:
    std::vector<std::string> received;  // "OnTriggerEnter other"
    int Count(const std::string& entry) const;
};

/// Registers the message methods once (the type table is process-wide).
void RegisterMessageLog();

}  // namespace mavo::testing
