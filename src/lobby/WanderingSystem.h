#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/tables/DataBasePets.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/tasks/Task.h"

namespace engine {
class Camera;
class Canvas;
class Image;
class Label;
class Object;
class Random;
class UiRect;
}  // namespace engine

// The role's own figure (the look model of pet slot 0) wandering the lobby round one of two route
// points with the role's name tag over it, and a random choice of the owned pets standing at the
// lobby's pet points, each with a hidden copy for the model display.
class WanderingSystem : public engine::Component {
public:
    static constexpr int32_t kDefaultRoutePoints = 2;
    static constexpr float kTargetSpread = 10.f;  // each way from the route point, x and z
    static constexpr float kAgentSpeed = 1.5f;
    static constexpr float kAgentStoppingDistance = 1.4f;
    static constexpr int kMaxWalkFrames = 1000;  // a figure that never arrives rests after these
    static constexpr float kRestSeconds = 6.f;
    static constexpr int kTagAnchorChild = 3;
    static constexpr int kViewModelLayer = 9;
    static constexpr float kViewModelScale = 180.f;
    static constexpr const char* kViewModelTag = "3D_Item";
    static constexpr const char* kBlendParameter = "Blend";

    std::vector<engine::Object*> playerRouteList;
    std::vector<engine::Object*> petPointList;
    int32_t petPointStartIndex = kDefaultRoutePoints;
    int32_t SpawnLowestLimit = 1;
    std::vector<Quorvale::DataBasePetsPtr> Entity_List;  // nothing reads it
    engine::Ref<engine::Object> m_player;
    int32_t playerLocation = 0;
    engine::Camera* cameraTest = nullptr;       // scene
    engine::UiRect* transformImage = nullptr;   // scene: the name tag
    engine::UiRect* transformCanvas = nullptr;  // scene
    std::vector<std::string> role_tag;          // scene: the tag backgrounds (sprite names)
    engine::Image* PlayerNameImage = nullptr;   // scene
    static int32_t tagNum;
    engine::Label* transformText = nullptr;     // scene
    engine::Vector3 vector3Image, vector3Temp;  // nothing uses them
    engine::Vector3 screenPos;
    engine::Vector2 vector2Result, adjustedPosition;  // nothing uses them
    engine::Vector2 posVector2;
    engine::Canvas* canvas = nullptr;
    bool isFollow = false, isDebug = false;  // nothing uses them
    float h = 0.f, w = 0.f, s = 1.f;
    float x = 0.f, y = 0.f;                      // nothing uses them
    engine::Object* QZV3DTouch_Trans = nullptr;  // scene: the model viewer's stage
    std::vector<engine::Ref<engine::Object>> PetViewModel;
    std::vector<std::string> PetModelName;

    // Scene: the model templates that the records name (ModelReference, ModelObject); an invalid
    // template for a name it does not know.
    std::function<engine::ObjectTemplate(const std::string&)> modelLibrary;
    // Where the random choices come from; none: the engine's shared generator.
    engine::Random* random = nullptr;

    void SetPetModelLocation();
    void RandomDecideTag();

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void SetAnim(engine::Object* obj, int32_t location);
    engine::Task Wandering(engine::Ref<engine::Object> obj);
    void MoveTag();
    engine::ObjectTemplate ModelTemplate(const std::string& name) const;
    float RangeFloat(float min, float max);
    int RangeInt(int min, int maxExclusive);

    bool tagAnchorLogged_ = false;
};
