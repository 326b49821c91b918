/*
 * Runs the game's TCP link from one live component: it connects, sends request records as
 * enciphered frames and applies the replies. A connect attempt yields a socket, which Open wraps
 * in the shared TcpLink. Request methods fill a record and pass it to Send, which adds the current
 * Token. Each frame OnFrame calls MainLoop, which takes queued replies and hands them to Dispatch;
 * Apply decodes each one and updates the statics, and Dispatch then updates the wait flags that
 * others poll. The stream, Token and wait state are static, so code that replaces the component or
 * the link must keep them consistent.
 */
#include "net/tcp/TCPconnection.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "data/store/Infoinspector.h"
#include "data/tables/DataBaseManager.h"
#include "engine/core/Object.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Time.h"
#include "engine/tasks/Waits.h"
#include "net/config/TcpServerConfig.h"
#include "net/tcp/TcpConnectAttempt.h"
#include "net/tcp/TcpLink.h"
#include "wire/cipher/PacketTool.h"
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
#include "wire/formatters/RequestPetsFeedBundleFormatter.h"
#include "wire/formatters/RequestPlayerBundleFormatter.h"
#include "wire/formatters/RequestReConnectionBundleFormatter.h"
#include "wire/formatters/RequestRegisterAccBundleFormatter.h"
#include "wire/formatters/RequestResultBundleFormatter.h"
#include "wire/formatters/RequestRolesBundleFormatter.h"
#include "wire/formatters/RequestSellItemsBundleFormatter.h"
#include "wire/formatters/RequestSpreadSeedBundleFormatter.h"
#include "wire/formatters/RequestStageBundleFormatter.h"
#include "wire/formatters/RequestUpdateBagBundleFormatter.h"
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
#include "wire/formatters/ResponeStageBundleFormatter.h"
#include "wire/formatters/ResponeTokenBundleFormatter.h"
#include "wire/formatters/ResponeUserBundleFormatter.h"
#include "wire/formatters/ResponeVersionBundleFormatter.h"

using engine::Log;
using Tanglow::Common::Code;
namespace Common = Tanglow::Common;
using Tanglow::Net::MessagePackSerializer;

namespace {

// A version reply's Timeout above this is refused: a scene would wait that long for replies.
constexpr int kMaxTimeoutSeconds = 300;

// The flag the listener of the current stream was started with.
int g_streamFlag = 0;

engine::StaticReset g_reset([] {
    // The stream belongs to the statics, so a new world closes the last one's.
    TCPconnection::ResetChannel();
    // ResetChannel has already cleared instance_, so a component left from the previous world
    // returns early from OnFrame and OnDestroy. With the count back at 0, the next OnCreate can
    // claim the role.
    TCPconnection::TCPcount = 0;
    TCPconnection::AssetHostname.clear();
    TCPconnection::Timeout = 10;
    TCPconnection::launchTime = Common::DateTime{};
    TCPconnection::BreakConnectNetWork = false;
    TCPconnection::Status.store(TCPconnection::ConnectStatus::Disconnect);
    TCPconnection::waitRespone.store(false);
    TCPconnection::Token.clear();
    TCPconnection::targetBundle.store(Code::None);
    TCPconnection::bundleAmount.store(0);
    TCPconnection::latestBundle.reset();
    TCPconnection::Shell = {};
    TCPconnection::AllowedHosts.clear();
    TCPconnection::ChangeServerHost.clear();
    // Clear drops the handlers but leaves the event's id counter running, so an id kept from the
    // previous world cannot match a handler subscribed later.
    TCPconnection::OnConnectionChanged.Clear();
});

// Builds a request's time as launchTime plus the engine's unscaled seconds converted to ticks. At
// 2.5 seconds it adds 2.5 times TicksPerSecond, rounded to the nearest tick, and keeps
// launchTime's kind. A ResponeVersion reply sets launchTime; until then the sum starts from a
// default DateTime.
Common::DateTime StampTime() {
    const int64_t ticks = TCPconnection::launchTime.Ticks() +
                          static_cast<int64_t>(std::llround(double(engine::Time::unscaledTime()) *
                                                            double(Common::DateTime::TicksPerSecond)));
    return Common::DateTime(ticks, TCPconnection::launchTime.GetKind());
}

// Turns a reply body into a record and reports three separate failures: no body, a body that does
// not deserialize, and a body that deserializes to nil. A true result guarantees that out holds a
// value, which is why the cases in Apply dereference it without another test.
template <class T>
bool Decode(const BundleCommand& command, std::optional<T>& out, std::string* error) {
    if (!command.data) {
        *error = "no data";
        return false;
    }
    if (!MessagePackSerializer::Deserialize(*command.data, out, error)) return false;
    if (!out) {
        *error = "nil record";
        return false;
    }
    return true;
}

}  // namespace

