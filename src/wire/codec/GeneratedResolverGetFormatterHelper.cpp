#include "wire/codec/GeneratedResolverGetFormatterHelper.h"

#include <optional>
#include <vector>

#include "wire/codec/ArrayFormatter.h"
#include "wire/formatters/BundleFormatter.h"
#include "wire/formatters/CropFormatter.h"
#include "wire/formatters/DayFormatter.h"
#include "wire/formatters/EquipFormatter.h"
#include "wire/formatters/ItemEditsFormatter.h"
#include "wire/formatters/ItemMoveFormatter.h"
#include "wire/formatters/LevelFormatter.h"
#include "wire/formatters/MissionFormatter.h"
#include "wire/formatters/MonsterFormatter.h"
#include "wire/formatters/NPCFormatter.h"
#include "wire/formatters/PetFormatter.h"
#include "wire/formatters/PropFormatter.h"
#include "wire/formatters/RequestChooseRoleBundleFormatter.h"
#include "wire/formatters/RequestCreateRoleBundleFormatter.h"
#include "wire/formatters/RequestDeleteRoleBundleFormatter.h"
#include "wire/formatters/RequestEditTeamBundleFormatter.h"
#include "wire/formatters/RequestEnterWorldBundleFormatter.h"
#include "wire/formatters/RequestExpTableBundleFormatter.h"
#include "wire/formatters/RequestFarmActionBundleFormatter.h"
#include "wire/formatters/RequestFarmBundleFormatter.h"
#include "wire/formatters/RequestFertilizeBundleFormatter.h"
#include "wire/formatters/RequestLoginBundleFormatter.h"
#include "wire/formatters/RequestLogoutBundleFormatter.h"
#include "wire/formatters/RequestNPCIntroBundleFormatter.h"
#include "wire/formatters/RequestPetWearBundleFormatter.h"
#include "wire/formatters/RequestPetsFeedBundleFormatter.h"
#include "wire/formatters/RequestPetsListBundleFormatter.h"
#include "wire/formatters/RequestPlayerBundleFormatter.h"
#include "wire/formatters/RequestPlayerWearBundleFormatter.h"
#include "wire/formatters/RequestReConnectionBundleFormatter.h"
#include "wire/formatters/RequestRegisterAccBundleFormatter.h"
#include "wire/formatters/RequestResultBundleFormatter.h"
#include "wire/formatters/RequestRolesBundleFormatter.h"
#include "wire/formatters/RequestSellItemsBundleFormatter.h"
#include "wire/formatters/RequestSpreadSeedBundleFormatter.h"
#include "wire/formatters/RequestStageBundleFormatter.h"
#include "wire/formatters/RequestUpdateBagBundleFormatter.h"
#include "wire/formatters/RequestUseMosaicFormatter.h"
#include "wire/formatters/ResponeBagBundleFormatter.h"
#include "wire/formatters/ResponeBagEditBundleFormatter.h"
#include "wire/formatters/ResponeChangeServerBundleFormatter.h"
#include "wire/formatters/ResponeEditTeamBundleFormatter.h"
#include "wire/formatters/ResponeExpTableFormatter.h"
#include "wire/formatters/ResponeFarmBundleFormatter.h"
#include "wire/formatters/ResponeMissionBundleFormatter.h"
#include "wire/formatters/ResponeNPCIntroBundleFormatter.h"
#include "wire/formatters/ResponePetsListBundleFormatter.h"
#include "wire/formatters/ResponePlayerBundleFormatter.h"
#include "wire/formatters/ResponeReConnectionBundleFormatter.h"
#include "wire/formatters/ResponeRegisterBundleFormatter.h"
#include "wire/formatters/ResponeRejectBundleFormatter.h"
#include "wire/formatters/ResponeResultBundleFormatter.h"
#include "wire/formatters/ResponeRolesBundleFormatter.h"
#include "wire/formatters/ResponeSignInFormBundleFormatter.h"
#include "wire/formatters/ResponeStageBundleFormatter.h"
#include "wire/formatters/ResponeTokenBundleFormatter.h"
#include "wire/formatters/ResponeUserBundleFormatter.h"
#include "wire/formatters/ResponeVersionBundleFormatter.h"
#include "wire/formatters/RoleFormatter.h"
#include "wire/formatters/SkillTypeFormatter.h"
#include "wire/formatters/WaveFormatter.h"
#include "wire/formatters/interface_skillFormatter.h"

