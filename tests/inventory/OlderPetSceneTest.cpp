// The older pet scene and its pet detail: the detail's texts and slots from a record, the grid of
// pet buttons, the sort that lists nothing, the info pages and the way back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/store/Infoinspector.h"
#include "data/tables/DataBasePlayer.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "inventory/BackPackPetsManager.h"
#include "inventory/Btn_forFormation.h"
#include "inventory/PetsDetail.h"
#include "inventory/Sample.h"
#include "scenes/BackpackPetsScene.h"
#include "shell/loop/GameLoop.h"
#include "shell/states/BackpackPetsState.h"
#include "shell/states/SceneStateController.h"
#include "support/BootShellTest.h"

namespace {

using Quorvale::DataBasePets;
using Quorvale::Infoinspector;

// A UUID of -1 makes an empty slot, with the PetID at -1 too; otherwise the PetID is 100 more, so
// 11 gives 111. Passing an empty model makes a pet whose button cannot be pressed.
std::shared_ptr<DataBasePets> Pet(int uuid, const std::string& name, int level, int rare,
                                  const std::string& model = "model/pet") {
    auto pet = std::make_shared<DataBasePets>();
    pet->UUID = uuid;
    pet->PetID = uuid == -1 ? -1 : 100 + uuid;
    pet->Name = name;
    pet->Level = level;
    pet->Rare = rare;
    pet->icon = "icon/" + name;
    pet->ModelReference = model;
    return pet;
}

// Runs the real pet scene with a player who has teams but no pets yet. Tests that need pets fill
// the pack themselves and then call Sort, which builds the grid of buttons again.
class OlderPetSceneTest : public qvtest::BootShellTest {
protected:
    void SetUp() override {
        Infoinspector::Reset();
        Boot();
        role = std::make_shared<Quorvale::DataBasePlayer>();
        role->petsPackLimit = 6;  // five buttons
        role->formations.resize(3);
        for (auto& team : role->formations) team.Pets = {-1, -1, -1, -1};
        // Puts the pet with UUID 12 in the second team; -1 marks a free place. The grid test
        // relies on this to see one button framed differently from its neighbours.
        role->formations[1].Pets = {-1, 12, -1, -1};
        // The player has to be in the store before the scene is loaded and its state begun, since
        // the manager works on the current player.
        Infoinspector::SetCurrentPlayer(role);
        world().scenes().LoadScene(BackpackPetsScene::kBuildIndex);
        ASSERT_TRUE(stepUntil([&] { return manager() != nullptr; }, 30));
        state = std::make_unique<BackpackPetsState>(shell()->sceneStateController());
        state->SetSceneManager(manager());
        state->StateBegin();
        stepFrames(1);
    }
    void TearDown() override { Infoinspector::Reset(); }

    BackPackPetsManager* manager() { return world().FindFirstComponent<BackPackPetsManager>(); }
    // The detail belongs to the manager, which is looked up in the world on each call, so neither
    // pointer is kept across a scene change.
    PetsDetail* detail() { return manager()->can_petsDetail; }
    // The true makes the search include inactive children, so a caption can be read while its
    // button is hidden.
    std::string Caption(engine::Button* b) {
        return b->object()->GetComponentInChildren<engine::Label>(true)->text;
    }
    // The names of the made buttons that show a pet, in order.
    std::vector<std::string> Listed() {
        std::vector<std::string> names;
        // A button that gets a pet is renamed to the pet's UUID. One that is left over keeps the
        // name it got as a copy of the template, and that is how the two are told apart here.
        for (engine::Button* b : manager()->btn_List)
            if (b->object()->name() != "Pet_btn(Clone)") names.push_back(b->object()->name());
        return names;
    }