// Drops the shared link and the static channel state without firing the connection event or
// touching Status. The pointer is moved out first, so the static stream is already empty while the
// link closes.
void TCPconnection::ResetChannel() {
    if (stream) {
        std::shared_ptr<TcpLink> closing = std::move(stream);
        stream.reset();
        closing->Close();
    }
    instance_ = nullptr;
    g_streamFlag = 0;
    awaitingFrames_ = 0;
}

TCPconnection* TCPconnection::Instance() { return instance_; }

// Gives the log name of a code, or its number as text when the table has no entry: 2 gives
// "ResponeRoles", 13 gives "13". The table is built once, on the first call. Each TcpLink is also
// handed this function for its own naming.
std::string TCPconnection::CodeName(uint16_t code) {
    static const std::map<uint16_t, const char*> names = {
        {1, "RequestLogin"},           {2, "ResponeRoles"},           {3, "RequestCreateRole"},
        {4, "RequestDeleteRole"},      {5, "RequestChooseRole"},      {6, "ResponeUser"},
        {7, "RequestRoles"},           {8, "RequestRegisterAcc"},     {9, "RequestLogout"},
        {11, "RequestEnterWorld"},     {12, "ResponePlayer"},         {14, "RequestEditTeam"},
        {15, "RequestPlayerInfo"},     {16, "ResponeRegisterAcc"},    {17, "ResponeEditTeam"},
        {18, "RequestExpTable"},       {19, "ResponeExpTable"},       {21, "ResponePetsList"},
        {22, "RequestFeed"},           {31, "RequestStage"},          {32, "ResponeStage"},
        {33, "RequestResult"},         {34, "ResponeResult"},         {36, "ResponeMission"},
        {51, "ResponeFarm"},           {52, "RequestSpreadSeed"},     {53, "RequestFarmAction"},
        {54, "RequestFertilize"},      {56, "RequestUpdateFarm"},     {71, "ResponeSignInForm"},
        {101, "ResponeBag"},           {102, "RequestSellItems"},     {104, "RequestPlayerWear"},
        {106, "RequestPetWear"},       {108, "ResponeBagEdit"},       {109, "RequestUseMosaic"},
        {111, "RequestUpdateBag"},     {302, "RequestNPCIntro"},      {303, "ResponeNPCIntro"},
        {999, "ResponeChangeServer"},  {1000, "ResponeVersion"},      {1001, "ResponeToken"},
        {1002, "RequestReConnection"}, {1003, "ResponeReConnection"}, {1025, "ResponeError"},
        {65535, "DecodeFail"}};
    auto it = names.find(code);
    return it != names.end() ? it->second : std::to_string(code);
}

// --- the component ---

void TCPconnection::OnCreate() {
    // A second component gives way to the live one. It returns before counted_ is set, and
    // OnDestroy tests that flag, so removing the duplicate does not close the live component's
    // link.
    if (TCPcount > 0) {
        Log::Warning("TCPconnection: one is alive already; this one removes its object");
        world().Destroy(object());
        return;
    }
    TCPcount = 1;
    counted_ = true;
    instance_ = this;
    world().KeepAcrossSceneLoads(object());
    BreakConnectNetWork = BreakConnect;
    // The callback captures this, so the registration must not outlive the component; OnDestroy
    // removes it before doing anything else.
    idleWaiter_ = world().AddIdleWaiter([this](int64_t maxWaitNs) { WaitForActivity(maxWaitNs); });
    TcpServerConfig config = TcpServerConfig::FromContent();
    AllowedHosts = config.allowedHosts;
    ChangeServerHost = config.changeServerHost;
}

// Counts both wait budgets down by one per frame, then handles replies. The first test keeps a
// component that is no longer the current one from draining the shared stream.
void TCPconnection::OnFrame() {
    if (instance_ != this) return;
    if (awaitingFrames_ > 0) --awaitingFrames_;
    if (connectWaitFrames_ > 0) --connectWaitFrames_;
    MainLoop();
}

// Spends the engine's idle time waiting on the network, for at most maxWaitNs. An unfinished
// connect attempt takes precedence, and is waited on while connectWaitFrames_ lasts. Otherwise the
// stream is waited on, but just while a sent request still has frames left or waitRespone is set;
// in other cases it returns at once.
void TCPconnection::WaitForActivity(int64_t maxWaitNs) {
    if (attempt_ && !attempt_->Done()) {
        if (connectWaitFrames_ > 0) attempt_->WaitFor(maxWaitNs);
    } else if (stream && (awaitingFrames_ > 0 || waitRespone.load())) {
        stream->WaitForActivity(maxWaitNs);
    }
}

