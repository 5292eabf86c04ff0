#pragma once
// `INodeAction`: what one node of a plot does. A player creates one action per node position
// and play, starts it when the node is reached and disposes it when a later node lists it,
// when the position is reached again, and when the plot ends. A disposed action may be
// started again.

#include "platform/runtime/object.h"

namespace mavo {

class NodeProto;

class INodeAction : public Object {
public:
    /// Starts the node's work. The node stays alive for as long as the plot's records do.
    virtual void SetNodeAndStart(NodeProto& node) = 0;
    /// Stops what still runs and releases subscriptions; safe to call more than once.
    virtual void Dispose() = 0;
};

}  // namespace mavo
