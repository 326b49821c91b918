/*
 * Builds scenes in code: each builder creates objects and components in an engine world, then
 * writes the finished widgets into fields of the scene's manager, which works on them from there.
 * RegisterAll gives the scene registry a name, a build index and a builder callback for the
 * scenes. The boot builder makes what other scenes share, such as the shell with its overlays,
 * sound and bundle loading, the HTTP connection, the language and data managers and the popup
 * templates. The login builder later reads that HTTP connection through its static instance.
 * Within a builder the order of creation matters, because later steps use objects made earlier and
 * later siblings are drawn over earlier ones.
 */
#include "scenes/GameScenes.h"

#include <string>

#include "data/content/DataBaseContentLoader.h"
#include "data/lang/LanguageManager.h"
#include "data/tables/DataBaseManager.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/popups/PopupFacility.h"
#include "engine/standins/Animator.h"
#include "engine/standins/AudioSource.h"
#include "engine/standins/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiStyle.h"
#include "entry/InitGameManager.h"
#include "entry/LoginManager.h"
#include "entry/LoginMessage.h"
#include "entry/StartGameManager.h"
#include "net/http/HttpConnection.h"
#include "scenes/BackpackPackageScene.h"
#include "scenes/BackpackPetsScene.h"
#include "scenes/BattleStoryScene.h"
#include "scenes/CustomerServiceScene.h"
#include "scenes/EntertainmentScene.h"
#include "scenes/GameCenterScene.h"
#include "scenes/MainLobbyScene.h"
#include "scenes/PopupTemplates.h"
#include "scenes/SelectPlayerScene.h"
#include "scenes/SemiBattleScene.h"
#include "scenes/SlotMachineScene.h"
#include "shell/devtools/TestArrayOrListFind.h"
#include "shell/devtools/TestCoroutine.h"
#include "shell/devtools/TestEvent.h"
#include "shell/devtools/TestPopupOder.h"
#include "shell/devtools/TestToggle.h"
#include "shell/devtools/TestTouchDetector.h"
#include "shell/devtools/TestUIScale.h"
#include "shell/loop/AssetBundleDownloader.h"
#include "shell/loop/AssetBundleInfoController.h"
#include "shell/loop/AssetBundleLoader.h"
#include "shell/loop/AssetBundleManager.h"
#include "shell/loop/GameLoop.h"
#include "shell/popups/DebugLogger.h"
#include "shell/states/ISceneManager.h"
#include "shell/states/LoadingManager.h"
#include "shell/states/SceneContent.h"
#include "shell/ui/dropdownLanguage.h"
#include "shell/widgets/HiResScreenShots.h"
#include "story/StoryControlManager.h"
#include "story/StoryPlayerBuilder.h"