// The attempt is stopped before the link is closed. In the other order, a connect task still alive
// could open a new stream after the close.
void TCPconnection::OnDisable() {
    StopAttempt();
    CloseLink();
}

void TCPconnection::OnQuit() {
    StopAttempt();
    CloseLink();
}

// Undoes OnCreate for the component that claimed the role. The idle waiter and the attempt belong
// to this object and go in any case, while the static link, count and instance_ are released just
// when this component is still the current one.
void TCPconnection::OnDestroy() {
    if (!counted_) return;
    world().RemoveIdleWaiter(idleWaiter_);
    StopAttempt();
    // A newer world may have reset the statics and woken its own component since.
    if (instance_ != this) return;
    CloseLink();
    TCPcount = 0;
    instance_ = nullptr;
}

// Fires the event on a change from true to false and on no other change. Setting false twice fires
// once, and setting true is silent. ConnectTask depends on this when it needs to force a
// notification.
void TCPconnection::SetIsConnection(bool value) {
    const bool was = isConnection;
    isConnection = value;
    if (was && !value) OnConnectionChanged.Fire();
}

void TCPconnection::SetisOnline(bool) {
    Status.store(ConnectStatus::Disconnect);
    Timeout = 0;
}

bool TCPconnection::HasStream() { return stream != nullptr; }

// Closes the shared link if there is one, so repeated calls are harmless. FlushLog comes after
// Close so that what the link logged while closing is written too. Status and isConnection keep
// their values; callers that need them changed do so themselves.
void TCPconnection::CloseLink() {
    if (!stream) return;
    std::shared_ptr<TcpLink> closing = std::move(stream);
    stream.reset();
    closing->Close();
    closing->FlushLog();
}

void TCPconnection::TcpClose() { CloseLink(); }

// Ends a running connect task and its attempt. The task goes first because its wait condition
// holds a raw pointer to the attempt; freeing the attempt while the task could still be polled
// would leave that pointer dangling.
void TCPconnection::StopAttempt() {
    if (connectTask_) StopTask(connectTask_);
    connectTask_ = {};
    attempt_.reset();  // cancels and joins at once
}

// Marks the client disconnected and shows the network-lost message, with 0 as the second argument
// when connecting is switched off and 2 otherwise. It does not close a stream or fire the
// connection event.
void TCPconnection::BreakNetWork() {
    Status.store(ConnectStatus::Disconnect);
    const int value = BreakConnectNetWork ? 0 : 2;
    if (Shell.showErrorText)
        Shell.showErrorText("網路斷線", value);
    else
        Log::Error("TCPconnection.BreakNetWork: no shell to show \"網路斷線\"");
}

void TCPconnection::Fail(const std::string& why) {
    Log::Warning("離開網路連線: " + why);
    BreakNetWork();
}

// Adopts a connected socket as the shared stream. Callers must have closed the previous link
// already, since the assignment here would replace it without calling Close. The flag is
// remembered for MainLoop, which reports the loss of a stream opened with flag 2.
void TCPconnection::Open(int fd, const std::string& host, int port, int flag) {
    SetIsConnection(true);
    g_streamFlag = flag;
    stream = std::make_shared<TcpLink>(fd, kMaxQueuedReplies, &TCPconnection::CodeName);
    Log::Info("Connect server Sucessful: " + host + ":" + std::to_string(port));
    Status.store(ConnectStatus::Connect);
}

// Connects synchronously: the calling thread is held in Wait until the attempt ends. An empty host
// or switched-off connecting returns before the present link is touched. A time-out or refusal
// just clears isConnection, which fires the event if it was true, while other failures show the
// message through Fail.
bool TCPconnection::TryConnectToTCP(const std::string& host, int port, int flag) {
    if (host.empty()) return false;
    if (BreakConnectNetWork) {
        Fail("connecting is switched off");
        return false;
    }
    StopAttempt();
    CloseLink();
    Status.store(ConnectStatus::Connecting);
    TcpConnectAttempt attempt(host, port, kConnectTimeoutMs);
    attempt.Wait();
    switch (attempt.outcome()) {
        case TcpConnectAttempt::Outcome::Connected:
            Open(attempt.TakeSocket(), host, port, flag);
            return true;
        case TcpConnectAttempt::Outcome::TimedOut:
        case TcpConnectAttempt::Outcome::Refused:
            SetIsConnection(false);
            return false;
        default:
            Fail(attempt.error());
            return false;
    }
}

