#include "net/GeneratedResolverGetFormatterHelper.h"

#include <optional>
#include <vector>

#include "net/ArrayFormatter.h"
#include "net/formatters/BundleFormatter.h"
#include "net/formatters/CropFormatter.h"
#include "net/formatters/DayFormatter.h"
#include "net/formatters/EquipFormatter.h"
#include "net/formatters/ItemEditsFormatter.h"
#include "net/formatters/ItemMoveFormatter.h"
#include "net/formatters/LevelFormatter.h"
#include "net/formatters/MissionFormatter.h"
#include "net/formatters/MonsterFormatter.h"
#include "net/formatters/NPCFormatter.h"
#include "net/formatters/PetFormatter.h"
#include "net/formatters/PropFormatter.h"
#include "net/formatters/RequestChooseRoleBundleFormatter.h"
#include "net/formatters/RequestCreateRoleBundleFormatter.h"
#include "net/formatters/RequestDeleteRoleBundleFormatter.h"
#include "net/formatters/RequestEditTeamBundleFormatter.h"
#include "net/formatters/RequestEnterWorldBundleFormatter.h"
#include "net/formatters/RequestExpTableBundleFormatter.h"
#include "net/formatters/RequestFarmActionBundleFormatter.h"
#include "net/formatters/RequestFarmBundleFormatter.h"
#include "net/formatters/RequestFertilizeBundleFormatter.h"
#include "net/formatters/RequestLoginBundleFormatter.h"
#include "net/formatters/RequestLogoutBundleFormatter.h"
#include "net/formatters/RequestNPCIntroBundleFormatter.h"
#include "net/formatters/RequestPetWearBundleFormatter.h"
#include "net/formatters/RequestPetsFeedBundleFormatter.h"
#include "net/formatters/RequestPetsListBundleFormatter.h"
#include "net/formatters/RequestPlayerBundleFormatter.h"
#include "net/formatters/RequestPlayerWearBundleFormatter.h"
#include "net/formatters/RequestReConnectionBundleFormatter.h"
#include "net/formatters/RequestRegisterAccBundleFormatter.h"
#include "net/formatters/RequestResultBundleFormatter.h"
#include "net/formatters/RequestRolesBundleFormatter.h"
#include "net/formatters/RequestSellItemsBundleFormatter.h"
#include "net/formatters/RequestSpreadSeedBundleFormatter.h"
#include "net/formatters/RequestStageBundleFormatter.h"
#include "net/formatters/RequestUpdateBagBundleFormatter.h"
#include "net/formatters/RequestUseMosaicFormatter.h"
#include "net/formatters/ResponeBagBundleFormatter.h"
#include "net/formatters/ResponeBagEditBundleFormatter.h"
#include "net/formatters/ResponeChangeServerBundleFormatter.h"
#include "net/formatters/ResponeEditTeamBundleFormatter.h"
#include "net/formatters/ResponeExpTableFormatter.h"
#include "net/formatters/ResponeFarmBundleFormatter.h"
#include "net/formatters/ResponeMissionBundleFormatter.h"
#include "net/formatters/ResponeNPCIntroBundleFormatter.h"
#include "net/formatters/ResponePetsListBundleFormatter.h"
#include "net/formatters/ResponePlayerBundleFormatter.h"
#include "net/formatters/ResponeReConnectionBundleFormatter.h"
#include "net/formatters/ResponeRegisterBundleFormatter.h"
#include "net/formatters/ResponeRejectBundleFormatter.h"
#include "net/formatters/ResponeResultBundleFormatter.h"
#include "net/formatters/ResponeRolesBundleFormatter.h"
#include "net/formatters/ResponeSignInFormBundleFormatter.h"
#include "net/formatters/ResponeStageBundleFormatter.h"
#include "net/formatters/ResponeTokenBundleFormatter.h"
#include "net/formatters/ResponeUserBundleFormatter.h"
#include "net/formatters/ResponeVersionBundleFormatter.h"
#include "net/formatters/RoleFormatter.h"
#include "net/formatters/WaveFormatter.h"