namespace {

// Each slot adds one rect and one animator to the shell's two click-effect lists, so this is the
// length of both.
constexpr int kTapEffectSlots = 5;

// Returns the component rather than the object. The developer scene goes back through object() to
// put its screenshot component on the same camera object.
engine::Camera* CreateMainCamera(engine::World& w) {
    engine::Object* o = w.CreateObject("Main Camera");
    o->setTag(engine::Camera::kMainCameraTag);
    return o->AddComponent<engine::Camera>();
}

// A full-screen overlay canvas under the shell: hidden, with a canvas group and an animator
// that goes to its playing state on the trigger and back on "Stop".
engine::Object* CreateOverlay(engine::Object* shell, const std::string& name, int sortingOrder,
                              const std::string& playTrigger, engine::CanvasGroup** group,
                              engine::Animator** anim) {
    engine::World& w = shell->world();
    engine::Object* o = w.CreateObject(name, shell);
    o->AddComponent<engine::UiRect>();
    o->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    auto* g = o->AddComponent<engine::CanvasGroup>();
    // The object itself stays active, so the group alone hides it. Alpha 0 is not enough: without
    // blocksRaycasts off, an invisible full-screen canvas would still take the taps meant for the
    // screen below.
    g->setAlpha(0.f);
    g->interactable = false;
    g->blocksRaycasts = false;
    // Both out-parameters are optional. The loading canvas passes null for the two of them, so it
    // gets no animator and its empty trigger name is never used.
    if (anim != nullptr) {
        auto* a = o->AddComponent<engine::Animator>();
        a->SetDefaultState("Idle");
        // The trigger and the state it leads to share one name: "Connecting" fires the state
        // "Connecting", "Load" the state "Load".
        a->AddTriggerTransition(playTrigger, playTrigger);
        a->AddTriggerTransition("Stop", "Idle");
        *anim = a;
    }
    // The group is created whether or not the caller asks for it. The boot scene depends on this
    // when it later fetches the loading canvas's group with GetComponent.
    if (group != nullptr) *group = g;
    return o;
}

// The on-screen log: its own canvas (hidden by the logger when it wakes, never taking the
// pointer), a backdrop for the fades, the container of the lines and the line template.
void CreateDebugLog(engine::World& w) {
    engine::Canvas* canvas = engine::UiBuilder::CreateCanvas(w, "DebugLogCanvas", 1050);
    auto* group = canvas->object()->AddComponent<engine::CanvasGroup>();
    group->interactable = false;
    group->blocksRaycasts = false;
    engine::Object* view = engine::UiBuilder::CreateStretched(canvas->object(), "DebugLogger")->object();
    auto* backdrop = view->AddComponent<engine::Image>();
    backdrop->color = engine::Color::clear();
    backdrop->raycastTarget = false;
    auto* logger = view->AddComponent<DebugLogger>();
    logger->debugContainerRef = engine::UiBuilder::CreateStretched(view, "Content")->object();
    // The builder captures nothing and works in the world it is handed, so the stored template
    // keeps no pointer into this scene. The line it returns has no parent yet; whoever creates it
    // has to place it.
    logger->prefab_msgRef = engine::ObjectTemplate("DebugMsg", [](engine::World& world) {
        engine::Object* line = world.CreateObject("DebugMsg");
        line->AddComponent<engine::UiRect>()->extraSize = {1040.f, 40.f};
        auto* label = line->AddComponent<engine::Label>();
        label->fontSize = 24;
        // The line refuses the pointer itself, in addition to the group on the log's canvas.
        label->raycastTarget = false;
        return line;
    });
}

// The bundle progress bar on the loading canvas, hidden by its own group until a download or a
// scene's bundles show it: the slider (its fill inside a fill area), the glow and the marker that
// ride on the fill's end, the percentage, and the content text with its loading image.
AssetBundleInfoController* CreateBundleProgress(engine::Object* loadingCanvas, engine::CanvasGroup** group) {
    engine::Object* root =
        engine::UiBuilder::CreateRect(loadingCanvas, "BundleProgress", {0.f, -780.f}, {800.f, 120.f})
            ->object();
    // This group belongs to the bar alone. The loading canvas has a second one above it, and since
    // group alphas multiply, both must be raised before the bar can be seen.
    auto* g = root->AddComponent<engine::CanvasGroup>();
    g->setAlpha(0.f);
    g->interactable = false;
    g->blocksRaycasts = false;
    *group = g;
    engine::Object* sliderObject =
        engine::UiBuilder::CreateRect(root, "LoadingSlider", {0.f, 0.f}, {800.f, 30.f})->object();
    sliderObject->AddComponent<engine::Image>();
    auto* slider = sliderObject->AddComponent<engine::Slider>();
    // The slider is display only: a player must not be able to drag the progress.
    slider->interactable = false;
    // The fill sits inside an area of its own, so that the whole fill can be switched off without
    // touching the slider's background. It is switched off that way at the end of this method.
    engine::Object* area = engine::UiBuilder::CreateStretched(sliderObject, "FillArea")->object();
    engine::UiRect* fill = engine::UiBuilder::CreateStretched(area, "Fill");
    fill->object()->AddComponent<engine::Image>()->raycastTarget = false;
    slider->fillRect = fill;
    slider->SetValueWithoutNotify(0.f);
    // The marker starts at the slider's left end: the slider is 800 wide and centred, so that is x
    // = -400. It has no width yet.
    engine::UiRect* follow =
        engine::UiBuilder::CreateRect(sliderObject, "Follow", {-400.f, 0.f}, {0.f, 30.f});
    // A pivot on the left edge lets the marker grow to the right only: a width of 200 would reach
    // from -400 to -200. Because the width is still zero, changing the pivot here does not shift
    // it.
    follow->pivot = {0.f, 0.5f};
    follow->object()->AddComponent<engine::Image>()->raycastTarget = false;
    engine::Object* light =
        engine::UiBuilder::CreateImage(sliderObject, "Light", {0.f, 0.f}, {40.f, 40.f})->object();
    auto* bar = root->AddComponent<AssetBundleInfoController>();
    bar->loadingSlider = slider;
    bar->loadingProgress =
        engine::UiBuilder::CreateLabel(root, "LoadingProgress", "", {440.f, 0.f}, {80.f, 40.f});
    bar->loadingContent =
        engine::UiBuilder::CreateLabel(root, "LoadingContent", "", {0.f, -60.f}, {800.f, 40.f});
    bar->loadingImg = engine::UiBuilder::CreateImage(root, "LoadingImg", {-440.f, -60.f}, {40.f, 40.f});
    bar->loadingImg->object()->SetActive(false);
    bar->follow = follow;
    bar->lightObj = light;
    // With no progress yet the fill area is inactive, so alpha alone does not bring the fill back;
    // the area must be activated as well.
    area->SetActive(false);
    return bar;
}

}  // namespace