// Connects without blocking the frame loop, trying up to the given number of times. host is taken
// by value because the coroutine outlives the call, and the static or member string it came from
// may change while the task is suspended. With reconnect set, it also drives the connecting
// animation and sends the reconnection request on success.
engine::Task TCPconnection::ConnectTask(std::string host, int port, int attempts, bool reconnect) {
    if (reconnect) {
        if (Shell.setConnectAnim) Shell.setConnectAnim(true);
        CloseLink();
    }
    bool connected = false;
    bool gaveUp = false;
    for (int i = 0; i < attempts && !connected && !gaveUp; ++i) {
        if (host.empty()) {
            gaveUp = true;
            break;
        }
        if (BreakConnectNetWork) {
            Fail("connecting is switched off");
            gaveUp = true;
            break;
        }
        // Both early exits above come before this close, so an empty host or switched-off
        // connecting does not itself cost a live link here.
        CloseLink();
        Status.store(ConnectStatus::Connecting);
        attempt_ = std::make_shared<TcpConnectAttempt>(host, port, kConnectTimeoutMs);
        // Gives WaitForActivity a fresh number of frames in which idle time may be spent waiting
        // on this attempt.
        connectWaitFrames_ = kAwaitConnectFrames;
        {
            // The time-out counts engine time, as every other wait of a task does.
            const engine::Clock* clock = &world().clock();
            const int64_t deadline =
                clock->unscaledTimeNs() + engine::Clock::SecondsToNs(kConnectTimeoutMs / 1000.0);
            // The task resumes when the worker has finished or the deadline has passed, whichever
            // comes first. The raw pointer stays valid during the wait because attempt_ keeps the
            // object alive and StopAttempt ends the task before releasing it.
            engine::WaitUntil done([raw = attempt_.get(), clock, deadline] {
                return raw->Done() || clock->unscaledTimeNs() >= deadline;
            });
            co_await done;
        }
        // Moving the attempt to a local empties attempt_, so WaitForActivity no longer sees a
        // pending connection and can turn to the stream once Open has set it.
        std::shared_ptr<TcpConnectAttempt> attempt = std::move(attempt_);
        if (!attempt->Done()) attempt->Cancel();  // the worker ends as timed out
        // The outcome is read after Wait so that the worker has ended, including when it was
        // cancelled on the line above.
        attempt->Wait();
        switch (attempt->outcome()) {
            case TcpConnectAttempt::Outcome::Connected:
                // Flag 2 marks a stream opened by this task, whose later loss MainLoop reports
                // through SetIsConnection(false).
                Open(attempt->TakeSocket(), host, port, 2);
                connected = true;
                break;
            case TcpConnectAttempt::Outcome::TimedOut:
            case TcpConnectAttempt::Outcome::Refused:
                SetIsConnection(false);
                // Leaves a frame between attempts, and none after the last. With attempts at 3,
                // failures at i = 0 and i = 1 wait for the next frame, and the failure at i = 2
                // ends the loop.
                if (i + 1 < attempts) co_await engine::NextFrame{};
                break;
            default:
                // Another attempt would fail the same way and show the popup again.
                Fail(attempt->error());
                gaveUp = true;
                break;
        }
    }
    if (reconnect) {
        if (connected) {
            if (!RequestReConnection())
                Log::Error("TCPconnection.CoTCPReTry: the reconnection request was not sent");
        } else if (!gaveUp) {
            Log::Warning("TCPconnection.CoTCPReTry: no connection after " + std::to_string(attempts) +
                         " attempts");
            // The failed attempts have already set isConnection to false, so setting false again
            // would fire nothing. Raising it to true first makes the second call a true-to-false
            // change, which tells subscribers that the retries are used up.
            SetIsConnection(true);
            SetIsConnection(false);
        }
        if (Shell.setConnectAnim) Shell.setConnectAnim(false);
    }
    // Clears the handle as the last step, so a later StopAttempt does not try to stop a task that
    // has run to its end.
    connectTask_ = {};
}

// Stops any attempt in progress before starting, so calling this repeatedly restarts the retry
// instead of running two tasks against the same stream.
void TCPconnection::TCPReTry() {
    StopAttempt();
    connectTask_ = StartTask(CoTCPReTry());
}

engine::Task TCPconnection::CoTCPReTry() {
    return ConnectTask(HostnameHaverServer, PORTHaverServer, kRetryAttempts, true);
}

// Makes a single attempt at the configured ChangeServerHost, without the animation or the
// reconnection request. If that host is empty, the task ends quietly and the present link stays
// open.
void TCPconnection::StartChangeServerThread() {
    StopAttempt();
    connectTask_ = StartTask(ConnectTask(ChangeServerHost, kChangeServerPort, 1, false));
}

