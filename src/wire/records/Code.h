#pragma once
#include <cstdint>

namespace Tanglow::Common {

// The command code that heads every TCP frame.
enum class Code : uint16_t {
    None = 0,  // in the reply-wait fields: no reply awaited
    RequestLogin = 1,
    ResponeRoles = 2,
    RequestCreateRole = 3,
    RequestDeleteRole = 4,
    RequestChooseRole = 5,
    ResponeUser = 6,
    RequestRoles = 7,
    RequestRegisterAcc = 8,
    RequestLogout = 9,
    RequestEnterWorld = 11,
    ResponePlayer = 12,
    RequestEditTeam = 14,
    RequestPlayerInfo = 15,
    ResponeRegisterAcc = 16,
    ResponeEditTeam = 17,
    RequestExpTable = 18,
    ResponeExpTable = 19,
    ResponePetsList = 21,
    RequestFeed = 22,
    RequestStage = 31,
    ResponeStage = 32,
    RequestResult = 33,
    ResponeResult = 34,
    ResponeMission = 36,
    ResponeFarm = 51,
    RequestSpreadSeed = 52,
    RequestFarmAction = 53,
    RequestFertilize = 54,
    RequestUpdateFarm = 56,
    ResponeSignInForm = 71,
    ResponeBag = 101,
    RequestSellItems = 102,
    RequestPlayerWear = 104,
    RequestPetWear = 106,
    ResponeBagEdit = 108,
    RequestUseMosaic = 109,
    RequestUpdateBag = 111,
    ResponeNPCIntro = 303,
    RequestNPCIntro = 302,
    ResponeChangeServer = 999,
    ResponeVersion = 1000,  // its body arrives plain
    ResponeToken = 1001,
    RequestReConnection = 1002,
    ResponeReConnection = 1003,
    ResponeError = 1025,
    DecodeFail = 65535,
};

}  // namespace Tanglow::Common
