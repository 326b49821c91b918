/*
 * Runs a turn-based battle in waves as a chain of coroutines, from spawning the team to the result
 * panel. StateBegin fills the player's side, GoNextWaves fills the enemy's, and Initialize joins
 * both into OrderSort with a matching SpeedSort record for each place. NewTurn then picks a
 * fighter, waits for orders, lets it act and hands over to EndofTurn, which starts another turn,
 * another wave or the finish. A stage that is only story skips the fight and goes straight to the
 * finish. Taps handled in StateUpdate set currentTarget, which Action reads when it rolls a
 * target.
 */
#include "combat/SemiBattleManager.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <stdexcept>

#include "combat/BattleResult.h"
#include "combat/CharacterContainer.h"
#include "combat/PetsEntity.h"
#include "data/store/Infoinspector.h"
#include "data/tables/DataBaseManager.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/Time.h"
#include "engine/scenario/ScenarioEngine.h"
#include "engine/standins/Animator.h"
#include "engine/standins/Camera.h"
#include "engine/standins/Physics.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Label.h"
#include "net/tcp/TCPconnection.h"
#include "shell/states/SceneStateController.h"
#include "story/StoryControlManager.h"

namespace Quorvale {

using Tanglow::Common::Code;

namespace {

// Looks at direct children only and returns the first one with that name. The parent must not be
// null.
engine::Object* Child(engine::Object* parent, const std::string& name) {
    for (engine::Object* child : parent->children())
        if (child->name() == name) return child;
    return nullptr;
}

}  // namespace

// Picks up containers already placed under this object. Those not found stay unset, and StateBegin
// creates them when a fight needs them.
void SemiBattleManager::OnCreate() {
    IBattleManager::OnCreate();
    if (engine::Object* o = Child(object(), kPlayerContainerName))
        PlayerContainer = o->GetComponent<CharacterContainer>();
    if (engine::Object* o = Child(object(), kEnemyContainerName))
        EnemyContainer = o->GetComponent<CharacterContainer>();
}

// The whole text has to be a number: "12" is taken as 12, while "3x", "+3" and an empty text
// become -1. from_chars reports failure through its result, so a bad type does not throw here.
Story SemiBattleManager::StoryFlags(const std::string& type) {
    int value = 0;
    const char* end = type.data() + type.size();
    auto [ptr, ec] = std::from_chars(type.data(), end, value);
    if (ec != std::errc() || ptr != end || type.empty()) value = -1;
    return Story(static_cast<StoryType>(value));
}

void SemiBattleManager::Message(const std::string& text) { engine::Log::Info(text); }

// No scenario player counts as idle. Otherwise the WaitUntil calls built on this would never end
// in a stage without one.
bool SemiBattleManager::ScenarioIdle() const {
    engine::ScenarioEngine* player = scenarioPlayer.get();
    return player == nullptr || player->isEndOrPause();
}

void SemiBattleManager::StateBegin() {
    IBattleManager::StateBegin();
    canvasMode = CanvasMode::ScreenSpaceCamera;
    StoryControlManager* driver = sceneStateController ? sceneStateController->storyControlManager : nullptr;
    if (driver) scenarioPlayer = driver->scenarioEngine;

    // The shared current stage decides the story type, and this object's own copy is used only
    // when there is none.
    std::shared_ptr<DataBaseStage> stage = DataBaseManager::currentStage;
    flagStory = StoryFlags(stage ? stage->Type : currentStages.Type);
    if (!flagStory.isOnlyFight) {
        if (flagStory.isBefore && driver) driver->JumpScenario();
        if (engine::ScenarioEngine* player = scenarioPlayer.get()) Message(player->startLabel);
    }
    // Leaves before the time scale, containers and fighters are set up. WaitBeforeStory waits for
    // the scenario and then finishes the stage as a win.
    if (flagStory.isOnlyStory) {
        StartTask(WaitBeforeStory());
        return;
    }
    engine::Time::setTimeScale(BattleScale);
    if (!PlayerContainer) {
        engine::Object* o = world().CreateObject(kPlayerContainerName, object());
        PlayerContainer = o->AddComponent<CharacterContainer>();
    }
    if (!EnemyContainer) {
        engine::Object* o = world().CreateObject(kEnemyContainerName, object());
        EnemyContainer = o->AddComponent<CharacterContainer>();
    }
    // GoNextWaves raises this before using it, so the first wave gets index 0.
    currentWaves = -1;

    // Place 0 is the pet at index 0 and the formation follows. Empty entries keep a null place so
    // that the positions still match: a formation of 3, -1, 5 gives four places, with the third
    // one empty. Code that walks ListA therefore has to expect nulls.
    ListA.clear();
    std::shared_ptr<DataBasePets> avatar = Infoinspector::GetPetsbyIndex(0);
    ListA.emplace_back(avatar ? Spawn(avatar->ModelReference, avatar, true) : nullptr);
    if (std::vector<int32_t>* team = Infoinspector::GetCurrentForamtion()) {
        for (int32_t entry : *team) {
            std::shared_ptr<DataBasePets> pet = TeamPet(entry);
            ListA.emplace_back(pet ? Spawn(pet->ModelReference, pet, true) : nullptr);
        }
    }
    PlayerContainer->SpawnObject(ListA);
    StartTask(GoNextWaves());
}

void SemiBattleManager::StateEnd() {
    // The battle's speed must not carry over into the scenes after it.
    engine::Time::setTimeScale(1);
}

// Creates one fighter from its model and gives it its record, side and random source. Null means
// that the model was missing or held no fighter. Callers treat that as an empty place or, in
// SpawnEnemy, as an error.
PetsEntity* SemiBattleManager::Spawn(const std::string& model, std::shared_ptr<DataBasePets> record,
                                     bool player) {
    engine::ObjectTemplate made =
        modelLibrary && !model.empty() ? modelLibrary(model) : engine::ObjectTemplate();
    if (!made.valid()) {
        engine::Log::Warning("SemiBattleManager: no model \"" + model + "\"; the place stays empty");
        return nullptr;
    }
    engine::Object* o = made.Instantiate(world());
    auto* fighter = o ? o->GetComponentInChildren<PetsEntity>() : nullptr;
    if (fighter == nullptr) {
        engine::Log::Warning("SemiBattleManager: model \"" + model + "\" holds no fighter");
        // The model was already put into the world, so without this it would stay there with
        // nothing keeping track of it.
        if (o) world().Destroy(o);
        return nullptr;
    }
    fighter->random = random;
    fighter->IsPlayerEntity = player;
    // Copied before SetUpPetsData, which may replace the list. They are put back only if the
    // fighter ends up with no skills.
    std::vector<DataBaseSkill> modelSkills = fighter->Skills;
    fighter->SetUpPetsData(std::move(record), uiHandler.get(), CharacterCamera.get());
    // A record without skills fights with those its model carries.
    if (fighter->Skills.empty()) fighter->Skills = std::move(modelSkills);
    return fighter;
}

// Throws where Spawn would return null, so that the loop in GoNextWaves can log the reason and
// carry on with the next id. The record gets just a name and a model, and its other fields keep
// their defaults.
PetsEntity* SemiBattleManager::SpawnEnemy(int id) {
    std::shared_ptr<DataBaseNewPets> look =
        DataBaseManager::Instance ? DataBaseManager::Instance->GetPetsDataBaseByID(id) : nullptr;
    if (!look) throw std::runtime_error("no pet template " + std::to_string(id));
    auto record = std::make_shared<DataBasePets>();
    record->Name = look->Name;
    record->ModelReference = look->ModelObject;
    PetsEntity* fighter = Spawn(look->ModelObject, record, false);
    if (fighter == nullptr) throw std::runtime_error("no fighter model for pet " + std::to_string(id));
    return fighter;
}

// StateBegin uses this to spawn the team and GetAchivement to count it, so both agree on which
// entries are members.
std::shared_ptr<DataBasePets> SemiBattleManager::TeamPet(int32_t entry) {
    // An entry is a pet slot; -1, or a slot that holds no pet, is an empty place.
    std::shared_ptr<DataBasePets> pet = entry < 0 ? nullptr : Infoinspector::GetPetsbyIndex(entry);
    return pet && pet->PetID >= 0 ? pet : nullptr;
}

// Starts the next wave once the scenario is idle. ListA is not rebuilt, so the team enters a later
// wave with the health and power it has left.
engine::Task SemiBattleManager::GoNextWaves() {
    co_await engine::WaitUntil([this] { return ScenarioIdle(); });
    canvasMode = CanvasMode::ScreenSpaceOverlay;
    SetRoundCount(0);
    ++currentWaves;
    if (engine::Animator* banner = Canvas_Animator.get()) banner->SetTrigger(kBannerTrigger);
    co_await engine::WaitSeconds(kBannerSeconds);
    const auto& waves = currentStages.Waves;
    if (engine::Label* label = textWave.get())
        label->text = std::to_string(currentWaves + 1) + "/" + std::to_string(waves.size());
    // The enemies of the last wave leave the list before new ones are added, as EndofTurn judges
    // the enemy side by this list alone. If no wave matches the index, the list stays empty.
    ListB.clear();
    if (!waves.empty() && currentWaves >= 0 && static_cast<size_t>(currentWaves) < waves.size()) {
        for (int32_t id : waves[static_cast<size_t>(currentWaves)].Enemys) {
            // Caught for each id, so one bad entry costs one enemy and not the wave. If the second
            // of two ids has no template, the wave starts with a single enemy and no empty place
            // for the other.
            try {
                ListB.emplace_back(SpawnEnemy(id));
            } catch (const std::exception& e) {
                Message(std::string(kEnemyFailed) + e.what());
            }
        }
    }
    SetBattleWithNormalMode();
}

// Initialize reads ListB, so this runs after the wave's enemies are in it. If it fails, no turn is
// started and only the error is logged.
void SemiBattleManager::SetBattleWithNormalMode() {
    if (EnemyContainer) EnemyContainer->SpawnObject(ListB);
    if (!Initialize()) engine::Log::Error(kInitFailed);
}

// Rebuilds the turn order for the current wave and rolls a new speed for each fighter, including
// team members left from the wave before. On an exception it returns false before the battle
// process starts.
bool SemiBattleManager::Initialize() {
    try {
        SpeedSort.clear();
        OrderSort.clear();
        for (const Places* side : {&ListA, &ListB})
            for (const auto& place : *side) {
                // Both lists grow together, empty places included, because Sort and Action use one
                // index for the two of them.
                OrderSort.push_back(place);
                SpeedSort.push_back({});
            }
        for (const auto& place : OrderSort)
            if (PetsEntity* fighter = place.get())
                fighter->Speed =
                    static_cast<float>(random ? random->NextInt(kMinSpeed, kMaxSpeedExclusive)
                                              : engine::Random::Range(kMinSpeed, kMaxSpeedExclusive));
    } catch (const std::exception& e) {
        Message(e.what());
        return false;
    }
    _status = States::waitOrder;
    StartTask(StartBattleProcess());
    return true;
}

engine::Task SemiBattleManager::StartBattleProcess() {
    co_await engine::WaitSeconds(waitTimeBeforStart);
    StartTask(NewTurn());
}

// Returns the place in OrderSort that acts next, or -1 without fighters or when the two lists
// differ in length. Each fighter acts once a round, highest counter first, and a tie goes to the
// lower place because the comparison is strict. When nobody is left to act, a new round fills the
// counters and the search runs again.
int SemiBattleManager::Sort() {
    // Without a single fighter no fill can ever finish a round.
    bool anyFighter = false;
    for (const auto& place : OrderSort) anyFighter = anyFighter || place.get() != nullptr;
    if (!anyFighter || SpeedSort.size() != OrderSort.size()) return -1;

    while (true) {
        firstSpeed = 0;
        int picked = -1;
        for (size_t i = 0; i < SpeedSort.size(); ++i) {
            if (!SpeedSort[i].hasActive && SpeedSort[i].speed_Counter > firstSpeed) {
                firstSpeed = SpeedSort[i].speed_Counter;
                picked = static_cast<int>(i);
            }
        }
        if (picked >= 0) {
            SpeedSort[static_cast<size_t>(picked)].hasActive = true;
            return picked;
        }
        SetRoundCount(current_Round + 1);
        for (auto& record : SpeedSort) record = {};
        bool filling = true;
        // Each pass adds every fighter's speed until the slowest has reached the gauge. With a
        // gauge of 100 and speeds 30 and 50, four passes give 120 and 200, so the faster one acts
        // first. Empty places are marked as having acted and are never picked.
        while (filling) {
            filling = false;
            for (size_t i = 0; i < SpeedSort.size(); ++i) {
                PetsEntity* fighter = OrderSort[i].get();
                if (fighter == nullptr) {
                    SpeedSort[i].hasActive = true;
                    continue;
                }
                if (SpeedSort[i].hasActive) continue;
                // A fighter without speed would never reach the gauge.
                SpeedSort[i].speed_Counter += std::max(fighter->Speed, 1.f);
                if (SpeedSort[i].speed_Counter < kRoundGauge) filling = true;
            }
        }
    }
}

// The steps run strictly one after another. SpawnFinishUI sets hasResult, so a turn started after
// that ends here at once.
engine::Task SemiBattleManager::NewTurn() {
    if (hasResult) co_return;
    currIndex = Sort();
    co_await GetOrder();
    co_await GetRespone();
    co_await Action();
    co_await WaitAction();
    co_await EndofTurn();
}

// Looks once a second and leaves early when the status says the order is finished. The seconds are
// cut to whole ones, so an idleTime of 2.9 gives two looks.
engine::Task SemiBattleManager::GetOrder() {
    for (int check = 0; check < static_cast<int>(idleTime); ++check) {
        co_await engine::WaitSeconds(1);
        if (_status == States::finishOrder) co_return;
    }
}

// Ends with finishOrder whether or not a command was there. Action then moves the status on to
// waitAction, so GetOrder waits again in the next turn.
engine::Task SemiBattleManager::GetRespone() {
    for (int check = 0; check < static_cast<int>(idleTime); ++check) {
        co_await engine::WaitSeconds(1);
        if (command) {
            _status = States::finishOrder;
            co_await engine::NextFrame();
        }
    }
    _status = States::finishOrder;
}

// Compares pointers with the places in ListA. Null counts as not on the player's side, and
// StateUpdate relies on that to drop the aim.
bool SemiBattleManager::OnPlayerSide(const PetsEntity* fighter) const {
    if (fighter == nullptr) return false;
    return std::any_of(ListA.begin(), ListA.end(), [fighter](const auto& p) { return p.get() == fighter; });
}

// Lets the picked fighter attack once. It gains kTurnPower, rolls a target on the other side, pays
// the cost and strikes. If the picked place is empty, Sort is asked for another, and if that gives
// nobody either, the turn ends here and EndofTurn still follows.
engine::Task SemiBattleManager::Action() {
    _status = States::waitAction;
    auto at = [this](int index) -> PetsEntity* {
        return index >= 0 && static_cast<size_t>(index) < OrderSort.size()
                   ? OrderSort[static_cast<size_t>(index)].get()
                   : nullptr;
    };
    if (PetsEntity* fighter = at(currIndex))
        fighter->EditCurrentPower(kTurnPower);
    else
        currIndex = Sort();
    PetsEntity* actor = at(currIndex);
    if (actor == nullptr) co_return;

    const Places& targets = OnPlayerSide(actor) ? ListB : ListA;
    // A dead target is not passed on, so an old aim does not steer the roll towards a fallen
    // fighter.
    PetsEntity* aimed = currentTarget && !currentTarget->isDead ? currentTarget.get() : nullptr;
    command.reset();
    // A roll can come back without a target or with a dead one, so it is repeated. The limit keeps
    // a side with nobody left to hit from looping forever.
    for (int roll = 0; roll < kMaxActionRolls; ++roll) {
        auto rolled = std::make_shared<Result>(actor, targets, aimed, random, random);
        if (rolled->who && rolled->whom && !rolled->whom->isDead) {
            command = std::move(rolled);
            break;
        }
    }
    if (!command) {
        Message("SemiBattleManager: no target for " + actor->PetsName + "; the turn passes");
        co_return;
    }
    command->command = Command::Attack;
    PetsEntity* target = command->whom.get();
    actor->EditCurrentPower(-command->cost);
    // The target gains power for the damage it takes, in proportion to its health: a blow worth
    // its full MaxHealth gives the whole recPowerper. The test also keeps a MaxHealth of 0 out of
    // the division.
    if (target->MaxHealth > 0)
        target->EditCurrentPower(target->recPowerper * (command->basicDamage / target->MaxHealth));
    actor->Action_Attack(target, *command);
    co_await engine::NextFrame();
}

// The first second gives the attack time to leave Idle, as the check could otherwise pass before
// anything has moved. After that the turn holds until each fighter in OrderSort is idle again, and
// empty places do not hold it up.
engine::Task SemiBattleManager::WaitAction() {
    co_await engine::WaitSeconds(1);
    auto allIdle = [this] {
        return std::all_of(OrderSort.begin(), OrderSort.end(),
                           [](const auto& p) { return !p || p->Status == BaseState::Idle; });
    };
    while (!allIdle()) co_await engine::WaitSeconds(1);
}

// Empty places count as down, and so does an empty list. A wave in which no enemy could be spawned
// is therefore over at the end of its first turn.
bool SemiBattleManager::SideDown(const Places& side) {
    return std::all_of(side.begin(), side.end(), [](const auto& p) { return !p || p->isDead; });
}

// The follow-up is started as a task of its own and not awaited, so a long battle does not pile up
// nested turns.
engine::Task SemiBattleManager::EndofTurn() {
    const bool playerDown = SideDown(ListA);
    const bool enemyDown = SideDown(ListB);
    // Both sides down ends as a loss: no living target is left for a roll.
    if (playerDown) {
        StartTask(SpawnFinishUI(LosePrefab, false));
    } else if (enemyDown) {
        // With three waves, indexes 0 and 1 lead to another wave and index 2 to the win. The size
        // is cast before the subtraction, so a stage without waves compares with -1 and is won
        // instead of wrapping to a huge number.
        if (currentWaves < static_cast<int>(currentStages.Waves.size()) - 1)
            StartTask(GoNextWaves());
        else
            StartTask(SpawnFinishUI(WinPrefab, true));
    } else {
        StartTask(NewTurn());
    }
    co_return;
}

void SemiBattleManager::SetAim(PetsEntity* fighter, bool on) {
    if (fighter) fighter->SetAiming(on);
}

// Handles taps that choose the enemy to aim at. The first tap must hit an enemy, a second tap on
// it drops the aim, and a tap on another enemy moves it. Hitting one's own fighter or nothing at
// all changes nothing.
void SemiBattleManager::StateUpdate() {
    engine::Input& input = world().input();
    if (!input.GetPointerDown()) return;
    engine::Camera* eye = CharacterCamera.get();
    if (eye == nullptr) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(eye->RayThroughScreen(input.pointerPosition()), hit, kTapRayLength)) return;
    PetsEntity* fighter = hit.object ? hit.object->GetComponentInParent<PetsEntity>() : nullptr;
    if (!currentTarget) {
        if (fighter == nullptr || OnPlayerSide(fighter)) return;
        currentTarget = fighter;
        SetAim(fighter, true);
        return;
    }
    if (fighter == currentTarget.get()) {
        SetAim(fighter, false);
        currentTarget = nullptr;
        return;
    }
    // An object that is no fighter gets past this test, since null is not on the player's side.
    // The lines below then clear the aim, and SetAim ignores the null.
    if (OnPlayerSide(fighter)) return;
    SetAim(currentTarget.get(), false);
    currentTarget = fighter;
    SetAim(fighter, true);
}