// Compares the whole string exactly, so a difference in letter case is a mismatch and an empty
// list matches no host.
bool TCPconnection::IsAllowedHost(const std::string& host) {
    return std::find(AllowedHosts.begin(), AllowedHosts.end(), host) != AllowedHosts.end();
}

void TCPconnection::ChangeServer(const Common::ResponeChangeServerBundle& bundle) {
    // Checked before anything is closed: a refused host keeps the live link.
    const std::string host = bundle.IP.value_or(std::string());
    if (!IsAllowedHost(host)) {
        Log::Error("TCPconnection.ChangeServer: \"" + host + "\" is not a configured server; not followed");
        return;
    }
    TcpClose();
    StopAttempt();
    // The new address is stored as well as used, so a later TCPReTry goes to this server and not
    // to the one that sent the client here.
    HostnameHaverServer = host;
    PORTHaverServer = bundle.Port;
    connectTask_ = StartTask(ConnectTask(HostnameHaverServer, PORTHaverServer, 1, false));
}

// --- sending ---

bool TCPconnection::Encode(uint16_t code, std::span<const uint8_t> body, std::vector<uint8_t>& frame,
                           std::string* error) {
    // A tool keys itself once, so one kept across frames would go on with an old pass phrase.
    Tanglow::Net::PacketTool tool;
    return tool.BuildFrame(code, body, frame, error);
}

// Requires a live stream, since it is dereferenced directly. The send is bounded by
// kWriteTimeoutMs, and a failure is explained in error.
bool TCPconnection::WriteFrame(uint16_t code, const std::vector<uint8_t>& frame, std::string* error) {
    Log::Info("TCPconnection.Write: " + CodeName(code));
    return stream->Send(frame, kWriteTimeoutMs, error);
}

// Common path of the request methods: writes Token and, if asked, the time into the caller's
// record, then encodes and sends it. True means the frame was written, not that the server
// answered; the answer arrives later through MainLoop. A missing link is logged as a warning, and
// any other failure as an error.
template <class Record>
bool TCPconnection::Send(const char* name, Code code, Record& record, bool stamp) {
    record.Token = Token;
    if (stamp) record.time = StampTime();
    std::string error;
    switch (Write(static_cast<uint16_t>(code), record, &error)) {
        case WriteResult::Sent:
            // Opens the window of frames in which WaitForActivity waits on the stream for an
            // answer. MainLoop closes it when the first reply of any kind is taken.
            awaitingFrames_ = kAwaitReplyFrames;
            return true;
        case WriteResult::NotConnected:
            Log::Warning(std::string("TCPconnection.") + name + ": not connected; nothing sent");
            return false;
        case WriteResult::Failed:
            break;
    }
    if (code == Code::RequestReConnection)
        Log::Error("RequestReConnection請求斷網續連封包加密失敗: " + error);
    else
        Log::Error(std::string(name) + "封包加密失敗: " + error);
    return false;
}

bool TCPconnection::Login(const std::string& username, const std::string& password) {
    Common::RequestLoginBundle record;
    record.Mail = username;
    record.Password = password;
    record.Auth = std::string();
    if (Send("Login", Code::RequestLogin, record)) return true;
    if (GetisOnline() && HasStream()) {
        if (Shell.showErrorText) Shell.showErrorText("離線模式下嘗試使用連線功能。", 0);
    }
    return false;
}

bool TCPconnection::Register(const std::string& username, const std::string& password) {
    Common::RequestRegisterAccBundle record;
    record.Mail = username;
    record.Password = password;
    // TName is given the same text as Mail.
    record.TName = username;
    record.DeviceMode = engine::Application::Current().deviceModel;
    record.DeviceVersion = engine::Application::Current().operatingSystem;
    return Send("Register", Code::RequestRegisterAcc, record);
}

bool TCPconnection::CreateRole(const std::string& name, int32_t rid) {
    Common::RequestCreateRoleBundle record;
    record.RID = rid;
    record.Name = name;
    return Send("CreateRole", Code::RequestCreateRole, record);
}

bool TCPconnection::DeleteRole(int32_t roleID) {
    Common::RequestDeleteRoleBundle record;
    record.RoleID = roleID;
    return Send("DeleteRole", Code::RequestDeleteRole, record);
}

bool TCPconnection::RequestRolesList() {
    Common::RequestRolesBundle record;
    return Send("RequestRolesList", Code::RequestRoles, record);
}

bool TCPconnection::ChooseRole(int32_t UniqueID) {
    Common::RequestChooseRoleBundle record;
    record.RoleID = UniqueID;
    return Send("ChooseRole", Code::RequestChooseRole, record);
}