namespace Tanglow::Common {
namespace {

using Factory = std::unique_ptr<Net::FormatterBase> (*)();

struct Row {
    int index;
    std::type_index type;
    Factory make;
};

template <class T, class Formatter>
Row CodecRow(int index) {
    return {index, typeid(T), [] { return std::unique_ptr<Net::FormatterBase>(new Formatter()); }};
}

template <class E>
Row ArrayRow(int index) {
    return {index, typeid(std::vector<E>),
            [] { return std::unique_ptr<Net::FormatterBase>(new Net::ArrayFormatter<E>()); }};
}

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
        CodecRow<Quorvale::SkillType, SkillTypeFormatter>(13),
        CodecRow<Quorvale::interface_skill, interface_skillFormatter>(14),
        CodecRow<::RequestReConnectionBundle, ::RequestReConnectionBundleFormatter>(15),
        CodecRow<::ResponeReConnectionBundle, ::ResponeReConnectionBundleFormatter>(16),
        CodecRow<Bundle, BundleFormatter>(17),
        CodecRow<Crop, CropFormatter>(18),
        CodecRow<Day, DayFormatter>(19),
        CodecRow<Equip, EquipFormatter>(20),
        CodecRow<ItemEdits, ItemEditsFormatter>(21),
        CodecRow<ItemMove, ItemMoveFormatter>(22),
        CodecRow<Level, LevelFormatter>(23),
        CodecRow<Mission, MissionFormatter>(24),
        CodecRow<Monster, MonsterFormatter>(25),
        CodecRow<NPC, NPCFormatter>(26),
        CodecRow<Pet, PetFormatter>(27),
        CodecRow<Prop, PropFormatter>(28),
        CodecRow<RequestChooseRoleBundle, RequestChooseRoleBundleFormatter>(29),
        CodecRow<RequestCreateRoleBundle, RequestCreateRoleBundleFormatter>(30),
        CodecRow<RequestDeleteRoleBundle, RequestDeleteRoleBundleFormatter>(31),
        CodecRow<RequestEditTeamBundle, RequestEditTeamBundleFormatter>(32),
        CodecRow<RequestEnterWorldBundle, RequestEnterWorldBundleFormatter>(33),
        CodecRow<RequestExpTableBundle, RequestExpTableBundleFormatter>(34),
        CodecRow<RequestFarmActionBundle, RequestFarmActionBundleFormatter>(35),
        CodecRow<RequestFarmBundle, RequestFarmBundleFormatter>(36),
        CodecRow<RequestFertilizeBundle, RequestFertilizeBundleFormatter>(37),
        CodecRow<RequestLoginBundle, RequestLoginBundleFormatter>(38),
        CodecRow<RequestLogoutBundle, RequestLogoutBundleFormatter>(39),
        CodecRow<RequestNPCIntroBundle, RequestNPCIntroBundleFormatter>(40),
        CodecRow<RequestPetsFeedBundle, RequestPetsFeedBundleFormatter>(41),
        CodecRow<RequestPetsListBundle, RequestPetsListBundleFormatter>(42),
        CodecRow<RequestPetWearBundle, RequestPetWearBundleFormatter>(43),
        CodecRow<RequestPlayerBundle, RequestPlayerBundleFormatter>(44),
        CodecRow<RequestPlayerWearBundle, RequestPlayerWearBundleFormatter>(45),
        CodecRow<RequestRegisterAccBundle, RequestRegisterAccBundleFormatter>(46),
        CodecRow<RequestResultBundle, RequestResultBundleFormatter>(47),
        CodecRow<RequestRolesBundle, RequestRolesBundleFormatter>(48),
        CodecRow<RequestSellItemsBundle, RequestSellItemsBundleFormatter>(49),
        CodecRow<RequestSpreadSeedBundle, RequestSpreadSeedBundleFormatter>(50),
        CodecRow<RequestStageBundle, RequestStageBundleFormatter>(51),
        CodecRow<RequestUpdateBagBundle, RequestUpdateBagBundleFormatter>(52),
        CodecRow<RequestUseMosaic, RequestUseMosaicFormatter>(53),
        CodecRow<ResponeBagBundle, ResponeBagBundleFormatter>(54),
        CodecRow<ResponeBagEditBundle, ResponeBagEditBundleFormatter>(55),
        CodecRow<ResponeChangeServerBundle, ResponeChangeServerBundleFormatter>(56),
        CodecRow<ResponeEditTeamBundle, ResponeEditTeamBundleFormatter>(57),
        CodecRow<ResponeExpTable, ResponeExpTableFormatter>(58),
        CodecRow<ResponeFarmBundle, ResponeFarmBundleFormatter>(59),
        CodecRow<ResponeMissionBundle, ResponeMissionBundleFormatter>(60),
        CodecRow<ResponeNPCIntroBundle, ResponeNPCIntroBundleFormatter>(61),
        CodecRow<ResponePetsListBundle, ResponePetsListBundleFormatter>(62),
        CodecRow<ResponePlayerBundle, ResponePlayerBundleFormatter>(63),
        CodecRow<ResponeRegisterBundle, ResponeRegisterBundleFormatter>(64),
        CodecRow<ResponeRejectBundle, ResponeRejectBundleFormatter>(65),
        CodecRow<ResponeResultBundle, ResponeResultBundleFormatter>(66),
        CodecRow<ResponeRolesBundle, ResponeRolesBundleFormatter>(67),
        CodecRow<ResponeSignInFormBundle, ResponeSignInFormBundleFormatter>(68),
        CodecRow<ResponeStageBundle, ResponeStageBundleFormatter>(69),
        CodecRow<ResponeTokenBundle, ResponeTokenBundleFormatter>(70),
        CodecRow<ResponeUserBundle, ResponeUserBundleFormatter>(71),
        CodecRow<ResponeVersionBundle, ResponeVersionBundleFormatter>(72),
        CodecRow<Role, RoleFormatter>(73),
        CodecRow<Wave, WaveFormatter>(74),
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
