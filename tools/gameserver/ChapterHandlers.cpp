/*
 * Answers a role's requests for the chapter list, the levels of one chapter and the start of a
 * level. Install registers the handlers behind a wrapper that first finds the role, and Below
 * sorts the longer paths into a level list or a start. Level content comes from the request's
 * state or from a file loaded at install, while progress, teams and fatigue live in the world
 * database. Clients use page chapter numbers and the content uses battle numbers, so numbers are
 * converted on the way in and out.
 */
#include "gameserver/ChapterHandlers.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Log.h"
#include "gameserver/EpisodeHandlers.h"
#include "gameserver/LobbyHandlers.h"
#include "gameserver/LocalGameServer.h"
#include "gameserver/PetHandlers.h"
#include "gameserver/WorldDatabase.h"

namespace qvtools {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;
using Step = WorldDatabase::Statement::Step;
using C = ChapterHandlers;

constexpr int64_t kMaxFatigueCost = 1000;

ScriptedReply Refused(int status, const std::string& err, const std::string& memo) {
    return ScriptedReply::ErrorRecord(status, std::to_string(status), err, "Tip", memo, "0");
}

// The answer when a database step fails, as opposed to Refused, which turns down the request
// itself.
ScriptedReply Failed(const std::string& memo) {
    return ScriptedReply::ErrorRecord(500, "500", "E-000-04", "Tip", memo, "3,2");
}

// The state's "episodes" when it holds valid ones, else the file's; null with the refusal when neither.
const Json* Content(const Json& state, const std::optional<Json>& file, ScriptedReply& refusal) {
    const Json* content = nullptr;
    // The presence of the key decides: a state with "episodes" that don't validate ends in the
    // refusal below, and the file is consulted only when the key is absent. The pointer returned
    // refers into state or file and is good no longer than they are.
    if (auto entry = state.find("episodes"); entry != state.end()) {
        if (EpisodeHandlers::ValidContent(*entry)) content = &*entry;
    } else if (file) {
        content = &*file;
    }
    if (!content) {
        refusal = ScriptedReply::ErrorRecord(500, "500", "E-000-03", "Tip", "no episodes", "0");
        return nullptr;
    }
    return content;
}

// Both helpers expect an object that has these keys as numbers; the const [] does not cope with a
// missing key.
int64_t ChapterOf(const Json& level) { return level["Chapter"].get<int64_t>(); }
int64_t LevelOf(const Json& level) { return level["Level"].get<int64_t>(); }

struct Progress {
    bool unlocked = false;
    bool stars[C::kStars] = {};
};

// The role's progress on a level; the first level of all is open from the start. None when the
// look-up failed.
std::optional<Progress> ProgressOf(WorldDatabase& world, int64_t role, const Json& levels,
                                   const Json& level) {
    Progress p;
    // Compares addresses, not contents, so level must be a reference to an element of levels; a
    // copy of the first level would count as locked.
    p.unlocked = &levels.front() == &level;
    auto q = world.prepare(
        "SELECT unlocked, star0, star1, star2 FROM level_progress WHERE role_id = ? AND chapter = ? AND "
        "level = ?");
    q.bind(1, role).bind(2, ChapterOf(level)).bind(3, LevelOf(level));
    Step s = q.step();
    if (s == Step::Error) return std::nullopt;
    if (s == Step::Row) {
        // Combined with the value set above, so a stored 0 can't lock the first level. Without a
        // row, the level has no stars and stays locked unless it is the first.
        p.unlocked = p.unlocked || q.integer(0) != 0;
        // Column 0 is the unlocked flag, so star i sits in column i + 1.
        for (int i = 0; i < C::kStars; ++i) p.stars[i] = q.integer(i + 1) != 0;
    }
    return p;
}

// Splits what follows the prefix: "/home/chapter/3/level/2" gives "3", "level", "2", and
// "/home/chapter/3/" gives "3" and an empty part. A path without the prefix gives no parts. The
// parts are views into path, which has to outlive them.
std::vector<std::string_view> PathParts(std::string_view path) {
    constexpr std::string_view prefix = "/home/chapter/";
    std::vector<std::string_view> parts;
    if (path.substr(0, prefix.size()) != prefix) return parts;
    path.remove_prefix(prefix.size());
    while (true) {
        size_t slash = path.find('/');
        parts.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

ScriptedReply Chapters(const Json& state, WorldDatabase& world, int64_t role,
                       const std::optional<Json>& file) {
    ScriptedReply refusal;
    const Json* content = Content(state, file, refusal);
    if (!content) return refusal;
    const Json* levels = &(*content)["Levels"];
    OrderedJson list = OrderedJson::array();
    std::vector<int64_t> seen;
    for (const Json& level : *levels) {
        int64_t chapter = ChapterOf(level);
        // A chapter is listed once, at its first level in the content, and that level's progress
        // decides whether the chapter is open.
        if (std::find(seen.begin(), seen.end(), chapter) != seen.end()) continue;
        seen.push_back(chapter);
        auto progress = ProgressOf(world, role, *levels, level);
        if (!progress) return Failed("progress not read");
        list.push_back(
            OrderedJson{{"Chapter", C::PageChapter(chapter)}, {"Interactive", progress->unlocked}});
    }
    return ScriptedReply::Json(200, OrderedJson{{"List", list}});
}

ScriptedReply ChapterLevels(const Json& levels, WorldDatabase& world, int64_t role, int64_t chapter) {
    OrderedJson list = OrderedJson::array();
    for (const Json& level : levels) {
        if (ChapterOf(level) != chapter) continue;
        auto progress = ProgressOf(world, role, levels, level);
        if (!progress) return Failed("progress not read");
        OrderedJson stars = OrderedJson::array();
        for (bool star : progress->stars) stars.push_back(star);
        list.push_back(
            OrderedJson{{"Level", LevelOf(level)}, {"Interactive", progress->unlocked}, {"Star", stars}});
    }
    // Chapters exist only through their levels, so an empty list means that no level carries this
    // number.
    if (list.empty()) return Refused(404, "E-006-01", "No such chapter");
    return ScriptedReply::Json(200, OrderedJson{{"List", list}});
}

// The team's pets that the role holds, in place order.
std::optional<std::vector<int64_t>> TeamPets(WorldDatabase& world, int64_t role, int64_t team) {
    // The join drops places whose pet the role doesn't hold, and yields pet_id, the number that
    // PetSkills entries are matched by in Start.
    auto q = world.prepare(
        "SELECT p.pet_id FROM lobby_teams t JOIN lobby_pets p ON p.role_id = t.role_id AND p.uuid = "
        "t.pet_uuid"
        " WHERE t.role_id = ? AND t.team = ? ORDER BY t.place");
    q.bind(1, role).bind(2, team);
    std::vector<int64_t> pets;
    Step s;
    while ((s = q.step()) == Step::Row) pets.push_back(q.integer(0));
    // Keeps a failed query apart from a team that is merely empty, which Start treats differently.
    if (s == Step::Error) return std::nullopt;
    return pets;
}

// Skips ids that aren't strings or are empty, and keeps the first of equal ones: "a", "b", "a"
// leaves "a", "b".
void AddSkill(OrderedJson& skills, const Json& id) {
    if (!id.is_string() || id.get_ref<const std::string&>().empty()) return;
    const std::string& name = id.get_ref<const std::string&>();
    for (const auto& s : skills)
        if (s.is_string() && s.get_ref<const std::string&>() == name) return;
    skills.push_back(name);
}

ScriptedReply Start(const RecordedRequest& req, const Json& content, const Json& level, WorldDatabase& world,
                    int64_t role) {
    // Parsing without exceptions: a malformed body yields a discarded value, which is not an
    // object and so gets the 400 below.
    Json body = Json::parse(req.body, nullptr, false);
    auto team = body.is_object() ? body.find("Team") : body.end();
    // The order matters: the iterator is looked at only once the body is known to be an object,
    // and the number is read only once it is known to be an integer. Valid teams run from 0 to
    // kTeamCount - 1.
    if (!body.is_object() || team == body.end() || !team->is_number_integer() || team->get<int64_t>() < 0 ||
        team->get<int64_t>() >= C::kTeamCount)
        return Refused(400, "E-006-02", "隊伍編號錯誤");
    int64_t teamIndex = team->get<int64_t>();
    const Json& levels = content["Levels"];
    auto progress = ProgressOf(world, role, levels, level);
    if (!progress) return Failed("progress not read");
    if (!progress->unlocked) return Refused(409, "E-006-03", "This level is locked");
    auto pets = TeamPets(world, role, teamIndex);
    if (!pets) return Failed("team not read");
    // A level marked StoryOnly may be started with an empty team.
    if (pets->empty() && !level.value("StoryOnly", false))
        return Refused(409, "E-006-04", "At least one pet to play");
    // The first write comes after the lock and team checks, so a request refused by them changes
    // nothing.
    if (!EpisodeHandlers::Register(world, role, ChapterOf(level), LevelOf(level), teamIndex))
        return Failed("level not registered");
    int64_t cost = 0;
    if (auto f = level.find("Fatigue"); f != level.end() && f->is_number_integer())
        cost = std::clamp(f->get<int64_t>(), int64_t{0}, kMaxFatigueCost);
    // Fatigue counts upwards, so the cost is added.
    auto u = world.prepare("UPDATE roles SET fatigue = fatigue + ? WHERE id = ?");
    u.bind(1, cost).bind(2, role);
    if (!u.run()) return Failed("fatigue not kept");

    // The team's skills come first, in place order, then those of the enemies wave by wave;
    // AddSkill leaves out repeats.
    OrderedJson skills = OrderedJson::array();
    if (auto known = content.find("PetSkills"); known != content.end() && known->is_array())
        for (int64_t pet : *pets)
            for (const auto& k : *known)
                if (k.is_object() && k.value("PetID", int64_t{-1}) == pet && k.contains("IDSkill"))
                    AddSkill(skills, k["IDSkill"]);
    for (const auto& wave : level["Monster"])
        for (const auto& enemy : wave) AddSkill(skills, enemy["IDSkill"]);
    return ScriptedReply::Json(200, OrderedJson{{"Skill", skills}});
}

ScriptedReply Below(const RecordedRequest& req, const Json& state, WorldDatabase& world, int64_t role,
                    const std::optional<Json>& file) {
    ScriptedReply refusal;
    const Json* content = Content(state, file, refusal);
    if (!content) return refusal;
    const Json* levels = &(*content)["Levels"];
    auto parts = PathParts(req.path);
    bool levelPath = parts.size() == 3 && parts[1] == "level";
    // Also turns away an empty list of parts, which makes parts[0] below valid.
    if (parts.size() != 1 && !levelPath) return Refused(404, "E-006-01", "No such path");
    auto page = PetHandlers::ParseNumber(parts[0], false);
    auto chapter = page ? C::BattleChapter(*page) : std::nullopt;
    if (!chapter) return Refused(404, "E-006-01", "No such chapter");
    if (!levelPath) {
        // The wildcard path is registered for both GET and POST, so a method that doesn't fit the
        // path has to be refused here.
        if (req.method != "GET") return Refused(405, "E-006-05", "GET expected");
        return ChapterLevels(*levels, world, role, *chapter);
    }
    if (req.method != "POST") return Refused(405, "E-006-05", "POST expected");
    auto number = PetHandlers::ParseNumber(parts[2], false);
    // Passes on the element of the content itself, as ProgressOf needs. An unreadable number
    // matches nothing and falls through to the 404.
    for (const Json& level : *levels)
        if (number && ChapterOf(level) == *chapter && LevelOf(level) == *number)
            return Start(req, *content, level, world, role);
    return Refused(404, "E-005-03", "No such level");
}

}  // namespace

// The prologue keeps its number and the others move up by one, so an ordinary battle chapter 4 is
// page chapter 5.
int64_t ChapterHandlers::PageChapter(int64_t battleChapter) {
    return battleChapter == kPrologue ? kPrologue : battleChapter + 1;
}

std::optional<int64_t> ChapterHandlers::BattleChapter(int64_t pageChapter) {
    if (pageChapter == kPrologue) return kPrologue;
    // Page kPrologue + 1 is refused because subtracting one would lead back to the prologue, which
    // already has its own page number.
    if (pageChapter < 1 || pageChapter == kPrologue + 1) return std::nullopt;
    return pageChapter - 1;
}

void ChapterHandlers::Install(LocalGameServer& server) {
    std::string error;
    // Loaded once and shared: the handlers hold the pointer, so the content outlives this call.
    auto file = std::make_shared<const std::optional<Json>>(
        EpisodeHandlers::LoadContent(EpisodeHandlers::ContentFile(), &error));
    // Not fatal, since a state may bring its own episodes.
    if (!*file) engine::Log::Warning("local game server: chapters only from a state's episodes: " + error);
    // Wraps an answer so that it runs only with a known role; otherwise the refusal filled in by
    // RoleOf is sent.
    auto withRole = [file](auto answer) {
        return [answer, file](const RecordedRequest& req, Json& state, WorldDatabase& world) {
            ScriptedReply refusal;
            auto role = LobbyHandlers::RoleOf(req, world, refusal);
            if (!role) return refusal;
            return answer(req, state, world, *role, *file);
        };
    };
    server.setWorldHandler(
        "GET", "/home/chapter",
        withRole([](const RecordedRequest&, const Json& state, WorldDatabase& world, int64_t role,
                    const std::optional<Json>& f) { return Chapters(state, world, role, f); }));
    for (const char* method : {"GET", "POST"})
        server.setWorldHandler(method, "/home/chapter/*", withRole(Below));
}

}  // namespace qvtools