    std::shared_ptr<Quorvale::DataBasePlayer> role;
    std::unique_ptr<BackpackPetsState> state;
};

TEST_F(OlderPetSceneTest, TheDetailShowsARecordsNumbersPersonalityAndSkills) {
    // A local record is enough: the detail is filled within the SetPetInfo call, and no store or
    // pack is involved.
    DataBasePets pet;
    pet.Name = "Pip";
    pet.Level = 7;
    // The values are chosen for their text form: 120.5 and 0.25 keep their decimals, 3 and 12 lose
    // theirs, and 0.1, which a float cannot hold exactly, must still read "0.1".
    pet.MaxHealth = 120.5f;
    pet.Speed = 3.f;
    pet.Attack = 0.25f;
    pet.CriticalRate = 0.1f;
    pet.CriticalDefenceRate = 12.f;
    pet.Personality = Quorvale::PetsPersonalityType::熱血;
    Quorvale::DataBaseSkill skill;
    skill.Name = "Spark";
    skill.level = 3;
    skill.Description = "A small shock";
    skill.icon = "skill/spark";
    // One skill only, so that the second slot is left to be blanked.
    pet.Skills = {skill};
    Quorvale::DataBaseEquipped plain;
    plain.Name = "Cap";  // no picture: its name stands on the button in red
    Quorvale::DataBaseEquipped pictured;
    pictured.Name = "Ring";
    pictured.icon = "equip/ring";
    pet.Equipment = {plain, pictured};
    detail()->SetPetInfo(pet);

    // SetPetInfo opens the detail as well as filling it. Open and closed are told by the canvas
    // component's enabled flag, which the close button clears at the end of this test.
    EXPECT_TRUE(detail()->object()->GetComponent<engine::Canvas>()->enabled());
    EXPECT_EQ(detail()->txt_nameText->text, "Pip");
    EXPECT_EQ(detail()->txt_Level->text, "7");
    EXPECT_EQ(detail()->txt_MaxHealth->text, "120.5");
    EXPECT_EQ(detail()->txt_Speed->text, "3");
    EXPECT_EQ(detail()->txt_Attack->text, "0.25");
    EXPECT_EQ(detail()->txt_CriticalRate->text, "0.1");
    EXPECT_EQ(detail()->txt_CriticalDefenceRate->text, "12");
    EXPECT_EQ(detail()->txt_Personality->text, "熱血");

    // Finds one of a skill slot's labels by its object name, inactive ones included. The result is
    // null when the slot has no label of that name; the checks below use it directly, so the names
    // must match the scene's.
    auto label = [&](int slot, const std::string& name) -> engine::Label* {
        for (auto* l :
             detail()->img_Skill[static_cast<size_t>(slot)]->GetComponentsInChildren<engine::Label>(true))
            if (l->object()->name() == name) return l;
        return nullptr;
    };
    EXPECT_EQ(label(0, "txtSkillname")->text, "Spark");
    EXPECT_EQ(label(0, "txtSkillname")->color, PetsDetail::kSkillNameColor);
    EXPECT_EQ(label(0, "SkillLV")->text, "Lv.3");
    EXPECT_EQ(label(0, "SkillLV")->color, engine::Color::white());
    EXPECT_EQ(label(0, "txtSkillMemo")->text, "A small shock");
    EXPECT_EQ(label(0, "txtSkillMemo")->color, engine::Color::white());
    // The skill's picture goes on the image of the button inside the slot, not on the slot itself.
    auto* skillButton = detail()->img_Skill[0]->GetComponentInChildren<engine::Button>(true);
    EXPECT_EQ(skillButton->object()->GetComponent<engine::Image>()->sprite, "skill/spark");
    // A slot without a skill is blank: clear images and labels, no text.
    for (auto* l : detail()->img_Skill[1]->GetComponentsInChildren<engine::Label>(true)) {
        // Text and colour are both checked: clearing only the colour would leave an earlier pet's
        // text in the label.
        EXPECT_EQ(l->text, "");
        EXPECT_EQ(l->color, engine::Color::clear());
    }
    for (auto* image : detail()->img_Skill[1]->GetComponentsInChildren<engine::Image>(true))
        EXPECT_EQ(image->color, engine::Color::clear());

    // Finds the button inside an equipment slot. Picture and name are both drawn on that button:
    // the picture on its image, the name on the label below it.
    auto equipButton = [&](int slot) {
        return detail()
            ->img_Equip[static_cast<size_t>(slot)]
            ->object()
            ->GetComponentInChildren<engine::Button>(true);
    };
    auto* capLabel = equipButton(0)->object()->GetComponentInChildren<engine::Label>(true);
    EXPECT_EQ(capLabel->text, "Cap");
    EXPECT_EQ(capLabel->color, PetsDetail::kMissingIconTextColor);
    EXPECT_EQ(equipButton(1)->object()->GetComponent<engine::Image>()->sprite, "equip/ring");
    // With a picture present the name is left out; it stands in only for a missing one.
    EXPECT_EQ(equipButton(1)->object()->GetComponentInChildren<engine::Label>(true)->text, "");
    // One skill fits the slots, so the error for too many must not appear. The next test covers
    // the case where it does.
    EXPECT_FALSE(log().Contains(engine::LogLevel::Error, PetsDetail::kTooManySkills));

    Press("PetsDetailCanvas/Panel/BtnClose");
    EXPECT_FALSE(detail()->object()->GetComponent<engine::Canvas>()->enabled());
}

TEST_F(OlderPetSceneTest, MorePiecesThanSlotsAreLoggedAndOnlyTheSlotsThatExistFilled) {
    DataBasePets pet;
    // The <= makes one piece more than there are slots, named E0 upwards, so the last name belongs
    // to the piece that has no slot.
    for (int i = 0; i <= BackpackPetsScene::kEquipSlots; ++i) {
        Quorvale::DataBaseEquipped piece;
        piece.Name = "E" + std::to_string(i);
        pet.Equipment.push_back(piece);
    }
    // One skill too many in the same way, so a single SetPetInfo call must report both kinds.
    for (int i = 0; i <= BackpackPetsScene::kSkillSlots; ++i) {
        Quorvale::DataBaseSkill skill;
        skill.Name = "S" + std::to_string(i);
        pet.Skills.push_back(skill);
    }
    // Too many pieces must not stop the fill: both errors are logged, and the slots that exist
    // still get their content.
    detail()->SetPetInfo(pet);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, PetsDetail::kTooManyEquipment));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, PetsDetail::kTooManySkills));
    // The last slot must show the piece with its own index. The surplus piece, one number higher,
    // would show here if it overwrote the slot.
    const int lastEquip = BackpackPetsScene::kEquipSlots - 1;
    EXPECT_EQ(detail()
                  ->img_Equip[lastEquip]
                  ->object()
                  ->GetComponentInChildren<engine::Button>(true)
                  ->object()
                  ->GetComponentInChildren<engine::Label>(true)
                  ->text,
              "E" + std::to_string(lastEquip));
    const int lastSkill = BackpackPetsScene::kSkillSlots - 1;
    // Starts false so that a missing label fails the test as surely as a wrong text does.
    bool found = false;
    for (auto* l : detail()->img_Skill[lastSkill]->GetComponentsInChildren<engine::Label>(true))
        if (l->object()->name() == "txtSkillname") found = l->text == "S" + std::to_string(lastSkill);
    EXPECT_TRUE(found);
}

