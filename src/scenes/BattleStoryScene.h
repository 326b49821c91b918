#pragma once

namespace engine {
class SceneManager;
class World;
}  // namespace engine

// The story-battle scene "04.SceneBattle": the battle camera and canvas with the background, four
// enemy slots (each holder "EnemySlot_<n>" with its anchors "SkillSub_<k>" and "DamageSub_<k>" on
// its first child), the enemy and pet head-up displays, four pet cards, the automatic-play,
// speed-up and pause buttons, the black cover, the battle animators; the result canvas with the
// success, fail and level-up pages and their reward lists; the story cameras, the chapter loader
// stand-in and the overlay that covers the scene until the episode has come; and the scene's
// manager wired to all of them.
class BattleStoryScene {
public:
    static constexpr const char* kSceneName = "04.SceneBattle";
    static constexpr int kBuildIndex = 4;

    static void Register(engine::SceneManager& scenes);
    static void Build(engine::World& world);
};
