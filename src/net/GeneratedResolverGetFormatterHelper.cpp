/*
 * Maps a C++ type to a newly made formatter for it, through one hand-numbered list of rows. Each
 * row ties an integer index to a runtime type key and to a function that builds the matching
 * formatter. On first use the list is turned into a hash table from type to index; a request looks
 * up its index there, then walks the list for the row with that index and runs its factory. List
 * and table are built once and then only read, so the formatters are the only objects made per
 * request.
 */
#include "net/GeneratedResolverGetFormatterHelper.h"

#include <optional>
#include <vector>

#include "net/ArrayFormatter.h"
#include "net/formatters/BundleFormatter.h"
#include "net/formatters/CropFormatter.h"
#include "net/formatters/DayFormatter.h"
#include "net/formatters/EquipFormatter.h"
#include "net/formatters/ItemEditsFormatter.h"
#include "net/formatters/interface_skillFormatter.h"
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
#include "net/formatters/SkillTypeFormatter.h"
#include "net/formatters/WaveFormatter.h"

namespace Tanglow::Common {
namespace {

using Factory = std::unique_ptr<Net::FormatterBase> (*)();

// One registration. It is an aggregate filled by position, so the order of the members must match
// the braces in CodecRow and ArrayRow. std::type_index has no default constructor, so a Row can't
// be created empty and filled in later.
struct Row {
    // The link between the two steps of GetFormatter: the table yields this number and the scan
    // compares against it. It has to be unique, because with two rows sharing a number the scan
    // stops at the earlier one and the later type would receive the wrong formatter.
    int index;
    std::type_index type;
    // A plain function pointer, so a row holds no formatter and nothing is constructed until a
    // request reaches it.
    Factory make;
};

// Makes the row for a type that has its own formatter class. The type and the formatter are named
// separately and nothing here checks that they belong together; the compiler only demands that the
// formatter can be default-constructed and that its pointer converts to Net::FormatterBase.
template <class T, class Formatter>
Row CodecRow(int index) {
    // The lambda captures nothing, which is what lets it convert to the Factory pointer; the
    // formatter class is fixed by the template argument. Capturing even the index would stop this
    // from compiling.
    return {index, typeid(T), [] { return std::unique_ptr<Net::FormatterBase>(new Formatter()); }};
}

// Makes the row for a list of elements. The caller names the element, not the list:
// ArrayRow<std::optional<Crop>>(0) registers std::vector<std::optional<Crop>>.
template <class E>
Row ArrayRow(int index) {
    // The key is the exact vector type. A request for std::vector<Crop>, without the optional, is
    // a different type_index and doesn't match the row for std::vector<std::optional<Crop>>.
    return {index, typeid(std::vector<E>), [] { return std::unique_ptr<Net::FormatterBase>(new Net::ArrayFormatter<E>()); }};
}

// The single source for both the table and the scan. A new type needs one row here with an unused
// index.
const std::vector<Row>& Rows() {
    // Being local to the function, the list is built on the first call, so it is ready even if
    // another static initializer asks for a formatter. Concurrent first calls wait for the one
    // initialization.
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

// Exposes the type-to-index table by const reference; the reference stays valid until static
// destruction at program exit.
const std::unordered_map<std::type_index, int>& GeneratedResolverGetFormatterHelper::lookup() {
    static const std::unordered_map<std::type_index, int> table = [] {
        std::unordered_map<std::type_index, int> map;
        // Room for the rows numbered 0 to 74, so filling the table causes no rehash. It is a size
        // hint, not a limit: further rows would still be stored.
        map.reserve(75);
        const auto& rows = Rows();
        // emplace leaves an existing key alone, so if a type were listed twice the earlier row's
        // index would stay and the later row would be silently ignored.
        for (const auto& row : rows) map.emplace(row.type, row.index);
        return map;
    }();
    return table;
}

// Returns a new formatter on each successful call and hands its ownership to the caller; nothing
// is cached here. For example, typeid(Crop) gives index 18, the scan passes rows 0 to 17, and the
// next row makes a CropFormatter.
std::unique_ptr<Net::FormatterBase> GeneratedResolverGetFormatterHelper::GetFormatter(std::type_index type) {
    const auto& table = lookup();
    const auto it = table.find(type);
    // An unregistered type is an ordinary result, not an error: the caller gets a null pointer and
    // has to test for it. std::optional<Crop> on its own ends here, since only Crop and the vector
    // of optionals have rows.
    if (it == table.end()) return nullptr;
    // Searches by the stored index rather than using it as a vector position, so rows may be
    // reordered or numbers skipped without changing the result. The cost is a linear walk after
    // the hash lookup, at its longest for index 74.
    for (const auto& row : Rows()) {
        if (row.index == it->second) return row.make();
    }
    return nullptr;
}

}  // namespace Tanglow::Common