// A scene whose own manager has not been built yet: its behaviour is the base manager's.
void GameScenes::BuildBaseScene(engine::World& w, const std::string& managerName) {
    // The name given only labels the object. Whatever it says, the component added is
    // ISceneManager.
    CreateMainCamera(w);
    w.CreateObject(managerName)->AddComponent<ISceneManager>();
}

namespace {

// The splash canvas with the version and step labels, the loading bar that nothing drives, and
// the black cover on top; the boot manager that runs them.
void CreateBootManager(engine::World& w, GameLoop* loop, Quorvale::HttpConnection::HttpConnection* http) {
    engine::Object* canvas = engine::UiBuilder::CreateCanvas(w, "InitCanvas")->object();
    engine::UiBuilder::CreateStretched(canvas, "Splash")->object()->AddComponent<engine::Image>()->sprite =
        "boot/splash";
    auto* version = engine::UiBuilder::CreateLabel(canvas, "VersionText", "", {400.f, -900.f}, {240.f, 60.f});
    version->alignment = engine::TextAlignment::MiddleRight;
    auto* action =
        engine::UiBuilder::CreateLabel(canvas, "InitLoadingAction", "", {0.f, -700.f}, {800.f, 60.f});
    action->alignment = engine::TextAlignment::MiddleCenter;
    auto* slider = engine::UiBuilder::CreateSlider(canvas, "InitLoadingSlider", {0.f, -780.f}, {800.f, 30.f});
    slider->interactable = false;
    auto* progress =
        engine::UiBuilder::CreateLabel(canvas, "InitLoadingProgress", "", {440.f, -780.f}, {80.f, 40.f});
    auto* content =
        engine::UiBuilder::CreateLabel(canvas, "InitLoadingContent", "", {0.f, -840.f}, {800.f, 40.f});
    // The cover is created after the other children of the canvas, which puts it in front of them.
    // A widget added to this canvas later in the method would show through it.
    engine::Object* cover = engine::UiBuilder::CreateStretched(canvas, "BlackFade")->object();
    cover->AddComponent<engine::Image>()->color = engine::Color::black();
    // The alpha is left at the group's default here, while the title scene sets its own cover to 0
    // at once.
    auto* coverGroup = cover->AddComponent<engine::CanvasGroup>();

    // The manager comes last, when the widgets it needs exist. The shell and the HTTP client sit
    // on inactive objects at this point, so it is given both directly.
    auto* manager = w.CreateObject("InitGameManager")->AddComponent<InitGameManager>();
    manager->httpConnection = http;
    manager->gameLoop = loop;
    manager->BlackFade_CG = coverGroup;
    manager->VersionText = version;
    manager->InitLoadingAction = action;
    manager->InitLoadingSlider = slider;
    manager->InitLoadingProgress = progress;
    manager->InitLoadingContent = content;
}

}  // namespace

