/*
 * Runs a role's battle from the fetch of the enemies to the payment of the rewards, with one
 * battle_runs row per role carrying the state between requests. Register resets that row, the GET
 * builds the battle and stores it there, the POST compares the client's end state with the stored
 * battle and keeps the outcome, and the PUT settles it, adding experience, items, pets, stars and
 * the next level. The stage in the row keeps these steps in order. Levels come from the server
 * state when it has episodes and otherwise from a file read once by Install.
 */
#include "gameserver/EpisodeHandlers.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "gameserver/ContentFile.h"
#include "gameserver/HandlerBasics.h"
#include "gameserver/LobbyHandlers.h"
#include "gameserver/LocalGameServer.h"
#include "gameserver/WorldAccounts.h"
#include "gameserver/WorldDatabase.h"

namespace qvtools {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;
using Step = WorldDatabase::Statement::Step;
using HandlerBasics::Failed;
using HandlerBasics::Integer;
using HandlerBasics::Misconfigured;
using HandlerBasics::Refused;
using E = EpisodeHandlers;

constexpr size_t kMaxTableBytes = 1u << 20;
constexpr int64_t kBagKindItems = 1;  // ItemType Items, for IDs the item table lacks

int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A number (whole or not) of the object in [low, high].
std::optional<double> Number(const Json& obj, const char* key, double low, double high) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_number()) return std::nullopt;
    double v = it->get<double>();
    if (!std::isfinite(v) || v < low || v > high) return std::nullopt;
    return v;
}

bool ShortText(const Json& obj, const char* key) {
    auto it = obj.find(key);
    return it != obj.end() && it->is_string() && it->get_ref<const std::string&>().size() <= E::kMaxTextBytes;
}

// A missing list is valid and GrantAll reads it as empty. IDs and quantities start at 1, and since
// they are checked here GrantAll can read both without a test of its own.
bool ValidRewards(const Json& level, const char* key) {
    auto it = level.find(key);
    if (it == level.end()) return true;
    if (!it->is_array() || it->size() > E::kMaxRewards) return false;
    for (const auto& r : *it)
        if (!r.is_object() || !Integer(r, "ID", 1, INT32_MAX) ||
            !Integer(r, "Quantity", 1, E::kMaxRewardCount))
            return false;
    return true;
}

// Requires the fields PawnOut copies, so an enemy doesn't fall back to PawnOut's defaults. HP
// starts at 1, which means no enemy is issued already down.
bool ValidPawn(const Json& p) {
    return p.is_object() && Integer(p, "ID", 0, INT32_MAX) && Integer(p, "HP", 1, E::kMaxStat) &&
           Integer(p, "Attack", 0, E::kMaxStat) && Integer(p, "Speed", 0, E::kMaxStat) &&
           Integer(p, "AttackCD", 0, 600) && Integer(p, "AtkType", 0, 3) && ShortText(p, "Floor") &&
           ShortText(p, "IDSkill") && Integer(p, "SkillTargetType", 0, 5) && Integer(p, "SkillCost", 0, 10) &&
           p.contains("Boss") && p["Boss"].is_boolean();
}

