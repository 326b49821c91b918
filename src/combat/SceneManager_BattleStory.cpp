/*
 * Runs a level made of story scenes and a battle: it fetches the episode over HTTP, builds the
 * story and battle managers from it and walks a list of steps chosen by the level's story type.
 * BattleStoryAction takes the next step whenever a story call, a battle event or a failed chapter
 * load hands control back. While a battle exists, OnFrame drives it, and PostEndState reports its
 * outcome; the server's reply then fires the won or lost event. Callbacks hold the scene by Ref
 * and check it, since they may fire after it is gone.
 */
#include "combat/SceneManager_BattleStory.h"

#include <algorithm>
#include <string>
#include <utility>

#include "combat/BattleStory_BattleManager.h"
#include "combat/CombatLevelUpTextAnimController.h"
#include "data/lang/LanguageManager.h"
#include "data/lang/UserLangTexts.h"
#include "data/tables/DataBaseManager.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/scenario/ScenarioEngine.h"
#include "engine/standins/Camera.h"
#include "engine/standins/LetterBoxCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "net/http/HttpConnection.h"
#include "net/http/Message_JsonBundle.h"
#include "net/tcp/TCPconnection.h"
#include "shell/audio/AudioController.h"
#include "shell/loop/AssetBundleDownloader.h"
#include "shell/loop/GameLoop.h"
#include "shell/popups/PopupContentDataSystem.h"
#include "shell/states/SceneStateController.h"
#include "shell/ui/UIEventManager.h"
#include "shell/widgets/RowCacheScrollList.h"
#include "story/BattleStoryScenarioCalls.h"
#include "story/NewStoryPlayerStarter.h"
#include "story/SampleChapter0.h"
#include "story/StoryControlManager.h"

