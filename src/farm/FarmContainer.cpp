/*
 * Gathers the farm plots from the child objects, polls them for ripeness and keeps a count of
 * standing ornamental trees per kind. Those counts drive the screen effects: within a layer, the
 * standing kind of highest rank shows its screen and lower ones are hidden. OnCreate must fill the
 * plot list before OnFirstFrame wires the plots and starts the polling task. Seed bag and focus
 * handling are passed on to the lobby manager when there is one.
 */
#include "farm/FarmContainer.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/standins/Collider.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/CanvasGroup.h"
#include "farm/Farmfield.h"
#include "lobby/MainLobbyManager.h"

// A row's position is also its index into treeParticleCount, so both arrays must keep the same
// length and order. Rank is compared only within a layer. Items 1671 and 1676 share layer, rank
// and screen but are counted apart.
const std::array<FarmContainer::TreeKind, 11> FarmContainer::kTreeKinds = {{
    {1049, 'A', 1, "countFantasyTree", "objFX_FantasyTreeScreen", "楓樹種子數量小於0"},
    {1056, 'A', 2, "countHeart", "objFX_HeartScreen", "光戀種子數量小於0"},
    {1649, 'A', 3, "countHalloweenPumpkin", "objFX_HalloweenPumpkinScreen", "幽鳴種子數量小於0"},
    {1659, 'A', 4, "countXmasGifTree", "objFX_XmasGifTreeScreen", "禮物種子數量小於0"},
    {1671, 'A', 5, "countNewYearBCTree", "objFX_NewYearBCTreeScreen", "鏈金樹種子數量小於0"},
    {1676, 'A', 5, "countNewYearTigerTree", "objFX_NewYearBCTreeScreen", "招財虎柏數量小於0"},
    {1050, 'B', 1, "countTobrin", "objFX_TobrinScreen", "櫻樹種子數量小於0"},
    {1055, 'B', 2, "countRose", "objFX_RoseScreen", "玫瑰種子數量小於0"},
    {1648, 'B', 3, "countHalloweenSpiderTree", "objFX_HalloweenSpiderTreeScreen", "枯松種子數量小於0"},
    {1658, 'B', 4, "countXmasSnowMan", "objFX_XmasSnowManScreen", "豆寶種子數量小於0"},
    {1672, 'B', 5, "countNewYearFireCrackerTree", "objFX_NewYearFireCrackerTreeScreen",
     "時移豔爆種子數量小於0"},
}};

namespace {

int KindOf(int32_t itemID) {
    for (size_t i = 0; i < FarmContainer::kTreeKinds.size(); ++i)
        if (FarmContainer::kTreeKinds[i].itemId == itemID) return static_cast<int>(i);
    return -1;
}

void LogUnknownTree(int32_t itemID, const char* operation) {
    engine::Log::Info("找不到觀賞植物 ItemID : " + std::to_string(itemID) + "\nErroe\nFarmContainer\n" +
                      operation);
}

}  // namespace

void FarmContainer::OnCreate() {
    farmfields.clear();
    // A child without a Farmfield still takes a slot, as null, so a plot's index equals its child
    // position; this is why the loops test for null.
    for (engine::Object* child : object()->children()) farmfields.push_back(child->GetComponent<Farmfield>());
}

void FarmContainer::OnFirstFrame() {
    for (size_t i = 0; i < farmfields.size(); ++i) {
        Farmfield* plot = farmfields[i];
        if (plot == nullptr) continue;
        plot->SetUIHandler(UIHandler);
        plot->farmContainer = this;
        plot->index = static_cast<int>(i);
        // Comes last, so that the handler, back pointer and index are already set when the plot
        // initializes.
        plot->Initialize();
    }
    Active();
    // Stopping the earlier task first keeps a single polling loop running.
    StopTask(CheckCropCanHarvestIEnum);
    CheckCropCanHarvestIEnum = StartTask(CheckCropCanHarvest());
}

// Null means either an index out of range or a child that has no Farmfield.
Quorvale::IFarmfield* FarmContainer::GetFarmfield(int index) const {
    if (index < 0 || index >= FarmfieldCount()) return nullptr;
    return farmfields[static_cast<size_t>(index)];
}

void FarmContainer::Active() {
    if (auto* own = GetComponent<engine::Collider>(); own != nullptr && !own->enabled())
        engine::Log::Error("message");
    for (Farmfield* plot : farmfields) {
        if (plot == nullptr) continue;
        if (auto* collider = plot->GetComponent<engine::Collider>()) collider->SetEnabled(true);
    }
}

int64_t FarmContainer::GetTimeStp(const engine::DateTime& date) { return Farmfield::GetTimeStp(date); }

engine::Task FarmContainer::StartActive() {
    Active();
    co_return;
}

engine::Task FarmContainer::CheckCropCanHarvest() {
    for (;;) {
        for (Farmfield* plot : farmfields) {
            if (plot == nullptr) continue;
            // CanHarvest is overwritten for each plot, so after a pass it holds the result of the
            // last non-null plot.
            CanHarvest = plot->ActivitySec <= 0 && plot->farmfiedState == FarmFiedState::Satisfy;
            if (CanHarvest) plot->ChangeSeedToCrops();
        }
        // The wait gives control back between passes; without it the endless loop would never
        // yield.
        co_await engine::WaitSeconds(kRipenessPeriod);
    }
}