// Builds from the shell outwards: the loading canvas must exist before the bundle bar is put on
// it, and the HTTP connection before the story player and the boot manager receive it. Without the
// boot manager nothing in this method activates the shell or the HTTP object, so the caller has to
// do it.
void GameScenes::BuildBootScene(engine::World& w, bool withBootManager) {
    // The shell starts inactive; the boot manager activates it.
    engine::Object* shell = w.CreateObject("GameLoop");
    shell->setTag("GameLoop");
    // Switched off before the first component is added, so the fields below are filled while the
    // shell is inactive. Moving this line further down would let GameLoop start with empty
    // references.
    shell->SetActive(false);
    auto* loop = shell->AddComponent<GameLoop>();
    loop->LoadingCanvas = CreateOverlay(shell, "LoadingCanvas", 900, "", nullptr, nullptr);
    // The addresses of the shell's own fields go in as out-parameters, so the call itself fills
    // the group and the animator.
    CreateOverlay(shell, "ConnectCanvas", 950, "Connecting", &loop->Connect_CG, &loop->ConnectAnim);
    CreateOverlay(shell, "LoadCanvas", 940, "Load", &loop->Load_CG, &loop->LoadAnim);

    // The UI camera survives with the shell; every scene's main camera stacks it.
    engine::Object* uiCamera = w.CreateObject("UICamera", shell);
    uiCamera->AddComponent<engine::Camera>()->renderType = engine::Camera::RenderType::Overlay;

    // Tap effects: a fixed pool of slots, each an effect that plays for half a second.
    engine::Object* taps = w.CreateObject("ClickEffectCanvas", shell);
    taps->AddComponent<engine::UiRect>();
    auto* tapCanvas = taps->AddComponent<engine::Canvas>();
    // Above the overlays' 900, 940 and 950, so a tap still shows its effect while one of them
    // covers the screen.
    tapCanvas->sortingOrder = 1100;
    auto* tapGroup = taps->AddComponent<engine::CanvasGroup>();
    tapGroup->interactable = false;
    tapGroup->blocksRaycasts = false;  // taps pass through to the screen below
    for (int i = 0; i < kTapEffectSlots; ++i) {
        auto* rect =
            engine::UiBuilder::CreateRect(taps, "ClickEffect" + std::to_string(i), {0, 0}, {120, 120});
        auto* anim = rect->object()->AddComponent<engine::Animator>();
        anim->SetDefaultState("Idle");
        anim->AddTriggerTransition("Play", "Play");
        // After half a second the state falls back to Idle by itself, which leaves the slot ready
        // for its next "Play" without anyone having to reset it.
        anim->SetStateLength("Play", 0.5f, "Idle");
        // Rect and animator are added in the same pass, so index i means the same slot in both
        // lists. Anything that adds to or removes from one list must do so to the other.
        loop->ClickEffectRect.push_back(rect);
        loop->ClickEffectAnim.push_back(anim);
    }

    // Music and sound effects: the clip lists and their two players.
    // Music and effects by the index the screens play: music 0 login, 0 and 1 the lobby's random
    // pair, 2 battle, 3 park and slot machine; effects 0-2 farm, 3-4 battle, 5-7 prize wheel,
    // 8-9 reels starting and spinning, 10-11 slot results.
    loop->MusicAudio = {
        {"Music_Title", 120.f}, {"Music_Lobby", 150.f}, {"Music_Battle", 110.f}, {"Music_Park", 140.f}};
    // The position in this list is the number the screens use, so a new effect belongs at the end.
    // Inserted before SE_WheelStart, at index 5, it would shift every wheel and slot sound by one
    // and SE_WheelStart would answer to 6.
    loop->SoundEffectAudio = {{"SE_Sow", 0.8f},       {"SE_Water", 1.0f},     {"SE_Harvest", 0.9f},
                              {"SE_BossIntro", 2.0f}, {"SE_Attack", 0.5f},    {"SE_WheelStart", 1.0f},
                              {"SE_WheelSpin", 5.5f}, {"SE_WheelStop", 1.0f}, {"SE_ReelStart", 0.984f},
                              {"SE_ReelSpin", 1.0f},  {"SE_SlotPrize", 1.5f}, {"SE_SlotNoPrize", 1.0f}};
    // Music and effects have separate sources, so starting an effect does not take the player away
    // from the running music.
    loop->MusicAudioSource = w.CreateObject("MusicAudio", shell)->AddComponent<engine::AudioSource>();
    loop->SoundEffectAudioSource =
        w.CreateObject("SoundEffectAudio", shell)->AddComponent<engine::AudioSource>();
    // Filled by the next call through its second parameter; the bundle manager needs it below to
    // show and hide the bar.
    engine::CanvasGroup* progressGroup = nullptr;
    AssetBundleInfoController* bundleBar = CreateBundleProgress(loop->LoadingCanvas, &progressGroup);
    // The downloader, the loader and the bundle manager share one bar controller, so whichever is
    // at work reports to the same widgets.
    shell->AddComponent<QZVScript::AssetBundleDownloader>()->infoController = bundleBar;
    shell->AddComponent<QZVScript::AssetBundleLoader>()->infoController = bundleBar;
    auto* bundles = shell->AddComponent<AssetBundleManager>();
    bundles->infoController = bundleBar;
    bundles->Slider_CG = progressGroup;
    // The loading canvas was made without asking for its group, so it is looked up here. This
    // works because CreateOverlay adds one in any case.
    bundles->LoadingCanvas_CG = loop->LoadingCanvas->GetComponent<engine::CanvasGroup>();
    // A table that cannot be read does not stop the boot: the error is logged and the rest of the
    // scene is built as usual.
    if (!Quorvale::DataBaseContentLoader::LoadEffectBundles(engine::Application::ContentFile("tables"),
                                                            bundles->_dataBaseBundle))
        engine::Log::Error("GameScenes: the effect bundle table cannot be read; battles load no effects");
    // The shell receives a search instead of a pointer. Each call looks through the object it is
    // given and its children, so no driver is remembered from an earlier scene.
    loop->storyDriverLookup = [](engine::Object& o) {
        return o.GetComponentInChildren<StoryControlManager>(true);
    };
    // The HTTP client too waits for the boot manager.
    engine::Object* http = w.CreateObject("HttpConnection");
    http->SetActive(false);
    auto* httpConnection = http->AddComponent<Quorvale::HttpConnection::HttpConnection>();
    // The script player and its driver, for the older turn battle's story.
    StoryPlayerBuilder::Build(w, shell, httpConnection, false);

    // This manager and the data manager are objects of their own outside the shell, so they do not
    // wait for its activation.
    w.CreateObject("LanguageManager")->AddComponent<LanguageManager>();
    // The account and its role slots, which role selection fills, and the other static tables.
    w.CreateObject("DataBaseManager")->AddComponent<Quorvale::DataBaseManager>();
    // The templates go into a service of the world, not onto an object of this scene.
    Quorvale::PopupTemplates::Register(w.Service<engine::PopupFacility>());
    CreateDebugLog(w);
    // Last, because the manager is handed the finished shell and connection.
    if (withBootManager) CreateBootManager(w, loop, httpConnection);
}