TEST_F(OlderPetSceneTest, EverySortListsNothingAndOnlyTheSameKeyAgainListsThePets) {
    // An empty slot first: the listed pets are the slots with a UUID.
    role->PetsbackPack = {Pet(-1, "", 1, 0, ""), Pet(11, "Ava", 3, 2), Pet(12, "Bo", 5, 1, ""),
                          Pet(13, "Cy", 1, 3)};
    // With a real key the buttons are made but none is given a pet, and each pet costs one logged
    // error. The key's caption still changes.
    manager()->Sort(std::string(Sample::kLevel));
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(manager()->btn_List.size(), 5u) << "one button per number from 1 to the limit minus 1";
    // The text "UUID 1" is the shared beginning for 11, 12 and 13. The empty slot would read "UUID
    // -1" and does not match, so 3 means the three real pets.
    EXPECT_EQ(log().Count("UUID 1"), 3) << "one error per pet";
    EXPECT_EQ(Caption(manager()->btn_openFilter), std::string(Sample::kLevel));
    // The first sort here starts as falling, the reverse of the item scene, and RaiseOrder below
    // turns it to raising.
    EXPECT_EQ(Caption(manager()->btn_sortOrder), BackPackPetsManager::kFalling);
    manager()->RaiseOrder();
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(Caption(manager()->btn_sortOrder), BackPackPetsManager::kRaising);

    manager()->Sort(std::string(Sample::kLevel));  // the same key: the sort undone
    EXPECT_EQ(manager()->sortKey, "--");
    EXPECT_EQ(Caption(manager()->btn_openFilter), "--");
    // Pack order, with the empty slot skipped rather than leaving a gap: the pet at pack index 1
    // takes button 0. The indices below count buttons, not pack slots.
    ASSERT_EQ(Listed(), (std::vector<std::string>{"11", "12", "13"}));
    // Each button's state comes from its own pet: Bo has no model, the others do.
    EXPECT_TRUE(manager()->btn_List[0]->interactable);
    EXPECT_FALSE(manager()->btn_List[1]->interactable);
    EXPECT_TRUE(manager()->btn_List[2]->interactable);
    EXPECT_EQ(Caption(manager()->btn_List[0]), "Ava");
    EXPECT_EQ(manager()->btn_List[0]->object()->GetComponent<engine::Image>()->sprite, "icon/Ava");
    // Bo stands in team 2: the team frame; the others the normal one.
    auto frame = [&](int i) {
        // The frame is the image on the button's first child; the button's own image holds the
        // pet's icon.
        return manager()
            ->btn_List[static_cast<size_t>(i)]
            ->object()
            ->GetChild(0)
            ->GetComponent<engine::Image>()
            ->sprite;
    };
    EXPECT_EQ(frame(0), manager()->nor_Frame);
    // Button 1 is Bo, UUID 12, whom SetUp placed in the second team.
    EXPECT_EQ(frame(1), manager()->selectFrame);
    EXPECT_EQ(frame(2), manager()->nor_Frame);
    stepFrames(1);
    // The filter canvas's keys reach the same sort.
    Press("BackPackPetsCanvas/BtnOpenFilter");
    EXPECT_TRUE(manager()->can_Fliter->enabled());
    Press("FilterCanvas/Keys/Key0");
    // Key0 on the filter canvas stands for the rarity. Since it differs from the current "--", it
    // starts a sort, and the grid empties again.
    EXPECT_EQ(manager()->sortKey, std::string(Sample::kRare));
    EXPECT_TRUE(Listed().empty());
}

