/*
 * Fills one carousel cell from its chapter row and ties its button to a request for that chapter's
 * levels. A click sends a GET whose reply goes to CombatManager, which updates the level rows and
 * opens the level page; an error reply becomes a popup. The pose is set apart from the content,
 * from the last known position.
 */
#include "story/CellCombatChapter.h"

#include "data/lang/LanguageManager.h"
#include "data/lang/UserLangTexts.h"
#include "data/tables/DataBaseCombatChapter.h"
#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/standins/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/http/HttpConnection.h"
#include "net/http/Message_JsonBundle.h"
#include "net/tcp/TCPconnection.h"
#include "shell/loop/GameLoop.h"
#include "shell/popups/PopupContentDataSystem.h"
#include "shell/ui/UIEventManager.h"
#include "story/CombatManager.h"

using Quorvale::HttpConnection::APICode;
using Quorvale::HttpConnection::HttpMethod;

void CellCombatChapter::UpdateContent(const ItemDataCombatChapter& item) {
    if (!UserLangTexts::Localize({_qzvjsUserLang, _userLangData, user_lang}, folderName,
                                 {{strbtnConfirm, "Confirm"}, {strbtnCacnel, "Cacnel"}}))
        engine::Log::Warning("CellCombatChapter: the language choice cannot be read; English texts");
    CombatChapterData* row = item.combatChapterData;
    if (row == nullptr) return;
    if (btnChapter) btnChapter->interactable = row->isInteractable;
    if (imageBG) imageBG->sprite = row->spriteBtnCombatChapter;
    if (!user_lang.empty() && !row->statusBtn_0.empty()) {
        if (LanguageManager* lang = LanguageManager::Instance()) {
            std::string text = lang->GetText(row->statusBtn_0);
            // The translation is written into the chapter row itself, not into the cell, so later
            // readers of the row see it too. An empty translation keeps the former text.
            if (!text.empty()) row->statusBtn = text;
        }
    }
    if (textStatus) textStatus->text = row->isInteractable ? std::string() : row->statusBtn;
    CombatManager* pages = item.combatManager;
    // The listener holds its own copy of item, but the row and manager pointers in it still refer
    // to the originals.
    if (pages != nullptr && pages->uIEventManager != nullptr && btnChapter)
        pages->uIEventManager->BtnEventAddListener(btnChapter.get(), [this, item] { FetchLevels(item); });
}

void CellCombatChapter::UpdatePosition(float position) {
    // Stored before the early return, because OnEnable replays it: a cell moved while inactive
    // takes its pose once it is enabled.
    currentPosition = position;
    engine::Animator* a = animator.get();
    if (a == nullptr || !a->enabled() || !a->object()->activeInTree()) return;
    a->Play(kScrollState, 0, position);
    // Speed 0 holds the state at the point just set, so the animation serves as a pose for a
    // position and does not run on.
    a->speed = 0.f;
}

void CellCombatChapter::FetchLevels(const ItemDataCombatChapter& item) {
    CombatManager* pages = item.combatManager;
    CombatChapterData* row = item.combatChapterData;
    if (pages == nullptr || row == nullptr || pages->_httpConnection == nullptr) return;
    auto* http = pages->_httpConnection;
    // The reply comes later, when the cell may be gone; both handlers test this Ref before they
    // use anything.
    engine::Ref<CellCombatChapter> self(this);
    http->SendData(
        http->Url_Server, http->GetAPI(APICode::CombatChapter) + "/" + row->api, HttpMethod::GET,
        [self, pages, row](const std::string& body) {
            // The cell and the pages live and go with the lobby scene.
            if (!self) return;
            engine::Log::Info("取得" + row->indexChapter + "的節之頁API");
            // The false leaves isOpenToLevelDone alone, since that flag is awaited only by the
            // reopening task in CombatManager.
            pages->ApplyLevelReply(*row, body, false);
        },
        [self](const Message_JsonBundle& error) {
            if (!self) return;
            PopupContentDataSystem* popups = GameLoop::PopupContentDataSystem();
            if (popups == nullptr) {
                engine::Log::Error("CellCombatChapter: no popup builder; the error is not shown");
                return;
            }
            GameLoop::ShowPopupMessage(PopupContentDataSystem::PopupNameFor(error.Level),
                                       popups->GetError(error, self->strbtnConfirm, self->strbtnCacnel));
        },
        {{"Authorization", TCPconnection::Token}});
}