// Puts the test components on one canvas where they need widgets, and on bare objects where they
// need none. It can be built more than once in the same world; only the popup registration has to
// allow for that.
void GameScenes::BuildDeveloperScene(engine::World& w) {
    CreateMainCamera(w)->object()->AddComponent<HiResScreenShots>();
    engine::Object* canvas = engine::UiBuilder::CreateCanvas(w, "DeveloperCanvas")->object();

    auto* events = w.CreateObject("TestEvent", canvas)->AddComponent<TestEvent>();
    for (size_t i = 0; i < events->btnGroups.size(); ++i) {
        // Spaces the buttons 300 apart from the left: index 0 is at -300, 1 at 0 and 2 at 300.
        float x = -300.f + 300.f * static_cast<float>(i);
        engine::Object* button =
            engine::UiBuilder::CreateImage(canvas, "EventBtn" + std::to_string(i), {x, 600.f}, {200.f, 200.f})
                ->object();
        // A reference, so the assignments land in the component's own array; with a copy they
        // would be lost.
        BtnGroup& g = events->btnGroups[i];
        g.objBtn = button;
        // CreatePanel is relied on to bring a canvas group with it, here and for the other panels
        // of these scenes: the result of GetComponent is used straight away.
        g.canvasGroupPressed = engine::UiBuilder::CreatePanel(button, "Pressed", {0.f, 0.f}, {200.f, 200.f})
                                   ->GetComponent<engine::CanvasGroup>();
        g.canvasGroupPressed->setAlpha(0.f);
        g.canvasGroupSoldOut = engine::UiBuilder::CreatePanel(button, "SoldOut", {0.f, 0.f}, {200.f, 200.f})
                                   ->GetComponent<engine::CanvasGroup>();
        g.canvasGroupSoldOut->setAlpha(0.f);
    }

    auto* toggles = w.CreateObject("TestToggle", canvas)->AddComponent<TestToggle>();
    // The component has separate named fields instead of arrays, so these two tables of pointers
    // let one loop fill them. They must stay in the same order, since entry i of one is the toggle
    // that goes with group i of the other.
    engine::Ref<engine::Toggle>* toggleSlots[] = {&toggles->toggle, &toggles->toggle1, &toggles->toggle2};
    engine::Ref<engine::CanvasGroup>* groupSlots[] = {&toggles->canvasGroup, &toggles->canvasGroup1,
                                                      &toggles->canvasGroup2};
    for (int i = 0; i < 3; ++i) {
        float x = -300.f + 300.f * static_cast<float>(i);
        std::string n = std::to_string(i);
        *toggleSlots[i] =
            engine::UiBuilder::CreateToggle(canvas, "Toggle" + n, "Toggle " + n, {x, 200.f}, {200.f, 80.f});
        auto* group = engine::UiBuilder::CreatePanel(canvas, "TogglePanel" + n, {x, -100.f}, {200.f, 200.f})
                          ->GetComponent<engine::CanvasGroup>();
        group->setAlpha(0.f);
        *groupSlots[i] = group;
    }

    auto* scale = w.CreateObject("TestUIScale", canvas)->AddComponent<TestUIScale>();
    scale->textDebug =
        engine::UiBuilder::CreateLabel(canvas, "UIScaleText", "", {0.f, -600.f}, {900.f, 300.f});

    w.CreateObject("TestCoroutine")->AddComponent<TestCoroutine>();
    w.CreateObject("TestArrayOrListFind")->AddComponent<TestArrayOrListFind>();
    w.CreateObject("TestPopupOder")->AddComponent<TestPopupOder>();
    w.CreateObject("TestTouchDetector")->AddComponent<TestTouchDetector>();
    auto& popups = w.Service<engine::PopupFacility>();
    // The popup facility belongs to the world and keeps its templates when this scene goes away.
    // The check stops a second visit from registering the same name again.
    if (!popups.HasTemplate(TestPopupOder::kPopupName)) {
        popups.RegisterTemplate(
            engine::UiBuilder::PopupTemplate(TestPopupOder::kPopupName, {"Title"}, {"Button0"}));
    }
}

