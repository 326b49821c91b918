// The pet bag's level-up page: before and after columns, the confirm, and the chain of requests
// after it (PUT level, GET pets, GET player), redrawn at its end.
#include <string>

#include "data/records/PetBag_JsonBundle.h"
#include "data/records/Player_JsonBundle.h"
#include "data/store/Infoinspector.h"
#include "data/tables/DataBaseNewPets.h"
#include "engine/json/JsonReader.h"
#include "engine/platform/Log.h"
#include "engine/standins/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "inventory/IPetBagHub.h"
#include "inventory/PetBackageManager.h"
#include "inventory/PetFigures.h"
#include "net/http/HttpConnection.h"
#include "net/http/Message_JsonBundle.h"
#include "net/tcp/TCPconnection.h"
#include "shell/ui/UIEventManager.h"

using Quorvale::Infoinspector;
using Quorvale::HttpConnection::APICode;
using Quorvale::HttpConnection::HttpMethod;

namespace {
// A missing label makes this a no-op, so a scene without one of the texts still gets the rest of
// the page drawn.
void Put(engine::Label* label, const std::string& text) {
    if (label != nullptr) label->text = text;
}

// A 200 reply that does not parse fails the chain as a refusal would.
Message_JsonBundle Unreadable(const std::string& what) {
    Message_JsonBundle error;
    error.Title = "Tip";
    error.Memo = what + " could not be read";
    error.Level = "0";
    return error;
}
}  // namespace

// A null from PetOf is fine here: the overload returns before it opens the page.
void PetBackageManager::UpgrateEvent(int index, CbFrom from) { UpgrateEvent(PetOf(index, from)); }

void PetBackageManager::UpgrateEvent(const PetPtr& dbnp) {
    if (dbnp == nullptr) return;
    auto player = Infoinspector::GetCurrentPlayer();
    // Without a current player the balance counts as 0, so a pet that costs coins leaves the
    // button disabled.
    const int32_t coin = player ? player->Coin : 0;
    // Level 19 gives 20 <= 20, so one more step is allowed; level 20 gives 21 and is refused.
    const bool below = dbnp->Level + 1 <= PetFigures::kMaxLevel;
    if (_uIEventManager != nullptr)
        _uIEventManager->FadeInOut_Scale(_LevelUpFrame_CG, true, 0.3f, engine::Ease::OutSine);
    if (_UpgrateBtn != nullptr) {
        // Fragments, coins and level must all allow the step. The differences are taken in 64 bits
        // so that they cannot overflow: 30 fragments against 25 leave 5 and pass, while 100 coins
        // against 150 leave -50 and disable the button.
        _UpgrateBtn->interactable = static_cast<int64_t>(dbnp->Now_Fragment) - dbnp->Require_Fragment >= 0 &&
                                    static_cast<int64_t>(coin) - dbnp->Require_SilverCoin >= 0 && below;
    }
    if (_PetLevelImage != nullptr) _PetLevelImage->sprite = dbnp->icon;
    if (_RareLevelImage != nullptr) _RareLevelImage->sprite = Sprite(_rareTypeSprite, dbnp);
    Put(_LevelPetNameText, LangText(dbnp->Name_0, dbnp->Name));

    const bool top = dbnp->Level >= PetFigures::kMaxLevel;
    // Blanks the right-hand column at the top level, where there is no next step. At level 19 it
    // shows "20"; at level 20 the text "21" is built but replaced by an empty one.
    auto after = [top](const std::string& text) { return top ? std::string() : text; };
    Put(_LVBeforeText, std::to_string(dbnp->Level));
    Put(_LVAfterText, after(std::to_string(dbnp->Level + 1)));
    Put(_HPBeforeText, PetFigures::Number(dbnp->Max_HP));
    Put(_HPAfterText, after(PetFigures::Number(dbnp->NextHP)));
    Put(_ATKBeforeText, PetFigures::Number(dbnp->ATK));
    Put(_ATKAfterText, after(PetFigures::Number(dbnp->NextAtk)));
    Put(_SPDBeforeText, PetFigures::Number(dbnp->SPD));
    Put(_SPDAfterText, after(PetFigures::Number(dbnp->NextSpeed)));
    Put(_CountBeforeText, std::to_string(dbnp->Now_Fragment));
    // This column shows the cost as a negative number, not the balance left: a requirement of 30
    // reads "-30". The cast comes before the minus sign, so the negation is done in 64 bits.
    Put(_CountAfterText, after(std::to_string(-static_cast<int64_t>(dbnp->Require_Fragment))));
    Put(_SCoinBeforeText, std::to_string(coin));
    Put(_SCoinAfterText, after(std::to_string(-static_cast<int64_t>(dbnp->Require_SilverCoin))));

    for (size_t i = 0; i < _LevelPointerAnim.size(); ++i) {
        engine::Animator* arrow = _LevelPointerAnim[i];
        // Triggered only from the idle state, so a redraw while the arrow is still moving does not
        // ask for a second run.
        if (arrow != nullptr && arrow->IsInState("PointRightAnimIdle")) arrow->SetTrigger("Play");
        if (i < _LevelPointer_CG.size() && _LevelPointer_CG[i] != nullptr)
            _LevelPointer_CG[i]->setAlpha(below ? 1.f : 0.f);
    }
    if (_uIEventManager != nullptr && _UpgrateBtn != nullptr) {
        // The listener keeps its own shared pointer, because dbnp is only a reference to the
        // caller's and the press comes later.
        PetPtr pet = dbnp;
        _uIEventManager->BtnEventAddListener(_UpgrateBtn, [this, pet] { Confirm(pet); });
    }
}