bool TCPconnection::Logout() {
    Common::RequestLogoutBundle record;
    return Send("Logout", Code::RequestLogout, record);
}

bool TCPconnection::EnterWorld(int32_t UniqueID) {
    Common::RequestEnterWorldBundle record;
    record.RoleID = UniqueID;
    if (Send("EnterWorld", Code::RequestEnterWorld, record)) return true;
    if (GetisOnline() && HasStream()) Log::Error("離線模式下嘗試使用連線功能");
    return false;
}

bool TCPconnection::RequestPlayerInfo() {
    Common::RequestPlayerBundle record;
    return Send("RequestPlayerInfo", Code::RequestPlayerInfo, record);
}

bool TCPconnection::RequestPetsFeed(int32_t petID, int32_t bagID, int16_t count) {
    Common::RequestPetsFeedBundle record;
    record.PetID = petID;
    record.BagID = bagID;
    record.Size = count;
    return Send("RequestPetsFeed", Code::RequestFeed, record);
}

// The method and its code are named differently: this one sends RequestUpdateFarm, which the log
// shows as code 56.
bool TCPconnection::RequestFarm() {
    Common::RequestFarmBundle record;
    return Send("RequestFarm", Code::RequestUpdateFarm, record);
}

bool TCPconnection::RequestSpreadSeed(const std::vector<int16_t>& indexs, int32_t uuid) {
    Common::RequestSpreadSeedBundle record;
    record.Indexs = indexs;
    record.UUID = uuid;
    return Send("RequestSpreadSeed", Code::RequestSpreadSeed, record);
}

namespace {
// Returns a copy of the indices with -1 appended as an end mark: {3, 5} becomes {3, 5, -1}, and an
// empty list becomes {-1}. Harvesting and watering use it, while RequestSpreadSeed and
// RequestFertilize send their lists as given.
std::vector<int16_t> Terminated(const std::vector<int16_t>& indexs) {
    std::vector<int16_t> out = indexs;
    out.push_back(-1);
    return out;
}
}  // namespace

bool TCPconnection::RequestHarvest(const std::vector<int16_t>& indexs) {
    Common::RequestFarmActionBundle record;
    // Harvesting and watering share one code and record; Action tells them apart, 2 here and 1 in
    // RequestWatering.
    record.Action = 2;
    record.Indexs = Terminated(indexs);
    return Send("RequestHarvest", Code::RequestFarmAction, record);
}

bool TCPconnection::RequestWatering(const std::vector<int16_t>& indexs) {
    Common::RequestFarmActionBundle record;
    record.Action = 1;
    record.Indexs = Terminated(indexs);
    return Send("RequestWatering", Code::RequestFarmAction, record);
}

bool TCPconnection::RequestFertilize(const std::vector<int16_t>& indexs, int32_t uuid, int16_t count) {
    Common::RequestFertilizeBundle record;
    record.Indexs = indexs;
    record.UUID = uuid;
    record.Size = count;
    return Send("RequestFertilize", Code::RequestFertilize, record);
}

bool TCPconnection::RequestSellItems(uint8_t action, const std::vector<Common::ItemMove>& props,
                                     const std::vector<int32_t>& equipID) {
    Common::RequestSellItemsBundle record;
    record.Action = action;
    // Creates the list before filling it, so a sale with no props carries an empty list and not an
    // absent one.
    record.props.emplace();
    for (const auto& prop : props) record.props->emplace_back(prop);
    record.Equip = equipID;
    return Send("RequestSellItems", Code::RequestSellItems, record);
}

bool TCPconnection::RequestCurrentPlayerBag() {
    Common::RequestUpdateBagBundle record;
    return Send("RequestCurrentPlayerBag", Code::RequestUpdateBag, record);
}

bool TCPconnection::RequestEditTeam(const std::vector<std::vector<int32_t>>& team) {
    Common::RequestEditTeamBundle record;
    // As with props in RequestSellItems, the outer list exists even when team is empty. Each place
    // is then added as its own inner list, in the order given.
    record.Team.emplace();
    for (const auto& place : team) record.Team->emplace_back(place);
    return Send("RequestEditTeam", Code::RequestEditTeam, record);
}

bool TCPconnection::RequestExpChart() {
    Common::RequestExpTableBundle record;
    return Send("RequestExpChart", Code::RequestExpTable, record);
}

bool TCPconnection::RequestNPCIntro() {
    Common::RequestNPCIntroBundle record;
    return Send("RequestNPCIntro", Code::RequestNPCIntro, record);
}