// A level needs at least one wave and each wave at least one enemy, so a battle can't be won by
// having nobody to defeat. StoryOnly and the reward lists may be left out; the other fields are
// required because later code reads them without looking.
bool ValidLevel(const Json& l) {
    if (!l.is_object() || !Integer(l, "Chapter", 0, INT32_MAX) || !Integer(l, "Level", 1, INT32_MAX) ||
        !Integer(l, "Exp", 0, E::kMaxStat) || !Number(l, "PlayerPower", 0, 10) ||
        !Number(l, "EnemyPower", 0, 10) || !Integer(l, "FastSeconds", 0, 86'400))
        return false;
    if (l.contains("StoryOnly") && !l["StoryOnly"].is_boolean()) return false;
    auto waves = l.find("Monster");
    if (waves == l.end() || !waves->is_array() || waves->empty() || waves->size() > E::kMaxWaves)
        return false;
    for (const auto& w : *waves) {
        if (!w.is_array() || w.empty() || w.size() > E::kMaxEnemiesPerWave) return false;
        for (const auto& p : w)
            if (!ValidPawn(p)) return false;
    }
    auto bbg = l.find("BBG");
    if (bbg == l.end() || !bbg->is_array() || bbg->size() != waves->size()) return false;
    for (const auto& b : *bbg)
        if (!b.is_string() || b.get_ref<const std::string&>().size() > E::kMaxTextBytes) return false;
    return ValidRewards(l, "Items") && ValidRewards(l, "Pets");
}

// Needs content that passed ValidContent, since it reads the fields unchecked. The pointer leads
// into content itself, so it holds only while that document is neither changed nor destroyed.
const Json* Find(const Json& content, int64_t chapter, int64_t level) {
    for (const auto& l : content["Levels"])
        if (l["Chapter"].get<int64_t>() == chapter && l["Level"].get<int64_t>() == level) return &l;
    return nullptr;
}

// The level after this one in the content's order; none for the last.
const Json* Next(const Json& content, int64_t chapter, int64_t level) {
    const Json& levels = content["Levels"];
    // The order is that of the list, not of the numbers: with (1,1), (1,2), (5,1) the level after
    // (1,2) is (5,1). Writing the bound as i + 1 < size also keeps an empty list from wrapping
    // below zero, as size - 1 would.
    for (size_t i = 0; i + 1 < levels.size(); ++i)
        if (levels[i]["Chapter"].get<int64_t>() == chapter && levels[i]["Level"].get<int64_t>() == level)
            return &levels[i + 1];
    return nullptr;
}

// Starting values of a reward pet. The defaults serve a pet the table lacks, and also singly: a
// row with a valid ATK but no SPD keeps its ATK and gets speed 10.
struct PetTemplate {
    int64_t level = 1;
    int64_t maxHp = 100;
    int64_t atk = 10;
    int64_t speed = 10;
};

struct Content {
    std::optional<Json> episodes;
    std::map<int64_t, int64_t> itemKinds;  // the bag kind of an item ID
    std::map<int64_t, PetTemplate> pets;
};

void LoadTables(Content& content) {
    std::string error;
    static const std::pair<const char*, int64_t> kKinds[] = {
        {"Items", 1},        {"Currencies", 4}, {"EnergyTanks", 27}, {"Packages", 30},
        {"DailyRewards", 1}, {"Crops", 16},     {"Seeds", 15}};
    auto dir = std::filesystem::path(QV_CONTENT_DIR) / "tables";
    if (auto items = ContentFile::Read(dir / "items.json", kMaxTableBytes, &error);
        items && items->is_object()) {
        for (const auto& [list, kind] : kKinds) {
            auto entries = items->find(list);
            if (entries == items->end() || !entries->is_array()) continue;
            // emplace keeps the first kind stored for an ID, so the order of kKinds decides: an ID
            // in both Items and Seeds stays 1 and doesn't become 15. Entries without a valid ID
            // are passed over.
            for (const auto& e : *entries)
                if (auto id = e.is_object() ? Integer(e, "ID", 0, INT32_MAX) : std::nullopt)
                    content.itemKinds.emplace(*id, kind);
        }
    } else {
        engine::Log::Warning("local game server: battle rewards go to the bag as plain items: " + error);
    }
    if (auto pets = ContentFile::Read(dir / "pets.json", kMaxTableBytes, &error); pets && pets->is_array()) {
        for (const auto& p : *pets) {
            auto id = p.is_object() ? Integer(p, "ID", 0, INT32_MAX) : std::nullopt;
            if (!id) continue;
            PetTemplate t;
            t.level = Integer(p, "Level", 1, 1000).value_or(t.level);
            t.maxHp = Integer(p, "Max_HP", 1, INT32_MAX).value_or(t.maxHp);
            t.atk = Integer(p, "ATK", 0, INT32_MAX).value_or(t.atk);
            t.speed = Integer(p, "SPD", 0, INT32_MAX).value_or(t.speed);
            content.pets.emplace(*id, t);
        }
    } else {
        engine::Log::Warning("local game server: battle reward pets get default stats: " + error);
    }
}

// The state's "episodes" when it holds valid ones, else the file's; null when neither.
const Json* Episodes(const Json& state, const Content& content, ScriptedReply& refusal) {
    auto entry = state.find("episodes");
    if (entry != state.end()) {
        // The state's episodes are validated on each request, not just at installation, which is
        // what allows the unchecked reads in Find, Next and PutChapter. A malformed entry is
        // refused and doesn't fall back to the file.
        if (E::ValidContent(*entry)) return &*entry;
        refusal = Misconfigured("episodes malformed");
        return nullptr;
    }
    if (content.episodes) return &*content.episodes;
    refusal = Misconfigured("no episodes");
    return nullptr;
}

// One role's row in battle_runs. episode is the battle as sent to the client and holds nothing
// until the first fetch; won, noFall and fast mean something only once an end state was accepted.
struct Run {
    int64_t chapter = 0;
    int64_t level = 0;
    int64_t team = 0;
    E::Stage stage = E::Stage::Registered;
    Json episode;
    int64_t fetchedAt = 0;
    bool won = false;
    bool noFall = false;
    bool fast = false;
};

// The role's registered level; none with the refusal when there is none or the look-up failed.
std::optional<Run> RunOf(WorldDatabase& world, int64_t role, ScriptedReply& refusal) {
    auto q = world.prepare(
        "SELECT chapter, level, team, stage, episode, fetched_at, won, no_fall, fast FROM battle_runs"
        " WHERE role_id = ?");
    q.bind(1, role);
    Step s = q.step();
    if (s != Step::Row) {
        refusal = s == Step::Error ? Failed("run not read")
                                   : Refused(409, "E-005-01", "No level was registered for battle");
        return std::nullopt;
    }
    Run r;
    r.chapter = q.integer(0);
    r.level = q.integer(1);
    r.team = q.integer(2);
    r.stage = static_cast<E::Stage>(q.integer(3));
    r.episode = Json::parse(q.text(4), nullptr, false);
    r.fetchedAt = q.integer(5);
    r.won = q.integer(6) != 0;
    r.noFall = q.integer(7) != 0;
    r.fast = q.integer(8) != 0;
    return r;
}

bool SetStage(WorldDatabase& world, int64_t role, E::Stage stage) {
    auto u = world.prepare("UPDATE battle_runs SET stage = ? WHERE role_id = ?");
    u.bind(1, static_cast<int64_t>(stage)).bind(2, role);
    return u.run();
}

// Builds the same shape for enemies and pets. ID, Attack and Speed must be present in p; the other
// fields have defaults because TeamPets passes pets without AtkType, Floor or Boss, and without
// skill fields when PetSkills has no entry for them.
OrderedJson PawnOut(const Json& p, double hp, double maxHp) {
    OrderedJson o;
    o["ID"] = p["ID"];
    o["HPMax"] = maxHp;
    o["HP"] = hp;
    o["AttackCD"] = p.value("AttackCD", 0);
    o["Status"] = OrderedJson::array();
    o["Attack"] = p["Attack"];
    o["Speed"] = p["Speed"];
    o["AtkType"] = p.value("AtkType", 0);
    o["Floor"] = p.value("Floor", "");
    o["IDSkill"] = p.value("IDSkill", "");
    o["SkillTargetType"] = p.value("SkillTargetType", 0);
    o["SkillCost"] = p.value("SkillCost", 0);
    o["Boss"] = p.value("Boss", false);
    o["IDNormal"] = "";
    return o;
}

// The team's pets in place order, empty places left out; none when a statement failed.
std::optional<OrderedJson> TeamPets(WorldDatabase& world, int64_t role, int64_t team, const Json& episodes) {
    auto q = world.prepare(
        "SELECT p.pet_id, p.max_hp, p.atk, p.speed FROM lobby_teams t JOIN lobby_pets p"
        " ON p.role_id = t.role_id AND p.uuid = t.pet_uuid WHERE t.role_id = ? AND t.team = ? ORDER BY "
        "t.place");
    q.bind(1, role).bind(2, team);
    OrderedJson pets = OrderedJson::array();
    Step s;
    // The row is fetched before the size test, so a team longer than kMaxPets is cut with s still
    // at Row, and only a failed step gives no result. A team without pets gives an empty array.
    while ((s = q.step()) == Step::Row && pets.size() < E::kMaxPets) {
        Json p{{"ID", q.integer(0)}, {"Attack", q.integer(2)}, {"Speed", q.integer(3)}, {"AttackCD", 0}};
        auto skills = episodes.find("PetSkills");
        if (skills != episodes.end() && skills->is_array()) {
            for (const auto& k : *skills) {
                // There is no break, so of several entries for one pet the last decides the target
                // type and cost. ValidContent doesn't look into these entries, hence the tests
                // here; an out-of-range cost such as 11 becomes 0.
                if (!k.is_object() || k.value("PetID", int64_t{-1}) != q.integer(0)) continue;
                if (ShortText(k, "IDSkill")) p["IDSkill"] = k["IDSkill"];
                p["SkillTargetType"] = Integer(k, "SkillTargetType", 0, 5).value_or(0);
                p["SkillCost"] = Integer(k, "SkillCost", 0, 10).value_or(0);
            }
        }
        double hp = static_cast<double>(q.integer(1));
        pets.push_back(PawnOut(p, hp, hp));
    }
    if (s == Step::Error) return std::nullopt;
    return pets;
}

ScriptedReply GetEpisode(const Json& state, WorldDatabase& world, int64_t role, const Content& content) {
    ScriptedReply refusal;
    auto run = RunOf(world, role, refusal);
    if (!run) return refusal;
    // A fetch is allowed again until an end state is accepted. Later it would put the stage back
    // to Fetched, and the same level could then be ended and paid for once more.
    if (run->stage != E::Stage::Registered && run->stage != E::Stage::Fetched)
        return Refused(409, "E-005-02", "The battle of this level is over");
    const Json* episodes = Episodes(state, content, refusal);
    if (!episodes) return refusal;
    const Json* level = Find(*episodes, run->chapter, run->level);
    if (!level) return Refused(404, "E-005-03", "No such level");
    auto pets = TeamPets(world, role, run->team, *episodes);
    if (!pets) return Failed("team not read");
    OrderedJson e;
    e["Chapter"] = run->chapter;
    e["Level"] = run->level;
    e["Team"] = run->team;
    e["PlayerPower"] = (*level)["PlayerPower"];
    e["EnemyPower"] = (*level)["EnemyPower"];
    e["Resurrection"] = 0;
    OrderedJson waves = OrderedJson::array();
    for (const auto& w : (*level)["Monster"]) {
        OrderedJson wave = OrderedJson::array();
        for (const auto& p : w) {
            double hp = p["HP"].get<double>();
            wave.push_back(PawnOut(p, hp, hp));
        }
        waves.push_back(std::move(wave));
    }
    e["Monster"] = std::move(waves);
    e["Pet"] = std::move(*pets);
    e["SkillCount"] = 0;
    e["BBG"] = (*level)["BBG"];
    // A second fetch of the same run (the scene started again) gets the same battle anew.
    auto u = world.prepare("UPDATE battle_runs SET stage = ?, episode = ?, fetched_at = ? WHERE role_id = ?");
    // The stored text is what the client receives, and PostEndState checks the end state against
    // it, so it must be saved before the answer goes out. Saving also restarts fetched_at, from
    // which the fast star is measured.
    u.bind(1, static_cast<int64_t>(E::Stage::Fetched)).bind(2, e.dump()).bind(3, Now()).bind(4, role);
    if (!u.run()) return Failed("run not kept");
    return ScriptedReply::Json(200, e);
}

// Every combatant of `sent` is one the episode issued, in the same places, with HP from 0 to its
// maximum; `down` counts those at 0 HP. False when the shapes differ.
bool SameSide(const Json& issued, const Json& sent, size_t& down) {
    if (!sent.is_array() || sent.size() != issued.size()) return false;
    for (size_t i = 0; i < issued.size(); ++i) {
        const Json& s = sent[i];
        // A missing ID reads as -2, which matches neither an enemy, whose IDs start at 0, nor the
        // -1 of an empty place.
        if (!s.is_object() || s.value("ID", int64_t{-2}) != issued[i]["ID"].get<int64_t>()) return false;
        double max = issued[i]["HPMax"].get<double>();
        auto hp = Number(s, "HP", 0, max);
        if (!hp) return false;
        // Fractions below 1 count as down, so 0.7 HP is a fallen fighter and 1.2 is not.
        if (std::floor(*hp) <= 0) ++down;
    }
    return true;
}

// Derives the outcome from the reported HP and stores it for PutChapter, which pays the rewards. A
// refusal leaves the run at Fetched, so another end state can still be sent.
ScriptedReply PostEndState(const RecordedRequest& req, const Json& state, WorldDatabase& world, int64_t role,
                           const Content& content) {
    ScriptedReply refusal;
    auto run = RunOf(world, role, refusal);
    if (!run) return refusal;
    if (run->stage != E::Stage::Fetched)
        return Refused(409, "E-005-02",
                       run->stage == E::Stage::Registered ? "The battle has not begun"
                                                          : "The end of this battle is known");
    Json body = Json::parse(req.body, nullptr, false);
    if (!body.is_object() || !run->episode.is_object()) return Refused(400, "E-000-04", "No end state");
    const Json& waves = run->episode["Monster"];
    auto sentWaves = body.find("Monster");
    if (sentWaves == body.end() || !sentWaves->is_array() || sentWaves->size() != waves.size())
        return Refused(400, "E-005-04", "The end state is not this battle's");
    size_t enemies = 0, enemiesDown = 0;
    for (size_t w = 0; w < waves.size(); ++w) {
        if (!SameSide(waves[w], (*sentWaves)[w], enemiesDown))
            return Refused(400, "E-005-04", "The end state is not this battle's");
        enemies += waves[w].size();
    }
    size_t petsDown = 0;
    const Json& pets = run->episode["Pet"];
    // The client shows every card of the team; the places the team leaves empty come back as ID -1.
    Json sentPets = body.contains("Pet") ? body["Pet"] : Json();
    // TeamPets closes the gaps, so the issued pets come first and empty places can only follow.
    // With 2 pets issued and 3 sent, the third must have ID -1 and is then cut, leaving two for
    // SameSide. A missing ID reads as 0 and is refused.
    if (sentPets.is_array() && sentPets.size() > pets.size() && sentPets.size() <= E::kMaxPets) {
        for (size_t i = pets.size(); i < sentPets.size(); ++i)
            if (!sentPets[i].is_object() || sentPets[i].value("ID", int64_t{0}) != -1)
                return Refused(400, "E-005-04", "The end state is not this battle's");
        sentPets.erase(sentPets.begin() + static_cast<std::ptrdiff_t>(pets.size()), sentPets.end());
    }
    if (!SameSide(pets, sentPets, petsDown))
        return Refused(400, "E-005-04", "The end state is not this battle's");
    bool won = enemiesDown == enemies;
    bool lost = petsDown == pets.size();
    // Exactly one side must be down. With 5 enemies and 3 pets, 5 and 1 down is a win, 2 and 3 a
    // loss, while 5 and 3 or 2 and 1 are refused. A team with no pets counts as lost from the
    // start, so it can't be recorded as a win.
    if (won == lost) return Refused(409, "E-005-05", "The battle is not over");
    const Json* episodes = Episodes(state, content, refusal);
    if (!episodes) return refusal;
    const Json* level = Find(*episodes, run->chapter, run->level);
    int64_t fastSeconds = level ? (*level)["FastSeconds"].get<int64_t>() : 0;
    auto u =
        world.prepare("UPDATE battle_runs SET stage = ?, won = ?, no_fall = ?, fast = ? WHERE role_id = ?");
    // With FastSeconds 60, a battle fetched at 1000 is fast up to and including 1060. A lost
    // battle may have fast set too; PutChapter gives no star for it.
    u.bind(1, static_cast<int64_t>(E::Stage::Ended))
        .bind(2, int64_t{won})
        .bind(3, int64_t{petsDown == 0})
        .bind(4, int64_t{Now() - run->fetchedAt <= fastSeconds})
        .bind(5, role);
    if (!u.run()) return Failed("end state not kept");
    return ScriptedReply::Json(200, OrderedJson::object());
}

bool IsCurrency(int64_t id) { return id == E::kCoinItemId || id == E::kGoldCoinItemId; }

// Whether the role held any of that item (a currency counts as held) or that pet before.
std::optional<bool> Owned(WorldDatabase& world, int64_t role, int64_t id, bool pet) {
    if (!pet && IsCurrency(id)) return true;
    auto q =
        world.prepare(pet ? "SELECT 1 FROM lobby_pets WHERE role_id = ? AND pet_id = ?"
                          : "SELECT 1 FROM lobby_bag WHERE role_id = ? AND item_id = ? AND quantity > 0");
    q.bind(1, role).bind(2, id);
    Step s = q.step();
    if (s == Step::Error) return std::nullopt;
    return s == Step::Row;
}

// Gives n of an item (a currency to the balance, else the first bag entry of that ID, a new one at
// the end) or n pets. None on success, else the refusal.
std::optional<ScriptedReply> Give(WorldDatabase& world, int64_t role, int64_t id, int64_t n, bool pet,
                                  const Content& content) {
    if (pet) {
        PetTemplate t;
        if (auto found = content.pets.find(id); found != content.pets.end()) t = found->second;
        // Each pet is a row of its own with the role's highest uuid plus one, read inside the
        // insert: with 7 the highest, two pets get 8 and 9, and a role's first pet gets 1.
        for (int64_t i = 0; i < n; ++i) {
            auto ins = world.prepare(
                "INSERT INTO lobby_pets (role_id, uuid, pet_id, level, max_hp, atk, speed, gain_time)"
                " VALUES (?1, (SELECT COALESCE(MAX(uuid), 0) + 1 FROM lobby_pets WHERE role_id = ?1),"
                " ?2, ?3, ?4, ?5, ?6, ?7)");
            ins.bind(1, role).bind(2, id).bind(3, t.level).bind(4, t.maxHp).bind(5, t.atk).bind(6, t.speed);
            ins.bind(7, WorldAccounts::Now());
            if (!ins.run()) return Failed("pet not added");
        }
        return std::nullopt;
    }
    WorldDatabase::Statement held;
    if (IsCurrency(id)) {
        held = world.prepare(id == E::kCoinItemId ? "SELECT coin FROM roles WHERE id = ?1"
                                                  : "SELECT gold_coin FROM roles WHERE id = ?1");
        held.bind(1, role);
    } else {
        held = world.prepare(
            "SELECT quantity FROM lobby_bag WHERE role_id = ?1 AND item_id = ?2 ORDER BY slot LIMIT 1");
        held.bind(1, role).bind(2, id);
    }
    Step s = held.step();
    if (s == Step::Error) return Failed("holding not read");
    bool has = s == Step::Row;
    int64_t count = has ? held.integer(0) : 0;
    held = {};
    // Subtracting from the limit avoids the overflow that count + n could reach. If the limit were
    // 1000 and 990 were held, 10 would fit and 11 be refused. For bag items count is the first
    // entry's quantity, not the sum over entries with that ID.
    if (n > E::kMaxHolding - count) return Refused(409, "E-000-04", "數量已達上限");
    WorldDatabase::Statement u;
    if (IsCurrency(id)) {
        u = world.prepare(id == E::kCoinItemId ? "UPDATE roles SET coin = coin + ?1 WHERE id = ?2"
                                               : "UPDATE roles SET gold_coin = gold_coin + ?1 WHERE id = ?2");
        u.bind(1, n).bind(2, role);
    } else if (has) {
        // The inner select orders as the read above does, so the entry that grows is the one whose
        // quantity was checked.
        u = world.prepare(
            "UPDATE lobby_bag SET quantity = quantity + ?1 WHERE role_id = ?2 AND slot ="
            " (SELECT slot FROM lobby_bag WHERE role_id = ?2 AND item_id = ?3 ORDER BY slot LIMIT 1)");
        u.bind(1, n).bind(2, role).bind(3, id);
    } else {
        auto kind = content.itemKinds.find(id);
        // New entries go behind the highest slot and don't fill gaps: slots 0, 1 and 4 lead to 5,
        // and an empty bag to 0. An ID without a known kind is stored as a plain item.
        u = world.prepare(
            "INSERT INTO lobby_bag (role_id, slot, item_type, item_id, quantity, gain_time) VALUES (?1,"
            " (SELECT COALESCE(MAX(slot), -1) + 1 FROM lobby_bag WHERE role_id = ?1), ?2, ?3, ?4, ?5)");
        u.bind(1, role)
            .bind(2, kind == content.itemKinds.end() ? kBagKindItems : kind->second)
            .bind(3, id)
            .bind(4, n)
            .bind(5, WorldAccounts::Now());
    }
    if (!u.run()) return Failed("reward not added");
    return std::nullopt;
}

// Grants a reward list `times` over; the reply's entries, or the refusal.
std::optional<OrderedJson> GrantAll(WorldDatabase& world, int64_t role, const Json& owner, const char* key,
                                    bool pet, int64_t times, const Content& content, ScriptedReply& refusal) {
    OrderedJson out = OrderedJson::array();
    auto list = owner.find(key);
    if (list == owner.end() || times <= 0) return out;
    for (const auto& r : *list) {
        int64_t id = r["ID"].get<int64_t>(), n = r["Quantity"].get<int64_t>() * times;
        // Has to come before Give, which adds the row this looks for; asked afterwards, IsNew
        // would be false for each reward. An ID repeated in one list is new only the first time.
        auto owned = Owned(world, role, id, pet);
        if (!owned) {
            refusal = Failed("holding not read");
            return std::nullopt;
        }
        if (auto refused = Give(world, role, id, n, pet, content)) {
            refusal = *refused;
            return std::nullopt;
        }
        out.push_back(OrderedJson{{"ID", id}, {"Quantity", n}, {"IsNew", !*owned}});
    }
    return out;
}

ScriptedReply PutChapter(const RecordedRequest& req, const Json& state, WorldDatabase& world, int64_t role,
                         const Content& content) {
    Json body = Json::parse(req.body, nullptr, false);
    auto type = body.is_object() ? body.find("Type") : body.end();
    if (!body.is_object() || type == body.end() || !type->is_string() || (*type != "2" && *type != "4"))
        return Refused(400, "E-000-04", "Type must be \"2\" or \"4\"");
    bool won = *type == "2";
    ScriptedReply refusal;
    auto run = RunOf(world, role, refusal);
    if (!run) return refusal;
    const Json* episodes = Episodes(state, content, refusal);
    if (!episodes) return refusal;
    const Json* level = Find(*episodes, run->chapter, run->level);
    if (!level) return Refused(404, "E-005-03", "No such level");
    bool storyOnly = level->value("StoryOnly", false);
    if (run->stage == E::Stage::Settled) return Refused(409, "E-005-06", "This level is settled");
    // A story-only level is won by being seen; any other by its battle's end state.
    bool ready =
        storyOnly ? won && run->stage != E::Stage::Ended : run->stage == E::Stage::Ended && run->won == won;
    // For a story-only level "2" is accepted straight after registration or after a fetch, and "4"
    // never. Otherwise the battle must have ended the way the request claims, so a lost run asked
    // to settle as "2" is refused.
    if (!ready) return Refused(409, "E-005-07", "The level's outcome is not that");
    // Settled is written before anything is granted, so a repeated request meets the check above
    // and isn't paid twice.
    if (!SetStage(world, role, E::Stage::Settled)) return Failed("run not kept");

    auto q = world.prepare(
        "SELECT r.level, r.exp, l.total_exp, r.fatigue, l.total_fatigue FROM roles r JOIN lobby_roles l"
        " ON l.role_id = r.id WHERE r.id = ?");
    q.bind(1, role);
    if (q.step() != Step::Row) return Failed("role not read");
    int64_t roleLevel = q.integer(0), exp = q.integer(1), perLevel = q.integer(2), fatigue = q.integer(3),
            totalFatigue = q.integer(4);
    q = {};

    OrderedJson reply;
    // The stars stand for the win, for no fallen pet and for speed. A story-only level has no
    // battle to measure and gets all three when seen.
    std::vector<bool> stars{won, won && (storyOnly || run->noFall), won && (storyOnly || run->fast)};
    int64_t hasExp = won ? (*level)["Exp"].get<int64_t>() : 0;
    reply["HasExp"] = hasExp;
    auto petFin = GrantAll(world, role, *level, "Pets", true, won ? 1 : 0, content, refusal);
    if (!petFin) return refusal;
    auto itemFin = GrantAll(world, role, *level, "Items", false, won ? 1 : 0, content, refusal);
    if (!itemFin) return refusal;
    reply["PetFin"] = std::move(*petFin);
    reply["ItemFin"] = std::move(*itemFin);
    reply["Star"] = stars;

    int64_t gained = 0;
    exp += hasExp;
    // With 100 per level, 80 held and 250 earned, 330 gives three levels and leaves 30. The same
    // threshold applies to each level gained here. At kMaxRoleLevel the loop stops and the
    // experience stays unspent; perLevel > 0 keeps a zero threshold from raising the role straight
    // to the maximum.
    while (perLevel > 0 && exp >= perLevel && roleLevel + gained < E::kMaxRoleLevel) {
        exp -= perLevel;
        ++gained;
    }
    const Json* levelUp = episodes->contains("LevelUp") ? &(*episodes)["LevelUp"] : nullptr;
    Json none = Json::object();
    auto petLp = GrantAll(world, role, levelUp ? *levelUp : none, "Pets", true, gained, content, refusal);
    if (!petLp) return refusal;
    auto itemLp = GrantAll(world, role, levelUp ? *levelUp : none, "Items", false, gained, content, refusal);
    if (!itemLp) return refusal;
    // A level gained refills the fatigue.
    if (gained > 0) fatigue = std::max(fatigue, totalFatigue);
    reply["Level"] = gained > 0 ? roleLevel + gained : 0;
    reply["Fatigue"] = fatigue;
    reply["PetLp"] = std::move(*petLp);
    reply["ItemLp"] = std::move(*itemLp);
    // Give may have added coins to this same row since it was read. Naming only these three
    // columns keeps that money.
    auto u = world.prepare("UPDATE roles SET level = ?, exp = ?, fatigue = ? WHERE id = ?");
    u.bind(1, roleLevel + gained).bind(2, exp).bind(3, fatigue).bind(4, role);
    if (!u.run()) return Failed("role not kept");
    if (gained > 0) {
        auto f = world.prepare("UPDATE lobby_roles SET fatigue_since = ? WHERE role_id = ?");
        f.bind(1, Now()).bind(2, role);
        if (!f.run()) return Failed("fatigue not kept");
    }

    if (won) {
        // MAX keeps the stars of earlier wins: 1,1,0 stored and 1,0,1 now give 1,1,1. The insert
        // covers a level with no row yet.
        auto p = world.prepare(
            "INSERT INTO level_progress (role_id, chapter, level, unlocked, star0, star1, star2)"
            " VALUES (?1, ?2, ?3, 1, ?4, ?5, ?6) ON CONFLICT (role_id, chapter, level) DO UPDATE SET"
            " unlocked = 1, star0 = MAX(star0, ?4), star1 = MAX(star1, ?5), star2 = MAX(star2, ?6)");
        p.bind(1, role).bind(2, run->chapter).bind(3, run->level);
        p.bind(4, int64_t{stars[0]}).bind(5, int64_t{stars[1]}).bind(6, int64_t{stars[2]});
        if (!p.run()) return Failed("stars not kept");
        if (const Json* next = Next(*episodes, run->chapter, run->level)) {
            // The last level has no successor and skips this. On conflict only unlocked is set, so
            // replaying a level doesn't clear the stars of the one after it.
            auto n = world.prepare(
                "INSERT INTO level_progress (role_id, chapter, level, unlocked, star0, star1, star2)"
                " VALUES (?, ?, ?, 1, 0, 0, 0) ON CONFLICT (role_id, chapter, level) DO UPDATE SET unlocked "
                "= 1");
            n.bind(1, role)
                .bind(2, (*next)["Chapter"].get<int64_t>())
                .bind(3, (*next)["Level"].get<int64_t>());
            if (!n.run()) return Failed("next level not unlocked");
        }
    }
    return ScriptedReply::Json(200, reply);
}

}  // namespace

std::filesystem::path EpisodeHandlers::ContentFile() {
    return std::filesystem::path(QV_CONTENT_DIR) / "servers" / "Episodes.json";
}

// Accepts an empty Levels list, but no repeated pair of Chapter and Level, because Find and Next
// stop at the first and would never reach the second. ValidLevel has to run before the pair is
// read, as it proves both numbers are there.
bool EpisodeHandlers::ValidContent(const Json& content) {
    if (!content.is_object()) return false;
    auto levels = content.find("Levels");
    if (levels == content.end() || !levels->is_array() || levels->size() > kMaxLevels) return false;
    std::set<std::pair<int64_t, int64_t>> seen;
    for (const auto& l : *levels) {
        if (!ValidLevel(l)) return false;
        if (!seen.emplace(l["Chapter"].get<int64_t>(), l["Level"].get<int64_t>()).second) return false;
    }
    if (auto up = content.find("LevelUp"); up != content.end())
        if (!up->is_object() || !ValidRewards(*up, "Items") || !ValidRewards(*up, "Pets")) return false;
    if (auto skills = content.find("PetSkills"); skills != content.end())
        if (!skills->is_array() || skills->size() > kMaxLevels) return false;
    return true;
}

std::optional<Json> EpisodeHandlers::LoadContent(const std::filesystem::path& file, std::string* error) {
    // In front of :: only types and namespaces are looked up, so this is the ContentFile class and
    // not the member function of that name.
    auto doc = ContentFile::Read(file, kMaxContentBytes, error);
    if (!doc) return std::nullopt;
    if (!ValidContent(*doc)) {
        if (error) *error = file.string() + " holds no valid levels";
        return std::nullopt;
    }
    return doc;
}

// Starts a role's run over: the row is keyed by role, so registering a level drops the battle that
// was under way and its outcome. Whether the level is open and the team valid isn't checked here;
// that is up to the caller.
bool EpisodeHandlers::Register(WorldDatabase& world, int64_t role, int64_t chapter, int64_t level,
                               int64_t team) {
    auto q = world.prepare(
        "INSERT INTO battle_runs (role_id, chapter, level, team, stage, episode, fetched_at, won, no_fall, "
        "fast)"
        " VALUES (?1, ?2, ?3, ?4, 0, '', 0, 0, 0, 0) ON CONFLICT (role_id) DO UPDATE SET chapter = ?2,"
        " level = ?3, team = ?4, stage = 0, episode = '', fetched_at = 0, won = 0, no_fall = 0, fast = 0");
    q.bind(1, role).bind(2, chapter).bind(3, level).bind(4, team);
    return q.run();
}

// Reads the files once, so later edits to them need a new Install. The handlers are set even when
// no levels could be loaded, as a state may bring its own.
void EpisodeHandlers::Install(LocalGameServer& server) {
    auto content = std::make_shared<Content>();
    std::string error;
    content->episodes = LoadContent(ContentFile(), &error);
    if (!content->episodes)
        engine::Log::Warning("local game server: battles only from a state's episodes: " + error);
    LoadTables(*content);
    using Answer =
        ScriptedReply (*)(const RecordedRequest&, const Json&, WorldDatabase&, int64_t, const Content&);
    const std::tuple<const char*, const char*, Answer> answers[] = {
        {"GET", "/home/episode",
         [](const RecordedRequest&, const Json& s, WorldDatabase& w, int64_t r, const Content& c) {
             return GetEpisode(s, w, r, c);
         }},
        {"POST", "/home/episode", PostEndState},
        {"PUT", "/home/chapter", PutChapter}};
    for (const auto& [method, path, answer] : answers) {
        // Each handler keeps its own shared pointer to the content, which therefore outlives
        // Install. The function pointer is captured through an initializer because a structured
        // binding can't be captured directly before C++20.
        server.setWorldHandler(
            method, path,
            [answer = answer, content](const RecordedRequest& req, Json& state, WorldDatabase& world) {
                ScriptedReply refusal;
                auto role = LobbyHandlers::RoleOf(req, world, refusal);
                if (!role) return refusal;
                return answer(req, state, world, *role, *content);
            });
    }
}

}  // namespace qvtools
