// One reply body handed to the TCP client's dispatcher under every reply code: whatever it holds,
// the client's statics and the store stay consistent (the wait fields agree, the time-out stays in
// its range, the account record is still there, nothing is half applied by a failed decode).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "data/store/Infoinspector.h"
#include "data/tables/DataBaseManager.h"
#include "data/tables/DataBaseUser.h"
#include "engine/platform/Log.h"
#include "net/tcp/TCPconnection.h"

namespace {

using Tanglow::Common::Code;

void Check(bool ok) {
    if (!ok) std::abort();
}

constexpr Code kCodes[] = {Code::ResponeRoles,       Code::ResponeUser,         Code::ResponePlayer,
                           Code::ResponeRegisterAcc, Code::ResponeEditTeam,     Code::ResponeExpTable,
                           Code::ResponePetsList,    Code::ResponeStage,        Code::ResponeResult,
                           Code::ResponeMission,     Code::ResponeFarm,         Code::ResponeBagEdit,
                           Code::ResponeNPCIntro,    Code::ResponeChangeServer, Code::ResponeVersion,
                           Code::ResponeToken,       Code::ResponeReConnection, Code::ResponeError,
                           Code::ResponeSignInForm,  Code::ResponeBag,          Code::DecodeFail};

void CheckState() {
    const int16_t amount = TCPconnection::bundleAmount.load();
    Check(amount >= 0);
    Check(TCPconnection::GetWaitRespone() ==
          (amount != 0 || TCPconnection::targetBundle.load() != Code::None));
    Check(TCPconnection::Timeout >= 0 && TCPconnection::Timeout <= 300);
    Check(Quorvale::Infoinspector::GetCurrentUserInfo() != nullptr);
    Check(!TCPconnection::HasStream());  // a change-server reply never connects without a component
    if (const auto& table = Quorvale::DataBaseManager::GetPlayerExpTable())
        for (int16_t level = -1; level <= static_cast<int16_t>(table->size()); ++level)
            (void)Quorvale::DataBaseManager::GetPlayerExpLimit(level);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int quiet = engine::Log::AddSink([](engine::LogLevel, std::string_view) {});
    (void)quiet;
    if (size < 2) return 0;
    Quorvale::Infoinspector::Reset();
    Quorvale::DataBaseManager::ResetStatics();
    Quorvale::Infoinspector::CurrentUserInfo = std::make_shared<Quorvale::DataBaseUser>();
    TCPconnection::Timeout = 10;
    // The first two bytes set the reply wait: an amount and whether code 32 is awaited too.
    TCPconnection::SetBundleAmount(static_cast<int16_t>(data[0] % 8));
    TCPconnection::SetTargetBundle(data[1] & 1 ? Code::ResponeStage : Code::None);
    TCPconnection::SetWaitRespone(true);
    const std::vector<uint8_t> body(data + 2, data + size);
    for (Code code : kCodes) {
        const std::string tokenBefore = TCPconnection::Token;
        BundleCommand command{code, body};
        TCPconnection::Dispatch(command);
        CheckState();
        // Only replies that carry a token may change it.
        if (code == Code::ResponeRoles || code == Code::ResponeStage || code == Code::ResponeSignInForm)
            Check(TCPconnection::Token == tokenBefore);
    }
    TCPconnection::Dispatch(BundleCommand{Code::ResponeToken, std::nullopt});
    CheckState();
    Quorvale::Infoinspector::Reset();
    Quorvale::DataBaseManager::ResetStatics();
    return 0;
}