namespace Quorvale::Battle {

namespace {

using Quorvale::HttpConnection::APICode;
using Quorvale::HttpConnection::HttpMethod;

// The downloader's bundle version replaces the default when a downloader exists. Without an HTTP
// client the result has no server part and begins with "/bundle/".
std::string BundleBase(const Quorvale::HttpConnection::HttpConnection* http) {
    std::string version = "1.0.0";
    if (QZVScript::AssetBundleDownloader* d = QZVScript::AssetBundleDownloader::Instance())
        version = d->Bundle_Version;
    return (http != nullptr ? http->Url_BundleServer : std::string()) + "/bundle/" + version + "/scenario/";
}

}  // namespace

SceneManager_BattleStory::SceneManager_BattleStory() {
    // Each list holds the steps in playing order and ends with the result page. Both continues its
    // story after the battle through kStepResume instead of starting it again.
    sortBattleStoryScene = {{StoryType::OnlyStory, {kStepStory, kStepResult}},
                            {StoryType::Before, {kStepStory, kStepBattle, kStepResult}},
                            {StoryType::After, {kStepBattle, kStepStory, kStepResult}},
                            {StoryType::Both, {kStepStory, kStepBattle, kStepResume, kStepResult}},
                            {StoryType::OnlyFight, {kStepBattle, kStepResult}}};
}

SceneManager_BattleStory::~SceneManager_BattleStory() = default;

std::string SceneManager_BattleStory::Text(const std::string& key) const {
    LanguageManager* lang = LanguageManager::Instance();
    return lang != nullptr ? lang->GetText(key) : std::string();
}

void SceneManager_BattleStory::StateBegin() {
    _userlangdata = UserLangTexts::Load(_qzvjsUserLang, folderName);
    user_lang = _userlangdata ? _userlangdata->userLang : std::string();
    // The table is consulted only when a user language is set. A failed lookup is only logged and
    // the scene carries on.
    if (!user_lang.empty() && !UserLangTexts::Replace({{strbtnConfirm, "Confirm"},
                                                       {strbtnCacnel, "Cacnel"},
                                                       {TipTitle, "TipTitle"},
                                                       {LevelMemo, "LevelMemo"},
                                                       {BattleFailMemo1, "BattleFailMemo1"},
                                                       {BattleFailMemo2, "BattleFailMemo2"}}))
        engine::Log::Warning("SceneManager_BattleStory: no language table; the texts stay English");

    auto* http = Quorvale::HttpConnection::HttpConnection::instance();
    if (NewStoryPlayerStarter* starter = scenarioStarter.get()) starter->SetServerUrl(BundleBase(http));
    if (SampleChapter0* loader = _Scp.get()) {
        // The entries are rewritten in place, so this must run once per loader; a second pass
        // would put the address in front twice.
        for (std::string& e : loader->chapterUrlList)
            e = BundleBase(http) + NewStoryPlayerStarter::kChapterPlatform + "/" + e;
    }
    // Done before Initial requests the episode, so the script's calls are in place before a story
    // can start.
    RegisterScenarioCalls();

    ISceneManager::StateBegin();
    Initial();

    int h = engine::Screen::height(), w = engine::Screen::width();
    // Same order as letterBoxCameras, which Initial has just filled, so that the log names the
    // right camera.
    const char* names[] = {"letterBoxCameraUICamera", "letterBoxCameraClearCamera"};
    for (size_t i = 0; i < letterBoxCameras.size(); ++i) {
        engine::LetterBoxCamera* cam = letterBoxCameras[i].get();
        if (cam == nullptr) {
            engine::Log::Error(std::string(names[i]) + " 找不到關聯");
            continue;
        }
        // The smaller of screen and cap becomes the size, the larger the maximum. On a screen
        // taller than the cap, height is the cap and maxHeight the screen's height.
        cam->height = std::min(h, kMaxCameraHeight);
        cam->width = std::min(w, kMaxCameraWidth);
        cam->maxHeight = std::max(h, kMaxCameraHeight);
        cam->maxWidth = std::max(w, kMaxCameraWidth);
        cam->flexible = true;
    }
}

void SceneManager_BattleStory::RegisterScenarioCalls() {
    // The calls and the load-failure listener are registered once. The flag is set only after a
    // player is found, so a call that finds none can be repeated later.
    if (storyCallsRegistered_) return;
    SampleChapter0* loader = _Scp.get();
    engine::ScenarioEngine* player = loader != nullptr ? loader->Engine() : nullptr;
    if (player == nullptr) {
        engine::Log::Error("SceneManager_BattleStory: no script player; the story cannot call the scene");
        return;
    }
    storyCallsRegistered_ = true;
    engine::Ref<SceneManager_BattleStory> self(this);
    BattleStoryScenarioCalls::Targets t;
    t.BattleStoryAction = [self] {
        if (SceneManager_BattleStory* m = self.get()) m->BattleStoryAction();
    };
    t.SetIsSkipStory = [self](bool skip) {
        if (SceneManager_BattleStory* m = self.get()) m->SetIsSkipStory(skip);
    };
    t.ResumeStory = [self] {
        if (SceneManager_BattleStory* m = self.get()) m->ResumeStory();
    };
    t.SetHowToBeAGodInfo = [self](const std::string& msg) {
        if (SceneManager_BattleStory* m = self.get()) m->SetHowToBeAGodInfo(msg);
    };
    t.CountExp = [self](int from, int to) {
        if (SceneManager_BattleStory* m = self.get()) m->CountExp(from, to);
    };
    // Reports whether a story or resume step is still pending; once the scene is gone the answer
    // is false.
    t.storyStepWaits = [self] {
        SceneManager_BattleStory* m = self.get();
        return m != nullptr && m->storyStepWaits_;
    };
    BattleStoryScenarioCalls::Register(*player, object(), std::move(t));
    // A chapter that cannot load hands the level on rather than leave it waiting.
    loader->onLoadFailed.AddListener([self](const std::string&) {
        // Only a waiting story step is handed on. A failure reported at another time would
        // otherwise start the next step too early.
        if (SceneManager_BattleStory* m = self.get())
            if (m->storyStepWaits_) m->BattleStoryAction();
    });
}

void SceneManager_BattleStory::Initial() {
    if (GameLoop* shell = GameLoop::Instance())
        if (AudioController* audio = shell->audioController())
            audio->StopAudio(AudioController::AudioType::Music);
    _dataBaseManager = Quorvale::DataBaseManager::Instance;
    // Must exist before the episode reply is handled: StoryInitail passes on its plain pointer,
    // and the fades call it directly.
    _UIEventManager = std::make_unique<UIEventManager>();
    _httpConnection = Quorvale::HttpConnection::HttpConnection::instance();
    _lvUpAnimController =
        engine::Ref<CombatLevelUpTextAnimController>(CombatLevelUpTextAnimController::Instance());
    letterBoxCameras = {letterBoxCameraUICamera, letterBoxCameraClearCamera};

    engine::Ref<SceneManager_BattleStory> self(this);
    if (RowCacheScrollList* list = ResultRewardScrollZK.get()) {
        list->OnFill.AddListener(
            [self](int index, engine::Object* row, const RowCacheScrollList::Images& images,
                   const RowCacheScrollList::Labels& labels, const RowCacheScrollList::Buttons&,
                   const RowCacheScrollList::CanvasGroups&, const RowCacheScrollList::Animators& animators) {
                if (SceneManager_BattleStory* m = self.get())
                    m->OnFillItem_resultReward(index, row, images, labels, animators);
            });
        list->OnWidth.Add([](int) { return kRewardRowWidth; });
    }
    if (CombatLevelUpTextAnimController* roll = _lvUpAnimController.get()) {
        roll->levelUp = [self](engine::CanvasGroup* cg) {
            if (SceneManager_BattleStory* m = self.get())
                if (cg != nullptr) m->_UIEventManager->FadeInOut(cg, true, kFade, engine::Ease::Linear);
        };
    }
    // Comes last, because the reply handler uses the tables and managers set up above.
    CallCombatData();
}

void SceneManager_BattleStory::CallCombatData() {
    if (_httpConnection == nullptr) {
        engine::Log::Error("SceneManager_BattleStory: no HTTP client; the episode is not fetched");
        return;
    }
    engine::Ref<SceneManager_BattleStory> self(this);
    // The answer comes through one of the two callbacks, so nothing that needs the episode may
    // follow this call directly.
    _httpConnection->SendData(
        _httpConnection->Url_Server, _httpConnection->GetAPI(APICode::CombatData), HttpMethod::GET,
        [self](const std::string& body) {
            if (SceneManager_BattleStory* m = self.get()) m->OnEpisode(body);
        },
        [self](const Message_JsonBundle& error) {
            if (SceneManager_BattleStory* m = self.get()) m->EpisodeFailed(error);
        },
        {{"Authorization", TCPconnection::Token}});
}

void SceneManager_BattleStory::ShowFailure(const Message_JsonBundle& error, const std::string& btn1,
                                           const std::string& btn2) {
    PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem();
    if (popups == nullptr) {
        engine::Log::Error("SceneManager_BattleStory: no popup builder; the error is not shown");
        return;
    }
    // Popup kind and content both follow the error's own level here, unlike in EpisodeFailed,
    // which forces the level for the content.
    GameLoop::ShowPopupMessage(PopupContentDataSystem::PopupNameFor(error.Level),
                               popups->GetError(error, btn1, btn2));
}

void SceneManager_BattleStory::EpisodeFailed(Message_JsonBundle error) {
    // The popup's kind follows what came; its way on is always back to login, or quit.
    std::string popup = PopupContentDataSystem::PopupNameFor(error.Level);
    // Overwritten only after the popup's name was derived from it; the other order would pick the
    // popup by the forced level. The error is a copy, so the caller's record keeps its level.
    error.Level = "1,2";
    PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem();
    if (popups == nullptr) {
        engine::Log::Error("SceneManager_BattleStory: no popup builder; the error is not shown");
        return;
    }
    GameLoop::ShowPopupMessage(popup, popups->GetError(error, strbtnConfirm, strbtnCacnel));
}

// Checks the reply, the level row, the step list and the built battle in that order. The first
// failure logs its reason, shows the failure popup and stops before any step is taken.
void SceneManager_BattleStory::OnEpisode(const std::string& body) {
    std::string api = _httpConnection != nullptr ? _httpConnection->GetAPI(APICode::CombatData) : "";
    auto refuse = [&](const std::string& why) {
        engine::Log::Error("SceneManager_BattleStory: " + why);
        Message_JsonBundle error;
        if (_httpConnection != nullptr) error = _httpConnection->ConnectionErrorRecord(api, true);
        EpisodeFailed(error);
    };
    if (episodeArrived_) {
        engine::Log::Warning("SceneManager_BattleStory: a second episode reply is ignored");
        return;
    }
    auto episode = Episode_JsonBundle::FromJson(body);
    if (!episode) return refuse("the episode reply is no episode");
    // Set only once the reply parses, so an unreadable one does not block a later reply. A refusal
    // further down leaves it set.
    episodeArrived_ = true;
    episode_JsonBundle = *episode;
    CombatLevelData* row = _dataBaseManager != nullptr
                               ? _dataBaseManager->GetCombatLevelData(episode->Chapter, episode->Level)
                               : nullptr;
    if (row == nullptr)
        return refuse("no level row for chapter " + std::to_string(episode->Chapter) + " level " +
                      std::to_string(episode->Level));
    // A type without a step list would leave BattleStoryAction with nothing to run, so the level
    // is refused before anything is built.
    if (row->storyType == StoryType::Standby || sortBattleStoryScene.count(row->storyType) == 0)
        return refuse("the level has no steps");
    combatLevelData = *row;
    _achData = row->datasAchievement;
    // Chapter 2, level 5 gives "2_5", the label StartStory looks for in the loader's list.
    StoryName = std::to_string(episode->Chapter) + "_" + std::to_string(episode->Level);
    StoryInitail();
    BattleInitail(episode_JsonBundle);
    // BattleInitail returns nothing; an empty _battleManager is its only sign of failure.
    if (!_battleManager) return refuse("the battle refused the episode");
    SType = combatLevelData->storyType;
    SetBattleStorySort(SType);
    BattleStoryAction();
    // The overlay fades after the first step has been taken, so it still covers the scene while
    // the managers are built.
    if (engine::CanvasGroup* overlay = canvasGroupSceneOverlay.get())
        _UIEventManager->FadeInOut(overlay, false, kOverlayFade, engine::Ease::Linear);
}

void SceneManager_BattleStory::StoryInitail() {
    _storyManager = std::make_unique<BattleStory_StoryManager>(_UIEventManager.get(),
                                                               _storyControlManager.get(), ResultCG.get());
    _storyManager->InitialStory();
}

void SceneManager_BattleStory::BattleInitail(const Episode_JsonBundle& episode) {
    if (!user_lang.empty())
        UserLangTexts::Replace({{strbtnYes, "Yes"}, {strbtnNo, "No"}, {GiveupMemo, "GiveupMemo"}});

    engine::Ref<SceneManager_BattleStory> self(this);
    // Binds a button to a member function. A button that is not set is passed over, so each one is
    // optional.
    auto wire = [&self](const engine::Ref<engine::Button>& button,
                        void (SceneManager_BattleStory::*action)()) {
        if (engine::Button* b = button.get()) {
            b->onClick.AddListener([self, action] {
                if (SceneManager_BattleStory* m = self.get()) (m->*action)();
            });
        }
    };
    wire(autoButton, &SceneManager_BattleStory::AutoBattle);
    wire(speedButton, &SceneManager_BattleStory::SpeedUpBattle);
    // The pause button gets two listeners: one pauses the battle, the other asks it for the pause
    // popup.
    wire(pauseButton, &SceneManager_BattleStory::PauseBattle);
    wire(pauseButton, &SceneManager_BattleStory::PopupPauseBattleFrame);

    // Must come before the loop below, which hands the names in All_SkillEffectPS to the battle.
    CollectEffectTemplates();
    BattleStory_BattleManager::Inputs in;
    for (const EffectTemplate& t : All_SkillEffectPS) in.effectTemplates.push_back(t.name);
    in.episode = episode;
    in.skillTable = skillTable;
    in.tables = _dataBaseManager;
    in.clips = clips;
    in.sink = this;
    in.floorSprites = FloorSprite;
    in.battleBgSprites = _EnemyBattleInfo.BattleBgSprite;
    in.text = [](const std::string& key) {
        LanguageManager* lang = LanguageManager::Instance();
        return lang != nullptr ? lang->GetText(key) : std::string();
    };
    auto built = BattleStory_BattleManager::Create(std::move(in));
    // On refusal the method ends with _battleManager still empty. The buttons wired above stay
    // harmless, since their methods check for a battle first.
    if (!built.battle) {
        engine::Log::Error("SceneManager_BattleStory.BattleInitail: " + built.refusal);
        return;
    }
    _battleManager = std::move(built.battle);
    PlaceEffects();
    BattleStory_BattleManager& b = *_battleManager;
    // A won battle goes on with the next step in the list, which for After is the story and for
    // OnlyFight the result.
    b._BattleStoryEvent = [self] {
        if (SceneManager_BattleStory* m = self.get()) {
            m->ResultState = "2";
            m->BattleStoryAction();
        }
    };
    b._BattleFailedEvent = [self] {
        if (SceneManager_BattleStory* m = self.get()) {
            // BattleStoryAction reads "4" as a loss and goes straight to the result, whatever
            // steps remain.
            m->ResultState = "4";
            // That shortcut bypasses the step code that switches the battle view off, so it is
            // done here.
            m->SetBattleView(false);
            m->BattleStoryAction();
        }
    };
    b._PauseBattleEvent = [self] {
        if (SceneManager_BattleStory* m = self.get()) m->ShowPausePopup();
    };
    for (size_t i = 0; i < kPetCards; ++i) {
        PetCard& card = _PetBattleInfo.cards[i];
        // Captured by value, so each listener keeps the number of its own card. Taps are posted to
        // the battle as commands carrying that number.
        auto slot = static_cast<int32_t>(i);
        if (engine::Button* icon = card.PetIconBtn.get()) {
            icon->onClick.AddListener([self, slot] {
                if (SceneManager_BattleStory* m = self.get())
                    if (m->_battleManager) m->_battleManager->Post({BattleCommand::Kind::TapIcon, slot});
            });
        }
        if (engine::Button* skill = card.SkillBtn.get()) {
            skill->onClick.AddListener([self, slot] {
                if (SceneManager_BattleStory* m = self.get())
                    if (m->_battleManager) m->_battleManager->Post({BattleCommand::Kind::TapSkill, slot});
            });
        }
    }
    SyncHud();
}

void SceneManager_BattleStory::SetBattleStorySort(StoryType type) {
    // The position is reset together with the list, so that it starts at the first step of the new
    // one.
    _BS_sort = 0;
    ResetResultPage();
    auto it = sortBattleStoryScene.find(type);
    // An unknown type gives an empty list, for which BattleStoryAction only logs a warning.
    BS_SortList = it != sortBattleStoryScene.end() ? it->second : std::vector<int>{};
}

// Camera and canvas are switched together; either may be absent, and battleViewOn_ records the
// wanted state regardless.
void SceneManager_BattleStory::SetBattleView(bool on) {
    battleViewOn_ = on;
    if (engine::Camera* cam = BattleCamera.get()) cam->SetEnabled(on);
    if (engine::Canvas* canvas = CanvasBattle.get()) canvas->SetEnabled(on);
}

// Takes the next step and returns; whatever ends that step calls this again. _BS_sort moves on
// before the step starts, so a step that calls back at once finds its successor and not itself.
// For Both, successive calls run story, battle, resumed story and result.
void SceneManager_BattleStory::BattleStoryAction() {
    // Cleared first, so that a late load failure or resume callback for the finished step cannot
    // move the level on a second time.
    storyStepWaits_ = false;
    // After a loss the list is left alone, so a story planned for after the battle is not played.
    if (ResultState == "4") {
        DoResultAction();
        return;
    }
    while (true) {
        // A call that comes after the result step ends up here and is ignored instead of reading
        // beyond the list.
        if (_BS_sort < 0 || static_cast<size_t>(_BS_sort) >= BS_SortList.size()) {
            engine::Log::Warning(
                "SceneManager_BattleStory.BattleStoryAction: past the level's last step; ignored");
            return;
        }
        int step = BS_SortList[static_cast<size_t>(_BS_sort)];
        switch (step) {
            case kStepStory:
                ++_BS_sort;
                // Inside the switch, continue applies to the while loop, so a skipped story moves
                // on within the same call. A skipped OnlyStory level goes directly to its result.
                if (_isSkipStory) continue;
                SetBattleView(false);
                // Set before StartStory, because a failed load hands the level on only while this
                // flag is true.
                storyStepWaits_ = true;
                StartStory();
                return;
            case kStepBattle:
                ++_BS_sort;
                SetBattleView(true);
                StartBattle();
                return;
            case kStepResult:
                ++_BS_sort;
                SetBattleView(false);
                DoResultAction();
                return;
            case kStepResume:
                ++_BS_sort;
                if (_isSkipStory) continue;
                SetBattleView(false);
                storyStepWaits_ = true;
                if (StoryControlManager* story = _storyControlManager.get()) {
                    engine::Ref<SceneManager_BattleStory> self(this);
                    BattleStoryScenarioCalls::ResumeOrGoOn(*story, [self] {
                        SceneManager_BattleStory* m = self.get();
                        // The flag is checked again here, so the callback does nothing if the step
                        // has already been handed on by other means.
                        if (m != nullptr && m->storyStepWaits_) m->BattleStoryAction();
                    });
                } else {
                    engine::Log::Error("SceneManager_BattleStory: no story driver to resume");
                }
                return;
            default:
                ++_BS_sort;
                return;
        }
    }
}

void SceneManager_BattleStory::StartStory() {
    SampleChapter0* loader = _Scp.get();
    if (loader == nullptr) {
        engine::Log::Error("SceneManager_BattleStory.StartStory: no chapter loader");
        return;
    }
    auto it = std::find(loader->startLabel.begin(), loader->startLabel.end(), StoryName);
    // The label's position in the list is the index given to the loader; -1 stands for a label
    // that is not there.
    int index = it == loader->startLabel.end() ? -1 : static_cast<int>(it - loader->startLabel.begin());
    // The loader reports an index outside its list as a failed load, which hands the level on.
    if (index < 0) engine::Log::Error("SceneManager_BattleStory.StartStory: no story label " + StoryName);
    loader->StartTask(loader->LoadChaptersAsync(index));
}

void SceneManager_BattleStory::ResumeStory() {
    if (StoryControlManager* story = _storyControlManager.get()) story->ResumeScenario();
}

void SceneManager_BattleStory::StartBattle() {
    // A battle step without a battle does nothing, so OnEpisode refuses such a level before the
    // first step.
    if (_battleManager) _battleManager->StartBattle();
}

void SceneManager_BattleStory::PauseBattle() {
    if (_battleManager) _battleManager->PauseBattle();
}

void SceneManager_BattleStory::PopupPauseBattleFrame() {
    if (_battleManager) _battleManager->PopupPauseBattleFrame();
}

void SceneManager_BattleStory::AutoBattle() {
    if (_battleManager) _battleManager->AutoBattle();
}

void SceneManager_BattleStory::SpeedUpBattle() {
    if (_battleManager) _battleManager->SpeedUpBattle();
}

void SceneManager_BattleStory::ShowPausePopup() {
    PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem();
    if (popups == nullptr) {
        engine::Log::Error("SceneManager_BattleStory: no popup builder; the pause popup is not shown");
        return;
    }
    Message_JsonBundle msg;
    msg.Level = "-1";
    msg.Title = TipTitle;
    msg.Memo = GiveupMemo;
    engine::Ref<SceneManager_BattleStory> self(this);
    // Listed in the order of the button texts: Yes leaves the level, No calls PauseBattle again,
    // as the pause button did.
    std::vector<PopupContentDataSystem::Action> actions{[self] {
                                                            if (SceneManager_BattleStory* m = self.get())
                                                                m->Leave(0);
                                                        },
                                                        [self] {
                                                            if (SceneManager_BattleStory* m = self.get())
                                                                m->PauseBattle();
                                                        }};
    GameLoop::ShowPopupMessage("PopupConnection",
                               popups->GetError(msg, std::move(actions), strbtnYes, strbtnNo));
}

void SceneManager_BattleStory::Leave(int code) {
    // Chapter and level are stored before the scene change, because the episode record belongs to
    // this scene.
    if (_dataBaseManager != nullptr)
        _dataBaseManager->SetTempInfoCombat(code, episode_JsonBundle.Chapter, episode_JsonBundle.Level);
    if (GameLoop* shell = GameLoop::Instance()) shell->ScenceTransform("MainLobby");
}

void SceneManager_BattleStory::PostEndState(const BattleEvent& result) {
    if (endStateSent_) {
        engine::Log::Warning("SceneManager_BattleStory: the end state was sent already");
        return;
    }
    // Set before sending, so a second result is refused while the first is still on its way. It
    // also stays set when the send fails.
    endStateSent_ = true;
    if (_httpConnection == nullptr) {
        engine::Log::Error("SceneManager_BattleStory: no HTTP client; the end state is not sent");
        return;
    }
    // The outcome arrives as a number: 1 counts as won, 0 as lost. The flag is copied into the
    // callback, because the result reference may no longer be valid when the reply comes.
    bool won = result.value > 0.5f;
    const std::string& json = result.text;
    engine::Ref<SceneManager_BattleStory> self(this);
    // The outcome takes effect only when the server has answered. On failure the level stays where
    // it is and a popup shows the error.
    _httpConnection->SendData(
        _httpConnection->Url_Server, _httpConnection->GetAPI(APICode::CombatData), HttpMethod::POST,
        [self, won](const std::string&) {
            SceneManager_BattleStory* m = self.get();
            // OnDestroy drops the battle, so it may be gone by the time the reply arrives.
            if (m == nullptr || !m->_battleManager) return;
            if (GameLoop* shell = GameLoop::Instance())
                if (AudioController* audio = shell->audioController())
                    audio->StopAudio(AudioController::AudioType::Music);
            auto& b = *m->_battleManager;
            if (won) {
                if (b._BattleStoryEvent) b._BattleStoryEvent();
            } else if (b._BattleFailedEvent) {
                b._BattleFailedEvent();
            }
        },
        [self](const Message_JsonBundle& error) {
            if (SceneManager_BattleStory* m = self.get()) {
                // The button texts come from the battle if there still is one, otherwise from the
                // scene.
                const auto* b = m->_battleManager.get();
                m->ShowFailure(error, b != nullptr ? b->strbtnConfirm : m->strbtnConfirm,
                               b != nullptr ? b->strbtnCacnel : m->strbtnCacnel);
            }
        },
        Quorvale::HttpConnection::HttpConnection::Body(json.begin(), json.end()),
        {{"Authorization", TCPconnection::Token}});
}

void SceneManager_BattleStory::OnFrame() {
    // Frames pass before the episode reply has built a battle, and there is nothing to advance
    // until then.
    if (!_battleManager) return;
    // The battle keeps its own clock in battle-seconds; it is handed real time.
    _battleManager->Advance(world().clock().unscaledDeltaTime());
    // Follows Advance, so that the display reflects the state reached in this frame.
    SyncHud();
}

void SceneManager_BattleStory::OnDestroy() {
    // Whatever the battle left the engine's time scale at, the next scene starts at normal speed.
    world().clock().setTimeScale(1.f);
    // The battle was given this scene as its sink, so it is ended here and does not outlast the
    // scene it reports to.
    _battleManager.reset();
}

}  // namespace Quorvale::Battle