namespace {

// Makes an image that is fully transparent until something gives it a colour, so the place beside
// a field stays empty before the field has been checked.
engine::Image* CreateMark(engine::Object* parent, const std::string& name, engine::Vector2 at) {
    engine::Image* mark = engine::UiBuilder::CreateImage(parent, name, at, {60.f, 60.f});
    mark->color = engine::Color::clear();
    mark->raycastTarget = false;
    return mark;
}

// The announcement panel over the login screen: hidden until a reply fills it.
LoginMessage* CreateAnnouncement(engine::Object* canvas) {
    engine::Object* panel =
        engine::UiBuilder::CreatePanel(canvas, "LoginMessage", {0.f, 0.f}, {900.f, 1200.f});
    auto* message = panel->AddComponent<LoginMessage>();
    message->cg = panel->GetComponent<engine::CanvasGroup>();
    message->cg->setAlpha(0.f);
    // Alpha 0 leaves the panel hittable, and at 900 by 1200 it would cover most of the login
    // fields.
    message->cg->blocksRaycasts = false;
    message->title =
        engine::UiBuilder::CreateLabel(panel, "Title", "Announcement", {0.f, 520.f}, {800.f, 80.f});
    engine::UiStyle::SetInk(message->title, engine::UiStyle::Ink::Title);
    message->content = engine::UiBuilder::CreateLabel(panel, "Content", "", {0.f, 100.f}, {800.f, 600.f});
    // One label per character of "yyyy-MM-dd".
    for (int i = 0; i < 10; ++i) {
        // Ten labels 60 apart, centred on the panel: index 0 is at -270 and index 9 at 270. Label
        // i takes character i of the date, so the year is in 0 to 3, the month in 5 and 6, the day
        // in 8 and 9, and the dashes in 4 and 7.
        message->numbers.push_back(
            engine::UiBuilder::CreateLabel(panel, "Number" + std::to_string(i), "",
                                           {-270.f + 60.f * static_cast<float>(i), 440.f}, {50.f, 60.f}));
    }
    message->notOpen = engine::UiBuilder::CreateToggle(panel, "NotOpen", "Do not show again today",
                                                       {-150.f, -450.f}, {450.f, 80.f});
    message->closeBtn =
        engine::UiBuilder::CreateButton(panel, "Close", "Close", {250.f, -450.f}, {200.f, 90.f});
    // Inactive on top of being transparent: showing the panel takes both, activating the object
    // and raising the group's alpha.
    panel->SetActive(false);
    return message;
}

// The three hidden buttons and the panel they open; a release build has neither.
void CreateDeveloperPanel(engine::Object* canvas, LoginManager* manager) {
    // Top left, top right and bottom left; the fourth corner has no button. The position in this
    // array is the number passed to DevEvent, so reordering the entries changes which corner sends
    // which number.
    const engine::Vector2 corners[] = {{-480.f, 900.f}, {480.f, 900.f}, {-480.f, -900.f}};
    for (int i = 0; i < 3; ++i) {
        engine::Button* hidden = engine::UiBuilder::CreateButton(canvas, "DevBtn" + std::to_string(i), "",
                                                                 corners[i], {120.f, 120.f});
        // Only the colour is cleared. The image stays in place as the target for taps, so the
        // button cannot be seen but can still be pressed.
        hidden->GetComponent<engine::Image>()->color = engine::Color::clear();
        // The listener keeps a Ref and asks it for the manager at each click, so a click that
        // finds no manager does nothing. The index is captured by value, which gives each button
        // its own number.
        engine::Ref<LoginManager> target(manager);
        hidden->onClick.AddSceneListener([target, i] {
            if (LoginManager* m = target.get()) m->DevEvent(i);
        });
    }
    engine::Object* panel = engine::UiBuilder::CreatePanel(canvas, "DevMode", {0.f, 700.f}, {900.f, 260.f});
    auto* group = panel->GetComponent<engine::CanvasGroup>();
    group->setAlpha(0.f);
    // The hidden panel must not take taps either, as it lies over part of the login screen.
    group->blocksRaycasts = false;
    engine::UiBuilder::CreateLabel(panel, "Title", "Developer", {0.f, 80.f}, {800.f, 60.f});
    std::string server;
    // Read once while the panel is built: a server address changed later does not appear here.
    // Without a connection the label stays empty.
    if (auto* http = Quorvale::HttpConnection::HttpConnection::instance()) server = http->Url_Server;
    engine::UiBuilder::CreateLabel(panel, "Server", server, {0.f, 0.f}, {800.f, 60.f});
    engine::UiBuilder::CreateLabel(panel, "Device", engine::Application::Current().deviceUniqueIdentifier,
                                   {0.f, -80.f}, {800.f, 60.f});
    manager->DevModeCG = group;
}

}  // namespace

