/*
 * Checks PlayerInfo's starting lists and the way CharacterContainer lines fighters up on spawn
 * points. GetPosition is first pinned with plain numbers, and a later test then uses it to work
 * out where SpawnObject should have put each fighter. SpawnRows supplies the container, standing
 * away from the world's origin so that local and world positions differ.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TurnBattleFixture.h"
#include "combat/CharacterContainer.h"
#include "combat/PetsInfo.h"
#include "combat/PlayerInfo.h"

namespace turnbattletest {
namespace {

using Quorvale::CharacterContainer;

TEST(TurnBattleForms, APlayerInfoStartsWithTenEmptyPetRecords) {
    Quorvale::PlayerInfo player;
    ASSERT_EQ(player.PetsbackPack.size(), 10u);
    for (const auto& pet : player.PetsbackPack) {
        ASSERT_NE(pet, nullptr);
        EXPECT_NE(dynamic_cast<Quorvale::PetsInfo*>(pet.get()), nullptr);
        EXPECT_EQ(pet->PetID, -1);
        EXPECT_TRUE(pet->Skills.empty());
    }
    EXPECT_NE(player.PetsbackPack[0], player.PetsbackPack[1]);
    // Two records join the ten and a negative count adds none, which makes 12; generating
    // equipment leaves this list alone.
    player.GeneratePets(2);
    player.GeneratePets(-1);
    player.GenerateEquipments(3);
    EXPECT_EQ(player.PetsbackPack.size(), 12u);
    EXPECT_TRUE(player.InventoryPets.empty());
}

class SpawnRows : public TurnBattleFixture {
protected:
    CharacterContainer* Container(Vector3 angles = {}) {
        engine::Object* o = world().CreateObject("PlayerContainer");
        o->localPosition = {10.f, 0.f, 0.f};
        o->localAngles = angles;
        auto* c = o->AddComponent<CharacterContainer>();
        c->empty = engine::ObjectTemplate("Empty", [](engine::World& w) { return w.CreateObject("Empty"); });
        return c;
    }
};

TEST_F(SpawnRows, PointPositionsOfAPlayerRowAndAnEnemyRow) {
    CharacterContainer* c = Container();
    struct Case {
        int size, index;
        bool player;
        Vector3 at;
    };
    // Player points step away along negative x, by 0.86 in a row of four, while z alternates
    // between -0.6 and 0.6: point 3 is at 3 * -0.86 = -2.58. Enemy points step by 1 along positive
    // x, starting at -0.8 in a row of three, and a lone enemy stands at 0.
    const Case cases[] = {
        {4, 0, true, {0.f, 0.f, -0.6f}},    {4, 1, true, {-0.86f, 0.f, 0.6f}},
        {4, 2, true, {-1.72f, 0.f, -0.6f}}, {4, 3, true, {-2.58f, 0.f, 0.6f}},
        {3, 2, true, {-2.04f, 0.f, 0.f}},   {3, 0, false, {-0.8f, 0.f, 0.f}},
        {3, 1, false, {0.2f, 0.f, 0.f}},    {3, 2, false, {1.2f, 0.f, 0.f}},
        {1, 0, false, {0.f, 0.f, 0.f}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.size) + "/" + std::to_string(k.index) +
                     (k.player ? " player" : " enemy"));
        Vector3 p = c->GetPosition(k.size, k.index, k.player);
        EXPECT_NEAR(p.x, k.at.x, 1e-5f);
        EXPECT_NEAR(p.y, k.at.y, 1e-5f);
        EXPECT_NEAR(p.z, k.at.z, 1e-5f);
    }
    // The offset scales x and z alike: doubled, point 3 goes from -2.58 and 0.6 to -5.16 and 1.2.
    c->trans_offset = 2.f;
    EXPECT_NEAR(c->GetPosition(4, 3, true).x, -5.16f, 1e-5f);
    EXPECT_NEAR(c->GetPosition(4, 3, true).z, 1.2f, 1e-5f);
}

TEST_F(SpawnRows, FightersTakePointsInPlaceOrderAndTheBackRowSwaps) {
    // Rows of four and five: four swaps points 2 and 3; five swaps 4 and 2, then 2 and 3.
    struct Case {
        int fighters;
        std::vector<int> pointOf;  // the point whose place each fighter ends on
    };
    // For five, the points 0 1 2 3 4 become 0 1 4 3 2 after the first swap and 0 1 3 4 2 after the
    // second.
    for (const Case& k : {Case{4, {0, 1, 3, 2}}, Case{5, {0, 1, 3, 4, 2}}}) {
        SCOPED_TRACE(k.fighters);
        CharacterContainer* c = Container({0.f, 90.f, 0.f});
        CharacterContainer::Places places;
        places.emplace_back(Fighter("Avatar", {.player = true}));
        places.emplace_back(nullptr);  // an empty place takes no point
        // These are not player fighters, yet the row is laid out as a player row because the
        // avatar is in it.
        for (int i = 1; i < k.fighters; ++i) places.emplace_back(Fighter("Pet" + std::to_string(i)));
        c->SpawnObject(places);

        ASSERT_EQ(c->spawnTransform.size(), static_cast<size_t>(k.fighters));
        EXPECT_TRUE(c->hasPlayerEntity);
        EXPECT_EQ(c->object()->childCount(), k.fighters);
        size_t point = 0;
        for (const auto& place : places) {
            // point is advanced for filled places only, so it falls behind the place index after
            // the empty one.
            if (!place) continue;
            engine::Object* spawn = c->spawnTransform[point].get();
            EXPECT_EQ(spawn->name(), std::to_string(point));
            EXPECT_EQ(place->object()->parent(), spawn);
            EXPECT_EQ(place->object()->position(), spawn->position());
            // No turn in the world, whatever the container's.
            Vector3 world = spawn->localAngles + c->object()->localAngles;
            EXPECT_NEAR(world.magnitude(), 0.f, 1e-5f);
            // The row's offset is added unturned, although the container is turned by 90 degrees:
            // the row keeps to the world's axes.
            Vector3 expected = c->object()->position() + c->GetPosition(k.fighters, k.pointOf[point], true);
            EXPECT_NEAR(Vector3::Distance(spawn->position(), expected), 0.f, 1e-5f) << "point " << point;
            ++point;
        }
        engine::ObjectTemplate::DestroyChildren(c->object());
        world().Destroy(c->object());
    }
}

TEST_F(SpawnRows, AnEnemyRowIsCentredAndAPlayerFlagStaysSet) {
    CharacterContainer* c = Container();
    c->SpawnObject({Fighter("A"), Fighter("B"), Fighter("C")});
    EXPECT_FALSE(c->hasPlayerEntity);
    ASSERT_EQ(c->spawnTransform.size(), 3u);
    EXPECT_NEAR(c->spawnTransform[0]->localPosition.x, -0.8f, 1e-5f);
    EXPECT_NEAR(c->spawnTransform[2]->localPosition.x, 1.2f, 1e-5f);

    c->SpawnObject({Fighter("Mine", {.player = true})});
    EXPECT_TRUE(c->hasPlayerEntity);
    // No player fighter is in this row, so a flag that still reads true was left by the row
    // before.
    c->SpawnObject({Fighter("D"), nullptr});
    EXPECT_TRUE(c->hasPlayerEntity);
    ASSERT_EQ(c->spawnTransform.size(), 1u);
    EXPECT_EQ(c->object()->childCount(), 1);  // the old points went, with what stood on them
}

}  // namespace
}  // namespace turnbattletest