// Returns one flag for each code in the same order, so callers can match them by index. Text that
// is not a number becomes code 0, which is never met. The team includes dead fighters but no empty
// places. With an empty team the "all" tests hold and the "any" tests fail.
std::vector<bool> SemiBattleManager::GetAchivement(const std::vector<std::string>& codes) const {
    std::vector<PetsEntity*> team;
    for (const auto& place : ListA)
        if (PetsEntity* f = place.get()) team.push_back(f);
    auto any = [&](auto test) { return std::any_of(team.begin(), team.end(), test); };
    auto all = [&](auto test) { return std::all_of(team.begin(), team.end(), test); };
    auto ofType = [&](PetsType type) {
        return any([type](PetsEntity* f) { return f->petsInfos && f->petsInfos->Type == type; });
    };
    // A fighter without pet data passes this test, whereas in ofType above it never counts as a
    // match.
    auto lineageAtMost = [&](int32_t most) {
        return all([most](PetsEntity* f) { return !f->petsInfos || f->petsInfos->Lineage <= most; });
    };

    std::vector<bool> flags;
    for (const std::string& text : codes) {
        int code = 0;
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, code);
        if (ec != std::errc() || ptr != end || text.empty()) code = 0;
        bool met = false;
        switch (code) {
            case 1:
                met = all([](PetsEntity* f) { return f->CurrentHealth == f->MaxHealth; });
                break;
            case 2: {
                // Starts at 1 for the pet in place 0, which is not in the formation. With two
                // filled formation entries three fighters must be alive, so a member that died or
                // could not be spawned fails the goal.
                size_t members = 1;
                if (std::vector<int32_t>* formation = Infoinspector::GetCurrentForamtion())
                    members +=
                        static_cast<size_t>(std::count_if(formation->begin(), formation->end(),
                                                          [](int32_t e) { return TeamPet(e) != nullptr; }));
                const auto alive =
                    std::count_if(team.begin(), team.end(), [](PetsEntity* f) { return !f->isDead; });
                met = static_cast<size_t>(alive) == members;
                break;
            }
            case 4:
                met = ofType(PetsType::AttackType);
                break;
            case 5:
                met = ofType(PetsType::SpeedType);
                break;
            case 6:
                met = ofType(PetsType::DefenceType);
                break;
            case 7:
                met = ofType(PetsType::AverageType);
                break;
            case 8:
                met = true;
                break;
            case 9:
                met = lineageAtMost(3);
                break;
            case 10:
                met = lineageAtMost(2);
                break;
            case 11:
                // One member is enough to fail this: at 60 of 100 health it is not met even if the
                // others are at full health.
                met = all([](PetsEntity* f) { return f->CurrentHealth > 0.7f * f->MaxHealth; });
                break;
            default:
                met = false;
                break;
        }
        flags.push_back(met);
    }
    return flags;
}