TEST_F(OlderPetSceneTest, APetButtonOpensTheFirstInfoPageWithAnEmptyDetail) {
    // The state began with an empty pack, so filling it now shows nothing until the grid is built
    // again by the Sort call.
    role->PetsbackPack = {Pet(11, "Ava", 3, 2)};
    manager()->Sort("--");  // the unsorted key again: the pets listed
    ASSERT_EQ(Listed(), std::vector<std::string>{"11"});
    stepFrames(1);
    Press("BackPackPetsCanvas/PetsScroll/Viewport/Content/11");
    EXPECT_TRUE(manager()->can_PetsInfo->enabled());
    EXPECT_TRUE(manager()->container_detail[0]->activeSelf());
    EXPECT_FALSE(manager()->container_detail[1]->activeSelf());
    EXPECT_TRUE(detail()->object()->GetComponent<engine::Canvas>()->enabled());
    EXPECT_EQ(detail()->txt_nameText->text, "");
    // Ava is at level 3, so "1" shows that the detail is not filled from the pressed pet. The
    // press only opens the page and the detail.
    EXPECT_EQ(detail()->txt_Level->text, "1");

    Press("PetsInfoCanvas/Panel/Detail1");
    EXPECT_TRUE(manager()->container_detail[1]->activeSelf());
    EXPECT_FALSE(manager()->container_detail[0]->activeSelf());
    auto tab = [&](int i) { return manager()->btn_detailList[static_cast<size_t>(i)]; };
    // Sprite 1 marks the chosen tab and sprite 0 the others. Both tabs are checked, because a
    // switch has to reset the old one too.
    EXPECT_EQ(tab(1)->object()->GetComponent<engine::Image>()->sprite, manager()->img_btn[1]);
    EXPECT_EQ(tab(0)->object()->GetComponent<engine::Image>()->sprite, manager()->img_btn[0]);
    EXPECT_EQ(tab(1)->object()->GetComponentInChildren<engine::Label>()->color,
              BackPackPetsManager::kChosenDetailButtonTextColor);
    EXPECT_EQ(tab(0)->object()->GetComponentInChildren<engine::Label>()->color,
              BackPackPetsManager::kDetailButtonTextColor);
    manager()->Open_infoDetail(2);  // no such page: nothing changes
    EXPECT_TRUE(manager()->container_detail[1]->activeSelf());
}

TEST_F(OlderPetSceneTest, TheBackButtonAsksForTheLobby) {
    Press("BackPackPetsCanvas/BtnBack");
    EXPECT_EQ(shell()->nextScene(), "MainLobby");
    // The lobby is not entered directly: its name is kept as the next scene while the loading
    // state runs first.
    EXPECT_EQ(shell()->sceneStateController()->NowSceneStateType(), SceneStateType::LoadingState);
}

TEST_F(OlderPetSceneTest, TheFormationButtonShowsAPetAndReadsOnlyItsOwnName) {
    // The object's name is the number that SendPetsDetails reads back, so it is set to digits
    // here.
    engine::Object* root = world().CreateObject("17");
    root->AddComponent<engine::Image>();
    root->AddComponent<engine::Button>();
    world().CreateObject("Name", root)->AddComponent<engine::Label>();
    // Must come after the image, the button and the label child: the component takes its
    // references when it is added and would find nothing if it were added first.
    auto* button = root->AddComponent<Btn_forFormation>();
    ASSERT_NE(button->m_nameText, nullptr) << "the first label below it, taken when created";
    ASSERT_NE(button->m_Button, nullptr);
    DataBasePets pet;
    pet.Name = "Ava";
    pet.icon = "icon/Ava";
    button->SetPetsInfo(nullptr, &pet, 3);
    EXPECT_EQ(button->m_nameText->text, "Ava");
    EXPECT_EQ(root->GetComponent<engine::Image>()->sprite, "icon/Ava");
    // The record's UUID was never set to 17, so the answer can only come from the object's name.
    EXPECT_EQ(button->SendPetsDetails(), 17);
    root->setName("seventeen");
    // A name that is no number gives -1 instead of failing, even though a pet is still shown.
    EXPECT_EQ(button->SendPetsDetails(), -1);
}

}  // namespace
