#pragma once

namespace engine {

class Trigger2D;

// Implemented by a component that wants its object's trigger contacts: `mine` is the trigger of
// its own object, `other` the one it started or stopped overlapping. Both are valid for the call.
class TriggerReceiver2D {
public:
    virtual ~TriggerReceiver2D() = default;
    virtual void OnTriggerEnter2D(Trigger2D& /*mine*/, Trigger2D& /*other*/) {}
    virtual void OnTriggerExit2D(Trigger2D& /*mine*/, Trigger2D& /*other*/) {}
};

}  // namespace engine