namespace Tanglow::Common {
namespace {

using Factory = std::unique_ptr<Net::FormatterBase> (*)();

struct Row {
    int index;
    std::type_index type;
    Factory make;
};

template <class T, class Formatter>
Row RecordRow(int index) {
    return {index, typeid(T), [] { return std::unique_ptr<Net::FormatterBase>(new Formatter()); }};
}

template <class E>
Row ArrayRow(int index) {
    return {index, typeid(std::vector<E>), [] { return std::unique_ptr<Net::FormatterBase>(new Net::ArrayFormatter<E>()); }};
}

// Rows 13 and 14 (the pet-skill kind and the skill description) join when those types exist.
const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        ArrayRow<std::optional<Crop>>(0),
        ArrayRow<std::optional<Day>>(1),
        ArrayRow<std::optional<Equip>>(2),
        ArrayRow<std::optional<ItemMove>>(3),
        ArrayRow<std::optional<Level>>(4),
        ArrayRow<std::optional<Mission>>(5),
        ArrayRow<std::optional<Monster>>(6),
        ArrayRow<std::optional<NPC>>(7),
        ArrayRow<std::optional<Pet>>(8),
        ArrayRow<std::optional<Prop>>(9),
        ArrayRow<std::optional<Role>>(10),
        ArrayRow<std::optional<Wave>>(11),
        ArrayRow<Array<int32_t>>(12),
        RecordRow<::RequestReConnectionBundle, ::RequestReConnectionBundleFormatter>(15),
        RecordRow<::ResponeReConnectionBundle, ::ResponeReConnectionBundleFormatter>(16),
        RecordRow<Bundle, BundleFormatter>(17),
        RecordRow<Crop, CropFormatter>(18),
        RecordRow<Day, DayFormatter>(19),
        RecordRow<Equip, EquipFormatter>(20),
        RecordRow<ItemEdits, ItemEditsFormatter>(21),
        RecordRow<ItemMove, ItemMoveFormatter>(22),
        RecordRow<Level, LevelFormatter>(23),
        RecordRow<Mission, MissionFormatter>(24),
        RecordRow<Monster, MonsterFormatter>(25),
        RecordRow<NPC, NPCFormatter>(26),
        RecordRow<Pet, PetFormatter>(27),
        RecordRow<Prop, PropFormatter>(28),
        RecordRow<RequestChooseRoleBundle, RequestChooseRoleBundleFormatter>(29),
        RecordRow<RequestCreateRoleBundle, RequestCreateRoleBundleFormatter>(30),
        RecordRow<RequestDeleteRoleBundle, RequestDeleteRoleBundleFormatter>(31),
        RecordRow<RequestEditTeamBundle, RequestEditTeamBundleFormatter>(32),
        RecordRow<RequestEnterWorldBundle, RequestEnterWorldBundleFormatter>(33),
        RecordRow<RequestExpTableBundle, RequestExpTableBundleFormatter>(34),
        RecordRow<RequestFarmActionBundle, RequestFarmActionBundleFormatter>(35),
        RecordRow<RequestFarmBundle, RequestFarmBundleFormatter>(36),
        RecordRow<RequestFertilizeBundle, RequestFertilizeBundleFormatter>(37),
        RecordRow<RequestLoginBundle, RequestLoginBundleFormatter>(38),
        RecordRow<RequestLogoutBundle, RequestLogoutBundleFormatter>(39),
        RecordRow<RequestNPCIntroBundle, RequestNPCIntroBundleFormatter>(40),
        RecordRow<RequestPetsFeedBundle, RequestPetsFeedBundleFormatter>(41),
        RecordRow<RequestPetsListBundle, RequestPetsListBundleFormatter>(42),
        RecordRow<RequestPetWearBundle, RequestPetWearBundleFormatter>(43),
        RecordRow<RequestPlayerBundle, RequestPlayerBundleFormatter>(44),
        RecordRow<RequestPlayerWearBundle, RequestPlayerWearBundleFormatter>(45),
        RecordRow<RequestRegisterAccBundle, RequestRegisterAccBundleFormatter>(46),
        RecordRow<RequestResultBundle, RequestResultBundleFormatter>(47),
        RecordRow<RequestRolesBundle, RequestRolesBundleFormatter>(48),
        RecordRow<RequestSellItemsBundle, RequestSellItemsBundleFormatter>(49),
        RecordRow<RequestSpreadSeedBundle, RequestSpreadSeedBundleFormatter>(50),
        RecordRow<RequestStageBundle, RequestStageBundleFormatter>(51),
        RecordRow<RequestUpdateBagBundle, RequestUpdateBagBundleFormatter>(52),
        RecordRow<RequestUseMosaic, RequestUseMosaicFormatter>(53),
        RecordRow<ResponeBagBundle, ResponeBagBundleFormatter>(54),
        RecordRow<ResponeBagEditBundle, ResponeBagEditBundleFormatter>(55),
        RecordRow<ResponeChangeServerBundle, ResponeChangeServerBundleFormatter>(56),
        RecordRow<ResponeEditTeamBundle, ResponeEditTeamBundleFormatter>(57),
        RecordRow<ResponeExpTable, ResponeExpTableFormatter>(58),
        RecordRow<ResponeFarmBundle, ResponeFarmBundleFormatter>(59),
        RecordRow<ResponeMissionBundle, ResponeMissionBundleFormatter>(60),
        RecordRow<ResponeNPCIntroBundle, ResponeNPCIntroBundleFormatter>(61),
        RecordRow<ResponePetsListBundle, ResponePetsListBundleFormatter>(62),
        RecordRow<ResponePlayerBundle, ResponePlayerBundleFormatter>(63),
        RecordRow<ResponeRegisterBundle, ResponeRegisterBundleFormatter>(64),
        RecordRow<ResponeRejectBundle, ResponeRejectBundleFormatter>(65),
        RecordRow<ResponeResultBundle, ResponeResultBundleFormatter>(66),
        RecordRow<ResponeRolesBundle, ResponeRolesBundleFormatter>(67),
        RecordRow<ResponeSignInFormBundle, ResponeSignInFormBundleFormatter>(68),
        RecordRow<ResponeStageBundle, ResponeStageBundleFormatter>(69),
        RecordRow<ResponeTokenBundle, ResponeTokenBundleFormatter>(70),
        RecordRow<ResponeUserBundle, ResponeUserBundleFormatter>(71),
        RecordRow<ResponeVersionBundle, ResponeVersionBundleFormatter>(72),
        RecordRow<Role, RoleFormatter>(73),
        RecordRow<Wave, WaveFormatter>(74),
    };
    return rows;
}

}  // namespace

const std::unordered_map<std::type_index, int>& GeneratedResolverGetFormatterHelper::lookup() {
    static const std::unordered_map<std::type_index, int> table = [] {
        std::unordered_map<std::type_index, int> map;
        map.reserve(75);
        const auto& rows = Rows();
        for (const auto& row : rows) map.emplace(row.type, row.index);
        return map;
    }();
    return table;
}

std::unique_ptr<Net::FormatterBase> GeneratedResolverGetFormatterHelper::GetFormatter(std::type_index type) {
    const auto& table = lookup();
    const auto it = table.find(type);
    if (it == table.end()) return nullptr;
    for (const auto& row : Rows()) {
        if (row.index == it->second) return row.make();
    }
    return nullptr;
}

}  // namespace Tanglow::Common
