/*
 * Fills a manager with a small set of in-memory game tables before each test and takes it down
 * afterwards. SetUp clears the static store and table state first, then creates the manager and
 * runs BuildTables(8), so a test starts from known data whatever ran before it. A test that needs
 * a current role calls StartWithRole before Role(), because Role() dereferences the store's
 * CurrentPlayer. Reply turns JSON text into a typed record for tests that need a server answer.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "data/store/Infoinspector.h"
#include "data/tables/DataBaseCrops.h"
#include "data/tables/DataBaseCurrency.h"
#include "data/tables/DataBaseManager.h"
#include "data/tables/DataBaseSeed.h"
#include "engine/json/JsonReader.h"
#include "support/LogCapture.h"

// Small tables: account 0 with `slots` role slots, seven looks, a few items and pet templates,
// two level tables. The store and the table statics are reset around every test.
class TablesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Quorvale::Infoinspector::Reset();
        Quorvale::DataBaseManager::ResetStatics();
        manager = std::make_unique<Quorvale::DataBaseManager>();
        BuildTables(8);
    }

    void TearDown() override {
        // The manager goes first, so that whatever its destructor touches is still cleared by the
        // two resets below.
        manager.reset();
        Quorvale::Infoinspector::Reset();
        Quorvale::DataBaseManager::ResetStatics();
    }

    void BuildTables(int slots) {
        using namespace Quorvale;
        auto user = std::make_shared<DataBaseUser>();
        for (int i = 0; i < slots; ++i) {
            auto slot = std::make_shared<DataBasePlayer>();
            slot->FarmLimit = 4;
            slot->petsPackLimit = 5;
            user->playerList.push_back(slot);
        }
        manager->AllUsers = {user};
        manager->AllPetsInfo.clear();
        for (int i = 0; i < 7; ++i) {
            auto look = std::make_shared<DataBasePets>();
            // IDs run from 9000 to 9006, with icons "look0" to "look6" in the same order.
            look->ID = 9000 + i;
            look->icon = "look" + std::to_string(i);
            manager->AllPetsInfo.push_back(look);
        }
        auto coin = std::make_shared<common::DataBaseCurrency>();
        coin->ID = 1048;
        auto gold = std::make_shared<common::DataBaseCurrency>();
        gold->ID = 1047;
        auto plain = std::make_shared<IDataBase>();
        plain->ID = 1101;
        auto crop = std::make_shared<DataBaseCrops>();
        crop->ID = 3001;
        auto seed = std::make_shared<common::DataBaseSeed>();
        seed->ID = 2001;
        // The seed points at the same crop object that the item list holds under 3001, so both
        // ways reach one record.
        seed->dataBaseCrops = crop;
        manager->ItemInfoList = {coin, gold, plain, crop, seed};
        for (int id : {101, 201}) {
            auto pet = std::make_shared<DataBaseNewPets>();
            pet->ID = id;
            pet->Name = "pet" + std::to_string(id);
            pet->_rareType = id == 101 ? RareType::Rare_White : RareType::Rare_Copper;
            pet->Skill_Name = "skill" + std::to_string(id);
            pet->Skill_Sound = "sound";
            manager->NewPetInfoList.push_back(pet);
        }
        manager->ListDataBaseCombatLevel.clear();
        for (int t = 0; t < 2; ++t) {
            auto table = std::make_shared<DataBaseCombatLevel>();
            for (int l = 0; l < 2; ++l) {
                CombatLevelData row;
                // Tables count from 0 and rows from 1: "0-1" and "0-2", then "1-1" and "1-2".
                row.indexLevel = std::to_string(t) + "-" + std::to_string(l + 1);
                table->combatLevelDatas.push_back(row);
            }
            manager->ListDataBaseCombatLevel.push_back(table);
        }
        // Called last, once every list is filled.
        manager->SetContentLoaded();
    }

    // Wakes and starts the holder, then makes slot 0 the current role.
    void StartWithRole() {
        // A failed ASSERT returns from this helper alone; callers that must stop too wrap the call
        // in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(manager->Awake());
        manager->Start();
        ASSERT_TRUE(Quorvale::Infoinspector::SetCurrentPlayer(0));
    }

    Quorvale::DataBasePlayer& Role() { return *Quorvale::Infoinspector::CurrentPlayer; }

    // ASSERT cannot be used in a function that returns a value, so unreadable JSON is recorded as
    // a failure and a default R goes back.
    template <class R>
    static R Reply(std::string_view json) {
        auto r = engine::JsonReader::Parse<R>(json);
        EXPECT_TRUE(r.has_value()) << json;
        return r ? *r : R{};
    }

    std::unique_ptr<Quorvale::DataBaseManager> manager;
};