// Builds the login screen back to front and hands each widget to LoginManager. The buttons get no
// listeners here, unlike the title scene's start button; they are only stored in the manager's
// fields.
void GameScenes::BuildLoginScene(engine::World& w) {
    CreateMainCamera(w);
    engine::Object* canvas = engine::UiBuilder::CreateCanvas(w, "LoginCanvas")->object();
    engine::UiBuilder::CreateStretched(canvas, "Background")
        ->object()
        ->AddComponent<engine::Image>()
        ->sprite = "login/background";
    // Created before the widgets because its netConfig supplies the entries of the region dropdown
    // further down.
    auto* manager = w.CreateObject("LoginManager")->AddComponent<LoginManager>();

    manager->txt_pressAny = engine::UiBuilder::CreateImage(canvas, "TxtPressAny", {0.f, -820.f},
                                                           {600.f, 60.f}, "login/press_any");
    manager->txt_pressAny->raycastTarget = false;
    manager->VersionText =
        engine::UiBuilder::CreateLabel(canvas, "VersionText", "", {400.f, -900.f}, {240.f, 60.f});
    // English is option 0, then simplified and traditional Chinese. Code that reads the selected
    // index depends on this order.
    manager->dropdownLang = engine::UiBuilder::CreateDropdown(
        canvas, "DropdownLang", {330.f, 820.f}, {340.f, 80.f}, {"English", "简体中文", "繁體中文"});
    manager->dropdownLang->object()->AddComponent<dropdownLanguage>();

    // Parent of the account fields and, through its child "Registration", of the registration
    // fields too, so switching this one object off hides both. The language dropdown, the version
    // and the prompt hang on the canvas and stay.
    engine::Object* login = w.CreateObject("Login", canvas);
    login->AddComponent<engine::UiRect>();
    manager->Login = login;
    // The prompt takes option 0, so entry n of the region list is option n + 1: the first region
    // is option 1, and a selected index of 0 means that none has been chosen. With an empty list
    // only the prompt remains.
    std::vector<std::string> regions{"Select region"};
    for (const NetConfigData& entry : manager->netConfig.listNetConfigData)
        regions.push_back(entry.nameCountry);
    manager->dropdownServer =
        engine::UiBuilder::CreateDropdown(login, "DropdownServer", {0.f, 560.f}, {600.f, 80.f}, regions);
    manager->inputUsername =
        engine::UiBuilder::CreateInputField(login, "InputUsername", {0.f, 440.f}, {600.f, 80.f}, "E-mail");
    manager->inputPassword =
        engine::UiBuilder::CreateInputField(login, "InputPassword", {0.f, 340.f}, {600.f, 80.f}, "Password");
    manager->inputPassword->contentType = engine::InputField::ContentType::Password;
    manager->toggleRemember = engine::UiBuilder::CreateToggle(login, "ToggleRemember", "Remember me",
                                                              {-150.f, 240.f}, {300.f, 70.f});
    manager->toggleContract = engine::UiBuilder::CreateToggle(login, "ToggleContract", "Terms",
                                                              {200.f, 240.f}, {250.f, 70.f}, true);
    manager->btn_Login =
        engine::UiBuilder::CreateButton(login, "BtnLogin", "Login", {-160.f, 130.f}, {280.f, 90.f});
    engine::UiStyle::SetButton(manager->btn_Login, engine::UiStyle::Tone::Confirm);
    manager->btn_GuestLogin =
        engine::UiBuilder::CreateButton(login, "BtnGuestLogin", "Guest", {160.f, 130.f}, {280.f, 90.f});
    manager->btn_ForgotPassword = engine::UiBuilder::CreateButton(
        login, "BtnForgotPassword", "Forgot password", {-160.f, 20.f}, {280.f, 80.f});
    manager->btn_Register =
        engine::UiBuilder::CreateButton(login, "BtnRegister", "Register", {160.f, 20.f}, {280.f, 80.f});

    // The registration fields are checked on the spot; registering itself is the region's web page.
    engine::Object* reg = w.CreateObject("Registration", login);
    reg->AddComponent<engine::UiRect>();
    manager->inputUsernameRe =
        engine::UiBuilder::CreateInputField(reg, "InputUsernameRe", {0.f, -160.f}, {600.f, 80.f}, "E-mail");
    manager->inputPasswordRe =
        engine::UiBuilder::CreateInputField(reg, "InputPasswordRe", {0.f, -260.f}, {600.f, 80.f}, "Password");
    // The content type is set on each password field separately, since CreateInputField is not
    // told what the field is for.
    manager->inputPasswordRe->contentType = engine::InputField::ContentType::Password;
    manager->inputPasswordCheckRe = engine::UiBuilder::CreateInputField(
        reg, "InputPasswordCheckRe", {0.f, -360.f}, {600.f, 80.f}, "Repeat password");
    manager->inputPasswordCheckRe->contentType = engine::InputField::ContentType::Password;
    // The marks share the heights of their fields, -160, -260 and -360. A field 600 wide ends at x
    // = 300, and a mark 60 wide centred on 350 begins at 320, which leaves a gap of 20.
    manager->imageContainer_userRe = CreateMark(reg, "UserReMark", {350.f, -160.f});
    manager->ImageContainer_passRe = CreateMark(reg, "PassReMark", {350.f, -260.f});
    manager->ImageContainer_confirmRe = CreateMark(reg, "ConfirmReMark", {350.f, -360.f});

    // The connection comes from the boot scene. If this scene is built without it, the instance is
    // null and the developer panel is left out.
    auto* http = Quorvale::HttpConnection::HttpConnection::instance();
    if (http != nullptr && http->IsDevelopment) CreateDeveloperPanel(canvas, manager);
    // Created last so that the announcement lies over the login fields and the developer panel.
    manager->message = CreateAnnouncement(canvas);
}