bool TCPconnection::RequestStage(int32_t chapter, int32_t section) {
    Common::RequestStageBundle record;
    record.Chapter = chapter;
    record.Section = section;
    return Send("RequestStage", Code::RequestStage, record);
}

// Sends the outcome of a stage. When a ResponeResult reply arrives, Apply keeps it in
// latestBundle, where the caller can pick it up.
bool TCPconnection::RequestResult(int32_t chapter, int32_t section, uint8_t action,
                                  const std::vector<bool>& stars) {
    Common::RequestResultBundle record;
    record.Chapter = chapter;
    record.Section = section;
    record.Action = action;
    record.Star = stars;
    return Send("RequestResult", Code::RequestResult, record);
}

// Sends the reconnection request with stamping off, so the record's time keeps its default. A
// stream that cannot be written to is logged first, but the send is still tried and its result is
// what counts. The record type is qualified with :: because it lives in the global namespace,
// unlike the other request records.
bool TCPconnection::RequestReConnection() {
    if (stream && !stream->CanWrite()) Log::Error("CanWrite = false，待觀察請後端確認是否斷線");
    ::RequestReConnectionBundle record;
    return Send("RequestReConnection", Code::RequestReConnection, record, false);
}

bool TCPconnection::RequestCurrentPlayerPets() {
    Log::Error("TCPconnection.RequestCurrentPlayerPets: not implemented");
    return false;
}

bool TCPconnection::RequestCurrentPlayerInverntory() {
    Log::Error("TCPconnection.RequestCurrentPlayerInverntory: not implemented");
    return false;
}

bool TCPconnection::RequestCurrentPlayerInventoryPets() {
    Log::Error("TCPconnection.RequestCurrentPlayerInventoryPets: not implemented");
    return false;
}

// --- the dispatcher ---

std::size_t TCPconnection::MainLoop() {
    if (!stream) return 0;
    stream->FlushLog();
    // Takes a limited batch so that a burst of replies is spread over several frames.
    std::vector<BundleCommand> replies = stream->Take(kMaxRepliesPerFrame);
    if (!replies.empty()) awaitingFrames_ = 0;
    for (const BundleCommand& reply : replies) {
        Dispatch(reply);
        if (!stream) break;  // a handler closed or replaced the stream; the rest went with it
    }
    if (stream && stream->Ended()) {
        // Lost is read before the link is closed, so the answer describes how the stream ended by
        // itself and not the Close below.
        const bool lost = stream->Lost();
        std::shared_ptr<TcpLink> ended = std::move(stream);
        stream.reset();
        ended->Close();
        ended->FlushLog();
        // Streams from ConnectTask carry flag 2 and fire the event here if isConnection was still
        // true. A stream opened through TryConnectToTCP with another flag ends without a
        // notification.
        if (lost && g_streamFlag == 2 && instance_) instance_->SetIsConnection(false);
    }
    // Counts the replies taken, not those dispatched: if three are taken and the first handler
    // closes the stream, the result is still 3.
    return replies.size();
}

