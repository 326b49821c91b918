#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Quorvale {

class UsedItem;

enum class InterActiceState { NotAvailable = 0, Available = 1 };

// Base of every tappable lobby object. The lobby's press dispatcher calls Active once a frame
// while the pointer is held over the object; the object itself decides whether it takes part.
class IinterActive : public engine::Component {
public:
    // The property of that name; written only through SetState by derived classes.
    Quorvale::InterActiceState InterActiceState() const { return interActiceState; }

    virtual Quorvale::InterActiceState GetState();
    virtual void Active() {}
    virtual void ActiveByItems(UsedItem* /*inputItem*/) {}
    void SetState(Quorvale::InterActiceState state) { interActiceState = state; }

    std::vector<engine::Object*> activeObject;
    engine::Ref<engine::Object> CameraPos;  // nothing reads it

protected:
    Quorvale::InterActiceState interActiceState = Quorvale::InterActiceState::Available;
};

}  // namespace Quorvale