// Ends the battle for either outcome: judges the goals, plays the closing story, reports the
// result and opens the panel. Setting hasResult before the first wait keeps further turns from
// starting meanwhile.
engine::Task SemiBattleManager::SpawnFinishUI(engine::ObjectTemplate prefab, bool isWin) {
    canvasMode = CanvasMode::ScreenSpaceCamera;
    Message(std::string("Mission ") + (isWin ? "Sucess!" : "Failed..."));
    hasResult = true;
    co_await engine::WaitSeconds(kResultDelaySeconds);
    std::vector<bool> flags = GetAchivement(currentStages.Achieve);

    if (flagStory.isAfter) {
        Message(kAfterStoryLog);
        StoryControlManager* driver =
            sceneStateController ? sceneStateController->storyControlManager : nullptr;
        // Without an opening part the scenario has not been started by StateBegin, so it is
        // started now. With one it is resumed, provided that it is paused.
        if (!flagStory.isBefore) {
            if (driver) driver->JumpScenario();
        } else if (scenarioPlayer && scenarioPlayer->isPaused() && driver) {
            driver->ResumeScenario();
        }
        co_await engine::WaitUntil([this] { return ScenarioIdle(); });
    }

    // Only this request's reply may fill the panel: an earlier battle's would show its rewards
    // and add its experience again.
    TCPconnection::latestBundle.reset();
    const bool connected = TCPconnection::HasStream();
    const bool sent = TCPconnection::RequestResult(currentStages.chapter, currentStages.section,
                                                   static_cast<uint8_t>(isWin ? 1 : 3), flags);
    // Without a connection nothing is sent and the panel comes without rewards; a request that
    // could not be built or written ends here.
    if (!sent && connected) co_return;
    if (isWin) co_await WaitForRespone(1, Code::ResponeResult);

    if (currentStages.chapter >= 0 &&
        static_cast<size_t>(currentStages.chapter) < DataBaseManager::EpisodeList.size()) {
        const auto& stages = DataBaseManager::EpisodeList[static_cast<size_t>(currentStages.chapter)].Stages;
        if (currentStages.section >= 0 && static_cast<size_t>(currentStages.section) < stages.size() &&
            stages[static_cast<size_t>(currentStages.section)]) {
            // Stars won earlier are merged in after the request is sent, so the report carries
            // only this battle's flags while the panel shows both. Flags of true, false, false and
            // stored stars of false, false, true show as true, false, true.
            const std::vector<bool>& stars = stages[static_cast<size_t>(currentStages.section)]->Stars;
            for (size_t i = 0; i < std::min(stars.size(), flags.size()); ++i)
                if (stars[i]) flags[i] = true;
        }
    }

    engine::Object* panel = prefab.valid() ? prefab.Instantiate(world(), TargetCanvas.get()) : nullptr;
    BattleResult* result = panel ? panel->GetComponentInChildren<BattleResult>() : nullptr;
    if (result == nullptr) {
        engine::Log::Error("SemiBattleManager: the result panel template holds no result panel");
        co_return;
    }
    resultPanel = panel;
    // Copied so that the button replays the stage just finished, even if currentStages has changed
    // by the time it is pressed.
    const int chapter = currentStages.chapter;
    const int section = currentStages.section;
    result->SetButtonEvent(1, [] {});
    engine::Ref<SemiBattleManager> self(this);
    result->SetButtonEvent(0, [self, chapter, section] {
        if (SemiBattleManager* m = self.get()) m->StartAgain(chapter, section);
    });
    if (isWin)
        result->SetButtonEvent(2, [self] {
            if (SemiBattleManager* m = self.get()) m->SetNextLevel();
        });
    result->SetResult(TCPconnection::latestBundle, flags, currentStages.Achieve);
}