// Decodes one reply by its code and stores what the client keeps from it. False means that error
// has been filled in. Cases that just return Decode check that the body is well formed and keep
// nothing. Where Token is assigned, a reply without one empties it, and later requests then carry
// the empty token.
bool TCPconnection::Apply(const BundleCommand& command, std::string* error) {
    switch (command.code) {
        case Code::ResponeRoles: {
            std::optional<Common::ResponeRolesBundle> r;
            return Decode(command, r, error);
        }
        case Code::ResponeUser: {
            std::optional<Common::ResponeUserBundle> r;
            if (!Decode(command, r, error)) return false;
            Quorvale::Infoinspector::SetCurrentUserInfo(r);
            Token = r->Token.value_or(std::string());
            AssetHostname = r->Res.value_or(std::string());
            return true;
        }
        case Code::ResponePlayer: {
            std::optional<Common::ResponePlayerBundle> r;
            if (!Decode(command, r, error)) return false;
            Token = r->Token.value_or(std::string());
            return true;
        }
        case Code::ResponeRegisterAcc: {
            std::optional<Common::ResponeRegisterBundle> r;
            if (!Decode(command, r, error)) return false;
            Token = r->Token.value_or(std::string());
            Quorvale::Infoinspector::isRegister = r->Result;
            return true;
        }
        case Code::ResponeEditTeam: {
            std::optional<Common::ResponeEditTeamBundle> r;
            return Decode(command, r, error);
        }
        case Code::ResponeExpTable: {
            std::optional<Common::ResponeExpTable> r;
            if (!Decode(command, r, error)) return false;
            Quorvale::DataBaseManager::SetPlayerExpTable(r);
            return true;
        }
        case Code::ResponePetsList: {
            std::optional<Common::ResponePetsListBundle> r;
            return Decode(command, r, error);
        }
        case Code::ResponeStage: {
            std::optional<Common::ResponeStageBundle> r;
            return Decode(command, r, error);
        }
        case Code::ResponeResult: {
            std::optional<Common::ResponeResultBundle> r;
            if (!Decode(command, r, error)) return false;
            // Moved rather than copied, as r is not used again; a newer result replaces the
            // previous one.
            latestBundle = std::move(r);
            return true;
        }
        case Code::ResponeMission: {
            std::optional<Common::ResponeMissionBundle> r;
            if (!Decode(command, r, error)) return false;
            Quorvale::DataBaseManager::SetStage(r);
            return true;
        }
        case Code::ResponeFarm: {
            std::optional<Common::ResponeFarmBundle> r;
            return Decode(command, r, error);
        }
        case Code::ResponeBagEdit: {
            std::optional<Common::ResponeBagEditBundle> r;
            return Decode(command, r, error);
        }
        case Code::ResponeNPCIntro: {
            std::optional<Common::ResponeNPCIntroBundle> r;
            if (!Decode(command, r, error)) return false;
            Quorvale::DataBaseManager::SetNPCIntro(r);
            return true;
        }
        case Code::ResponeChangeServer: {
            std::optional<Common::ResponeChangeServerBundle> r;
            if (!Decode(command, r, error)) return false;
            if (!instance_) {
                *error = "no live component to change the server";
                return false;
            }
            // This closes the current stream when the host is accepted, which is why MainLoop
            // tests stream after each Dispatch.
            instance_->ChangeServer(*r);
            return true;
        }
        case Code::ResponeVersion: {
            std::optional<Common::ResponeVersionBundle> r;
            if (!Decode(command, r, error)) return false;
            // The range is checked before anything is stored, so a refused reply leaves
            // launchTime, Version and Timeout as they were. 0 and 300 pass; -1 and 301 are
            // refused.
            if (r->Timeout < 0 || r->Timeout > kMaxTimeoutSeconds) {
                *error = "Timeout " + std::to_string(r->Timeout) + " outside 0 to " +
                         std::to_string(kMaxTimeoutSeconds);
                return false;
            }
            // This is the base to which StampTime adds the engine's running time for later
            // requests.
            launchTime = r->time;
            if (instance_) instance_->Version = r->Version.value_or(std::string());
            Timeout = r->Timeout;
            return true;
        }
        case Code::ResponeToken: {
            std::optional<Common::ResponeTokenBundle> r;
            if (!Decode(command, r, error)) return false;
            Token = r->Token.value_or(std::string());
            return true;
        }
        case Code::ResponeReConnection: {
            std::optional<::ResponeReConnectionBundle> r;
            if (!Decode(command, r, error)) return false;
            if (instance_) instance_->isResult = r->Result;
            Token = r->Token.value_or(std::string());
            return true;
        }
        case Code::ResponeError: {
            std::optional<Common::ResponeRejectBundle> r;
            if (!Decode(command, r, error)) return false;
            if (Shell.showReject)
                Shell.showReject(*r);
            else
                Log::Warning("TCPconnection: no shell to show the error reply");
            Log::Error(r->Error.value_or(std::string()));
            return true;
        }
        default:
            // A code without a case, such as 71 or 101, counts as handled, so Dispatch logs no
            // parse error and still updates the wait state for it.
            return true;  // taken off without decoding
    }
}

// Applies one reply, then updates what a waiting scene polls. A reply that fails to decode still
// counts as arrived, so a bad body does not leave the scene waiting for it.
void TCPconnection::Dispatch(const BundleCommand& command) {
    std::string error;
    if (!Apply(command, &error))
        Log::Error("解析失敗:  " + CodeName(static_cast<uint16_t>(command.code)) + " -" + error);
    const Code target = targetBundle.load();
    if (target != Code::None && target == command.code) targetBundle.store(Code::None);
    const int16_t amount = bundleAmount.load();
    // Error replies do not use up an expected reply. For example, with bundleAmount at 2, an
    // ordinary reply makes it 1, a ResponeError leaves it at 1, and the next ordinary reply makes
    // it 0.
    if (amount > 0 && command.code != Code::ResponeError)
        bundleAmount.store(static_cast<int16_t>(amount - 1));
    // Waiting ends when both conditions are met: no replies left to count and no target code
    // outstanding. If the target arrives while bundleAmount is still 1, waitRespone stays true
    // until one more counted reply.
    waitRespone.store(bundleAmount.load() != 0 || targetBundle.load() != Code::None);
}