void GameScenes::BuildStartGameScene(engine::World& w) {
    CreateMainCamera(w);
    engine::Object* canvas = engine::UiBuilder::CreateCanvas(w, "StartGameCanvas")->object();
    engine::UiBuilder::CreateStretched(canvas, "Background")
        ->object()
        ->AddComponent<engine::Image>()
        ->sprite = "title/background";
    auto* manager = w.CreateObject("StartGameManager")->AddComponent<StartGameManager>();
    engine::Object* anim =
        engine::UiBuilder::CreateImage(canvas, "StartGameAnim", {0.f, 200.f}, {800.f, 400.f}, "title/logo")
            ->object();
    auto* animator = anim->AddComponent<engine::Animator>();
    animator->SetDefaultState("Idle");
    // No transition back to Idle is added, unlike on the shell's overlays: the start animation is
    // meant to run once, before the scene is left.
    animator->AddTriggerTransition("StartGame", "StartGame");
    manager->StartGameAnim = animator;
    manager->VersionText =
        engine::UiBuilder::CreateLabel(canvas, "VersionText", "", {400.f, -900.f}, {240.f, 60.f});
    manager->startGameButton =
        engine::UiBuilder::CreateButton(canvas, "StartGameButton", "Start", {0.f, -600.f}, {400.f, 120.f});
    engine::UiStyle::SetButton(manager->startGameButton, engine::UiStyle::Tone::Confirm);
    // Held as a Ref for the same reason as in the developer panel: a click after the manager is
    // gone is ignored.
    engine::Ref<StartGameManager> target(manager);
    manager->startGameButton->onClick.AddSceneListener([target] {
        if (StartGameManager* m = target.get()) m->StartGameEvent();
    });
    engine::Object* cover = engine::UiBuilder::CreateStretched(canvas, "BlackFade")->object();
    cover->AddComponent<engine::Image>()->color = engine::Color::black();
    auto* group = cover->AddComponent<engine::CanvasGroup>();
    group->setAlpha(0.f);
    // The cover lies in front of the start button across the whole screen. If it took the pointer
    // while transparent, the button could not be pressed.
    group->blocksRaycasts = false;
    manager->BlackFade_CG = group;
}

// Only registers; the builders run when they are called with a world. A scene added here needs a
// name and a build index that no other scene uses.
void GameScenes::RegisterAll(engine::World& world, bool withBootManager) {
    auto& scenes = world.scenes();
    // The flag is captured by value because the builder may run long after this call has returned.
    scenes.Register(kBootSceneName, 0,
                    [withBootManager](engine::World& w) { BuildBootScene(w, withBootManager); });
    scenes.Register(kLoginSceneName, 1, [](engine::World& w) { BuildLoginScene(w); });
    scenes.Register(SelectPlayerScene::kSceneName, SelectPlayerScene::kBuildIndex, SelectPlayerScene::Build);
    scenes.Register("03.SceneMainLobby", 3, [](engine::World& w) { MainLobbyScene::Build(w); });
    SlotMachineScene::Register(scenes);
    // Small enough to be built in place: a camera and the loading manager, with no canvas of its
    // own. The loading canvas belongs to the shell.
    scenes.Register("90.SceneLoadingPage", 90, [](engine::World& w) {
        CreateMainCamera(w);
        w.CreateObject("LoadingManager")->AddComponent<LoadingManager>();
    });
    // No route of the loading scene leads here; only a developer loads it by name.
    scenes.Register(kDeveloperSceneName, kDeveloperSceneBuildIndex,
                    [](engine::World& w) { BuildDeveloperScene(w); });
    scenes.Register(kStartGameSceneName, 99, [](engine::World& w) { BuildStartGameScene(w); });
    CustomerServiceScene::Register(scenes);
    // The game centre: no route leads there either.
    GameCenterScene::Register(scenes);
    EntertainmentScene::Register(scenes);
    BattleStoryScene::Register(scenes);
    // The older backpack scenes: no route leads there either.
    BackpackPetsScene::Register(scenes);
    BackpackPackageScene::Register(scenes);
    // The older turn battle: only a developer loads it.
    SemiBattleScene::Register(scenes);
}