// Sends the PUT with the pet's UUID as the last part of the path, so UUID 57 ends in "/57". The
// reply body is ignored: success only starts the reloads, which bring the new figures.
void PetBackageManager::Confirm(const PetPtr& dbnp) {
    // The first press disables the button, so a second one sends nothing.
    if (_UpgrateBtn != nullptr) _UpgrateBtn->interactable = false;
    if (_httpConnection == nullptr || dbnp == nullptr) {
        engine::Log::Error("PetBackageManager: no HTTP client; the level-up is not sent");
        return;
    }
    // Copied to a local because naming alive_ inside the handler would read it through this, the
    // very pointer that the check has to vouch for.
    std::weak_ptr<bool> alive = alive_;
    _httpConnection->SendData(
        URL, _httpConnection->GetAPI(APICode::Level) + "/" + std::to_string(dbnp->UUID), HttpMethod::PUT,
        [this, alive, dbnp](const std::string&) {
            if (auto a = alive.lock(); a && *a) RefreshBackage(dbnp);
        },
        [this, alive](const Message_JsonBundle& error) {
            if (auto a = alive.lock(); a && *a) ShowError(error);
        },
        {{"Authorization", TCPconnection::Token}});
}

// dbnp is not read here, only carried on. Holding it keeps the old record alive through both
// requests, so its UUID is still there for the lookup at the end.
void PetBackageManager::RefreshBackage(const PetPtr& dbnp) {
    if (_httpConnection == nullptr) return;
    std::weak_ptr<bool> alive = alive_;
    _httpConnection->SendData(
        URL, _httpConnection->GetAPI(APICode::Pet), HttpMethod::GET,
        [this, alive, dbnp](const std::string& body) {
            if (auto a = alive.lock(); a && *a) OnPetsReply(dbnp, body);
        },
        [this, alive](const Message_JsonBundle& error) {
            if (auto a = alive.lock(); a && *a) ShowError(error);
        },
        {{"Authorization", TCPconnection::Token}});
}

void PetBackageManager::OnPetsReply(const PetPtr& dbnp, const std::string& body) {
    PetBag_JsonBundle reply;
    // The size is tested first, so an oversized body never reaches the parser; one of exactly
    // 4194304 bytes still does. Parsing fills a local bundle, which leaves the store as it was
    // when the read fails.
    if (body.size() > kMaxReplyBytes || !engine::JsonReader::Read(body, reply)) {
        engine::Log::Error("PetBackageManager.RefreshBackage: the pet reply cannot be read");
        ShowError(Unreadable("The pets"));
        return;
    }
    // The store must take the new pets before the list and the team are set again below, and
    // before OnPlayerReply looks the pet up by its UUID.
    Infoinspector::UpdateCurrentPlayerPets(reply);
    Category(_SelectCategory, false);
    SetMember(Infoinspector::_SelectTeam, false);
    UpdatePlayerInfo(dbnp);
}

// Needed besides the pet reload because the coin balance belongs to the player record; without it
// the redrawn page would show the coins from before the level-up.
void PetBackageManager::UpdatePlayerInfo(const PetPtr& dbnp) {
    if (_httpConnection == nullptr) return;
    std::weak_ptr<bool> alive = alive_;
    _httpConnection->SendData(
        URL, _httpConnection->GetAPI(APICode::Player), HttpMethod::GET,
        [this, alive, dbnp](const std::string& body) {
            if (auto a = alive.lock(); a && *a) OnPlayerReply(dbnp, body);
        },
        [this, alive](const Message_JsonBundle& error) {
            if (auto a = alive.lock(); a && *a) ShowError(error);
        },
        {{"Authorization", TCPconnection::Token}});
}

void PetBackageManager::OnPlayerReply(const PetPtr& dbnp, const std::string& body) {
    Player_JsonBundle reply;
    if (body.size() > kMaxReplyBytes || !engine::JsonReader::Read(body, reply)) {
        engine::Log::Error("PetBackageManager.UpdatePlayerInfo: the player reply cannot be read");
        ShowError(Unreadable("The player"));
        return;
    }
    // Comes before UpgrateEvent, which reads the coin balance from the store to fill the page and
    // decide on the button.
    Infoinspector::UpdateCurrentPlayerInfo(reply);
    if (_watchUIManager != nullptr) _watchUIManager->PlayerInfoUpdate();
    // dbnp is the record from before the reload, so only its UUID is used; drawing from it could
    // show the old level.
    PetPtr pet = dbnp != nullptr ? Infoinspector::GetPetsbyUUID(dbnp->UUID) : nullptr;
    if (pet == nullptr) {
        // The new list no longer holds the pet: nothing to draw the page for.
        engine::Log::Warning("PetBackageManager.UpdatePlayerInfo: pet " +
                             std::to_string(dbnp != nullptr ? dbnp->UUID : -1) +
                             " is no longer owned; the level-up page closes");
        if (_uIEventManager != nullptr)
            _uIEventManager->FadeInOut_Scale(_LevelUpFrame_CG, false, 0.2f, engine::Ease::Linear);
        return;
    }
    // Draws the step after the one just bought: a pet that rose from 4 to 5 now shows 5 and 6, and
    // the button is judged against the new fragments and coins.
    UpgrateEvent(pet);
    // blocksRaycasts stands for "the info page is open". Without the test, a level-up started
    // elsewhere would also run the info page's drawing.
    if (_petInfoFrame != nullptr && _petInfoFrame->blocksRaycasts) {
        infoData = pet;
        PetInfoEvent(pet);
    }
}