engine::Task SemiBattleManager::WaitBeforeStory() {
    co_await engine::WaitUntil([this] { return ScenarioIdle(); });
    co_await SpawnFinishUI(WinPrefab, true);
}

// Waits only when the request was really made, as no reply would come otherwise.
engine::Task SemiBattleManager::StartAgainProcess(int chapter, int section) {
    if (TCPconnection::RequestStage(chapter, section)) co_await WaitForRespone(1, Code::ResponeStage);
}

// Steps to the next section of the same chapter, so after 2-5 it looks for 2-6. If there is no
// such stage it logs that and stops, without trying the next chapter. The scenario key is set only
// after the stage request has finished.
engine::Task SemiBattleManager::CoSetNextLevel() {
    std::shared_ptr<DataBaseStage> current = DataBaseManager::currentStage;
    const int chapter = current ? current->chapter : currentStages.chapter;
    const int section = (current ? current->section : currentStages.section) + 1;
    std::shared_ptr<DataBaseStage> next = DataBaseManager::GetStage(chapter, section);
    if (!next) {
        engine::Log::Error("章節" + std::to_string(chapter) + "-" + std::to_string(section) +
                           " : 找不到或未開放。");
        co_return;
    }
    co_await StartAgainProcess(chapter, section);
    if (StoryControlManager* driver =
            sceneStateController ? sceneStateController->storyControlManager : nullptr)
        driver->SetChapterKey(next->NID);
}

// Rounds 0 and 1 both show as 1. GoNextWaves resets to 0 and the first Sort raises it to 1, so the
// label does not jump when the first turn begins.
void SemiBattleManager::SetRoundCount(int index) {
    current_Round = index;
    if (engine::Label* label = txt_Round.get())
        label->text = std::to_string(index == 0 ? 1 : index) + kRoundSuffix;
}

// Switches between 1 and 2, and any scale other than 2 goes to 2.
void SemiBattleManager::SetBattleSpeed() { SetBattleScale(BattleScale == 2 ? 1 : 2); }

// The value is kept in BattleScale as well as applied. StateEnd resets only the engine's time
// scale, so StateBegin can bring the chosen speed back.
void SemiBattleManager::SetBattleScale(int value) {
    BattleScale = static_cast<float>(value);
    engine::Time::setTimeScale(static_cast<float>(value));
    if (engine::Label* label = txt_timeScale.get()) label->text = "x" + std::to_string(value);
}

void SemiBattleManager::StartAgain(int chapter, int section) {
    StartTask(StartAgainProcess(chapter, section));
}

void SemiBattleManager::SetNextLevel() { StartTask(CoSetNextLevel()); }

}  // namespace Quorvale
