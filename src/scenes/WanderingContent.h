#pragma once
#include <string>

namespace engine {
class Button;
class Camera;
class CanvasGroup;
class Object;
class ObjectTemplate;
}  // namespace engine
namespace QZV_Script {
class QZVTouchManager;
}
class WanderingSystem;

// The lobby's wandering figure and model display as the scene has them: the wandering system's
// object with its two route points and the pet points, the models that the role looks and the pet
// table name, the name tag on the canvas, the model viewer's stage with its own camera, and the
// viewer page with its exit button (hidden).
class WanderingContent {
public:
    static constexpr int kPetPoints = 5;
    static constexpr int kViewerCameraDepth = 10;

    struct Built {
        WanderingSystem* wanderingSystem = nullptr;
        engine::CanvasGroup* ModelDisplay_CG = nullptr;
        engine::Button* ExitMD_Btn = nullptr;
        QZV_Script::QZVTouchManager* viewer = nullptr;
    };

    // parent: where the wandering system's object goes (none: a root); canvas: the root canvas
    // of the tag and the page; camera: the one the tag follows.
    static Built Build(engine::Object* parent, engine::Object* canvas, engine::Camera* camera);

    // The stand-in models: a figure ("look/...": agent, animator, child 3 over its head) or a pet
    // ("pet/...": a collider to be tapped); an invalid template for any other name.
    static engine::ObjectTemplate Model(const std::string& name);
};