int FarmContainer::TreeCount(int32_t itemID) const {
    int kind = KindOf(itemID);
    return kind < 0 ? 0 : treeParticleCount[static_cast<size_t>(kind)];
}

bool FarmContainer::ScreenOn(const std::string& screen) const {
    auto it = screens.find(screen);
    return it != screens.end() && it->second != nullptr && it->second->activeSelf();
}

// Counts and screens are cleared together because later screen changes are decided from the
// counts.
void FarmContainer::ResetTreeParticleCount() {
    treeParticleCount.fill(0);
    for (auto& [name, screen] : screens)
        if (screen != nullptr) screen->SetActive(false);
}

void FarmContainer::SetTreeParticle(int32_t itemID, bool flag) {
    // The count has to change first, since the screen step reads the new value: the first tree
    // planted must already count as 1, the last one removed as 0.
    SetTreeParticleCount(itemID, flag ? 1 : -1);
    SetTreeParticleActive(itemID, flag);
}

void FarmContainer::SetTreeParticleCount(int32_t itemID, int v) {
    int kind = KindOf(itemID);
    if (kind < 0) {
        LogUnknownTree(itemID, "SetTreeParticleCount()");
        return;
    }
    int& count = treeParticleCount[static_cast<size_t>(kind)];
    count += v;
    // Clamping keeps later counts right: a removal at 0 gives -1, is set back to 0, and the next
    // planting gives 1.
    if (count < 0) {
        count = 0;
        engine::Log::Error(kTreeKinds[static_cast<size_t>(kind)].belowZero);
    }
}

void FarmContainer::SetScreen(const TreeKind& kind, bool on) {
    auto it = screens.find(kind.screen);
    if (it != screens.end() && it->second != nullptr) it->second->SetActive(on);
}

// Example in layer A: with one 1049 standing, planting a 1056 turns the heart screen on and the
// fantasy tree screen off. Removing that 1056 brings its rank to zero, so the heart screen goes
// off and the fantasy tree screen comes back.
void FarmContainer::SetTreeParticleActive(int32_t itemID, bool flag) {
    int k = KindOf(itemID);
    if (k < 0) {
        LogUnknownTree(itemID, "SetTreeParticleActive()");
        return;
    }
    const TreeKind& kind = kTreeKinds[static_cast<size_t>(k)];
    // The counts of this kind's rank (two kinds share the top rank of a layer), and of the ranks above.
    int sameRankOne = 0, sameRankTotal = 0;
    for (size_t i = 0; i < kTreeKinds.size(); ++i) {
        const TreeKind& other = kTreeKinds[i];
        if (other.layer != kind.layer) continue;
        if (other.rank > kind.rank && treeParticleCount[i] > 0) return;  // a higher screen stays
        if (other.rank == kind.rank) {
            sameRankTotal += treeParticleCount[i];
            if (treeParticleCount[i] == 1) ++sameRankOne;
        }
    }
    const int own = treeParticleCount[static_cast<size_t>(k)];
    bool changed = false;
    if (flag) {
        // Above rank 1, a screen is switched on only while some kind of that rank stands at
        // exactly 1, so a second tree of a lone kind changes nothing. Rank 1 switches on at any
        // count above zero.
        changed = kind.rank == 1 ? own != 0 : sameRankOne > 0;
        if (changed) SetScreen(kind, true);
    } else {
        // The sum covers both kinds of a shared rank: with one 1671 left, removing the last 1676
        // keeps their common screen on.
        changed = sameRankTotal == 0;
        if (changed) SetScreen(kind, false);
    }
    if (!changed) return;
    // The next lower kind that stands: off under a new screen, on again when this one went.
    for (int rank = kind.rank - 1; rank >= 1; --rank) {
        for (size_t i = 0; i < kTreeKinds.size(); ++i) {
            const TreeKind& lower = kTreeKinds[i];
            if (lower.layer == kind.layer && lower.rank == rank && treeParticleCount[i] > 0) {
                SetScreen(lower, !flag);
                return;
            }
        }
    }
}

bool FarmContainer::CheckSeedIsEmpty() {
    if (mainLobbyManager == nullptr) return true;
    bool empty = true;
    // The two lists are matched by position, up to the shorter one. Entries with no seeds are
    // hidden, but entries with seeds are not shown again here.
    for (size_t i = 0; i < mainLobbyManager->m_list.size() && i < mainLobbyManager->seedList.size(); ++i) {
        if (mainLobbyManager->m_list[i]->count == 0) {
            mainLobbyManager->seedList[i]->SetActive(false);
        } else {
            empty = false;
        }
    }
    if (mainLobbyManager->NoSeedMsgText_CG != nullptr)
        mainLobbyManager->NoSeedMsgText_CG->setAlpha(empty ? 1.f : 0.f);
    return empty;
}

void FarmContainer::UpdateSeedBagByItemID(int itemId) {
    if (mainLobbyManager != nullptr) mainLobbyManager->UpdateSeedBagByItemID(itemId);
}

void FarmContainer::OnFocus(bool focused) {
    // Only gaining focus refreshes the farm and player data; losing it does nothing.
    if (!focused || mainLobbyManager == nullptr) return;
    mainLobbyManager->_isConnectFail = false;
    mainLobbyManager->SetFarmInfo();
    mainLobbyManager->GetPlayer_Info();
}
