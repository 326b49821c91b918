/*
 * Turns the episode body into JSON text and back; the end state is made by blanking values in a
 * JSON copy, so the record itself keeps its statuses and backgrounds.
 */
#include "combat/Episode_JsonBundle.h"

#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"

namespace Quorvale::Battle {

std::optional<Episode_JsonBundle> Episode_JsonBundle::FromJson(std::string_view text) {
    return engine::JsonReader::Parse<Episode_JsonBundle>(text);
}

std::string Episode_JsonBundle::ToJson() const { return engine::JsonWriter::Write(*this); }

std::string Episode_JsonBundle::ToEndStateJson() const {
    nlohmann::ordered_json body = engine::JsonWriter::ToJson(*this);
    // Assigning to a present key keeps its place, so the order stays the table's.
    body["BBG"] = nullptr;
    auto blank = [](nlohmann::ordered_json& pawn) {
        pawn["Status"] = nullptr;
        pawn["IDNormal"] = nullptr;
    };
    // Taken by reference, so the nulls land in body and not in copies of its elements.
    for (auto& wave : body["Monster"])
        for (auto& enemy : wave) blank(enemy);
    for (auto& pet : body["Pet"]) blank(pet);
    return engine::JsonWriter::Dump(body);
}

}  // namespace Quorvale::Battle
