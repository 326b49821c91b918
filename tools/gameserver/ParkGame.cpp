/*
 * Holds what a prize game needs around its own rules: a checked prize table, a seedable random
 * source, a log of wins and the binding of routes to a role. A game creates one shared instance,
 * sets fileTable from LoadTable and passes its routes to Serve. A route's answer then gets the
 * instance back and calls Table and Next on it. The random source and its last seed live in the
 * instance, so the routes of a game draw from one sequence.
 */
#include "gameserver/ParkGame.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "gameserver/LobbyHandlers.h"
#include "gameserver/LocalGameServer.h"
#include "gameserver/WorldDatabase.h"

namespace qvtools {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;
using Step = WorldDatabase::Statement::Step;

ParkGame::ParkGame(const char* stateKey, Validator valid) : stateKey_(stateKey), valid_(valid) {}

const Json* ParkGame::Table(const Json& state) const {
    auto entry = state.find(stateKey_);
    // A malformed entry in the state hides the file's table instead of falling back to it.
    if (entry != state.end()) return valid_(*entry) ? &*entry : nullptr;
    return fileTable ? &*fileTable : nullptr;
}

uint64_t ParkGame::Next(const Json& state) {
    auto seed = state.find("randomSeed");
    // Reseeds only when the value differs from the last one used. A seed of 7 that stays in the
    // state starts the sequence once and the draws then move on; reseeding each time would repeat
    // the first draw forever.
    if (seed != state.end() && seed->is_number_integer() && seededWith_ != seed->get<int64_t>()) {
        seededWith_ = seed->get<int64_t>();
        random_.seed(static_cast<uint64_t>(*seededWith_));
    }
    return random_();
}

std::optional<Json> ParkGame::LoadTable(const std::string& file, size_t maxBytes, Validator valid,
                                        std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + file;
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (text.str().size() > maxBytes) {
        if (error) *error = file + " is too large";
        return std::nullopt;
    }
    Json value = Json::parse(text.str(), nullptr, false);
    // The discarded check comes first, so that valid never sees text that failed to parse.
    if (value.is_discarded() || !valid(value)) {
        if (error) *error = file + " is malformed";
        return std::nullopt;
    }
    return value;
}

std::optional<OrderedJson> ParkGame::RecentWins(WorldDatabase& world, int64_t role, const char* game,
                                                size_t limit, const char* idKey) {
    // The inner query takes the newest rows and the outer one turns them round: of ids 1 to 5 with
    // a limit of 3, the list is 3, 4, 5.
    auto q = world.prepare(
        "SELECT item_id, item_type, count, time FROM (SELECT id, item_id, item_type, count, time FROM"
        " park_wins WHERE role_id = ?1 AND game = ?2 ORDER BY id DESC LIMIT ?3) ORDER BY id");
    q.bind(1, role).bind(2, std::string(game)).bind(3, static_cast<int64_t>(limit));
    OrderedJson list = OrderedJson::array();
    Step s;
    while ((s = q.step()) == Step::Row) {
        OrderedJson e;
        e[idKey] = q.integer(0);
        e["item_type"] = q.text(1);
        e["count"] = q.integer(2);
        e["time"] = q.text(3);
        list.push_back(std::move(e));
    }
    // The loop also ends on an error, and a list cut short that way must not pass as the whole
    // log.
    if (s != Step::Done) return std::nullopt;
    return list;
}

// The row's own id is left to the database; RecentWins sorts by it, not by the time text.
bool ParkGame::LogWin(WorldDatabase& world, int64_t role, const char* game, int64_t id,
                      const std::string& type, int64_t count, const std::string& time) {
    auto logged = world.prepare(
        "INSERT INTO park_wins (role_id, game, item_id, item_type, count, time) VALUES (?1, ?2, ?3, ?4, ?5, "
        "?6)");
    logged.bind(1, role).bind(2, std::string(game)).bind(3, id).bind(4, type).bind(5, count).bind(6, time);
    return logged.run();
}

std::optional<OrderedJson> ParkGame::Balance(WorldDatabase& world, int64_t role) {
    auto balance = world.prepare("SELECT coin, gold_coin FROM roles WHERE id = ?1");
    balance.bind(1, role);
    if (balance.step() != Step::Row) return std::nullopt;
    return OrderedJson{{"coin", balance.integer(0)}, {"gCoin", balance.integer(1)}};
}

void ParkGame::Serve(LocalGameServer& server, const std::shared_ptr<ParkGame>& game,
                     std::span<const Route> routes) {
    for (const Route& route : routes) {
        // The handler's copy of the shared pointer keeps the game alive after the caller has let
        // go of its own.
        server.setWorldHandler(
            route.method, route.path,
            [answer = route.answer, game](const RecordedRequest& req, Json& state, WorldDatabase& world) {
                ScriptedReply refusal;
                auto role = LobbyHandlers::RoleOf(req, world, refusal);
                if (!role) return refusal;
                return answer(state, world, *role, *game);
            });
    }
}

}  // namespace qvtools
