// Feeds arbitrary bytes to the combat pages' replies: the chapter list, a chapter's level list and
// a start's skill list. Nothing a server sends may crash the pages, and a start's list never holds
// more than twice the kept ids.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/DataBaseBundle.h"
#include "engine/platform/Log.h"
#include "story/CombatManager.h"

namespace {

int g_sink = engine::Log::AddSink([](engine::LogLevel, std::string_view) {});

CombatChapterData Chapter(const std::string& index, const std::string& api) {
    CombatChapterData c;
    c.indexChapter = index;
    c.api = api;
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)g_sink;
    const std::string body(reinterpret_cast<const char*>(data), size);
    CombatManager pages;
    pages.combatChapter = std::make_shared<DataBaseCombatChapter>();
    pages.combatChapter->combatChapterDatas = {Chapter("0", "100"), Chapter("1", "1"), Chapter("2", "")};
    std::vector<std::shared_ptr<DataBaseCombatLevel>> levels;
    for (const char* id : {"0", "1"}) {
        auto table = std::make_shared<DataBaseCombatLevel>();
        table->ID = id;
        for (int l = 1; l <= 2; ++l) {
            CombatLevelData row;
            row.api = l;
            row.datasAchievement.resize(static_cast<size_t>(l + 1));
            table->combatLevelDatas.push_back(row);
        }
        levels.push_back(table);
    }
    pages.listDataBaseCombatLevel = &levels;

    (void)pages.OnChapterReply(body);
    (void)pages.OnLevelReply(1, body);
    (void)pages.OnLevelReply(100, body);
    auto skills = CombatManager::SkillsOfStartReply(body);
    if (skills) {
        if (skills->size() > 2 * CombatManager::kMaxBattleSkills) std::abort();
        Quorvale::DataBaseBundle category;
        Quorvale::BundleData entry;
        entry.BundleName = "effect/e0032a";
        category._bundleData = {entry};
        auto picked = CombatManager::BundlesFor(*skills, {category});
        if (picked.size() != 1 || picked[0]._bundleData.size() > skills->size()) std::abort();
    }
    return 0;
}
