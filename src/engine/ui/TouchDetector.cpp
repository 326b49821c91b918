/*
 * Samples the world's pointer input anew on each call and raycasts the UI at that point, keeping
 * nothing between calls.
 */
#include "engine/ui/TouchDetector.h"

#include "engine/core/World.h"
#include "engine/ui/UiEventRouter.h"

namespace engine {

TouchDetector::TouchInfo TouchDetector::current() const {
    const Input& input = world_.input();
    TouchInfo info;
    info.position = input.pointerPosition();
    info.touching = input.GetPointer() || input.GetPointerDown() || input.GetPointerUp();
    // Without a touch no raycast is made and uiObject stays null.
    if (info.touching) info.uiObject = world_.Service<UiEventRouter>().Raycast(info.position);
    return info;
}

}  // namespace engine
