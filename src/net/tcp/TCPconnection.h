#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"
#include "net/tcp/BundleCommand.h"
#include "net/tcp/ConnectionChangedEvent.h"
#include "wire/codec/MessagePackSerializer.h"
#include "wire/records/Code.h"
#include "wire/records/DateTime.h"
#include "wire/records/ResponeChangeServerBundle.h"
#include "wire/records/ResponeRejectBundle.h"
#include "wire/records/ResponeResultBundle.h"

namespace Tanglow::Common {
struct ItemMove;
}
class TcpLink;
class TcpConnectAttempt;

// The client of the game's binary TCP channel. Nothing in the game connects it; what is live is
// its static state: the login token, the reply-wait fields a scene's wait reads and the last
// stage result. A caller that wants the channel connects and lets the component pump replies.
//
// Threads: a connect attempt runs on a worker and a listener thread reads frames into a locked
// queue; everything else (requests, the dispatcher, the store, the tables, popups, the
// connection-changed event) runs on the main thread, where the component pumps the queue once
// a frame. The statics go back to their start values with every new world.
class TCPconnection : public engine::Component {
public:
    enum class ConnectStatus : int32_t { Connect = 0, Disconnect = 1, Connecting = 2 };

    // Limits on what a peer or a caller can make the client hold or wait for.
    static constexpr int kConnectTimeoutMs = 3000;          // one connect attempt
    static constexpr int kWriteTimeoutMs = 3000;            // a frame the peer does not take in time fails
    static constexpr int kRetryAttempts = 301;              // the first attempt and 300 retries
    static constexpr std::size_t kMaxQueuedReplies = 1024;  // the listener stops reading while full
    static constexpr std::size_t kMaxRepliesPerFrame = 256;
    static constexpr int kChangeServerPort = 5060;

    static inline int TCPcount = 0;
    static inline std::string AssetHostname;
    static constexpr int PORT = 6060;  // not used
    static inline int Timeout = 10;
    static inline Tanglow::Common::DateTime launchTime{};
    static inline bool BreakConnectNetWork = false;
    // Written by the connect paths and BreakNetWork on the main thread, read by the listener.
    static inline std::atomic<ConnectStatus> Status{ConnectStatus::Disconnect};
    static inline std::atomic<bool> waitRespone{false};
    static constexpr uint16_t HeaderSize = 4;
    // Written by the login replies, replaced by the role change's reply, never cleared. Only the
    // main thread touches it (the dispatcher runs there). Never log it.
    static inline std::string Token;
    static inline std::atomic<Tanglow::Common::Code> targetBundle{Tanglow::Common::Code::None};
    static inline std::atomic<int16_t> bundleAmount{0};
    static inline std::optional<Tanglow::Common::ResponeResultBundle> latestBundle;

    // What the client needs of the shell above it; the shell fills them in. Unset hooks log instead.
    struct ShellHooks {
        std::function<void(const std::string& msg, int value)> showErrorText;
        std::function<void(const Tanglow::Common::ResponeRejectBundle&)> showReject;
        std::function<void(bool)> setConnectAnim;
    };
    static inline ShellHooks Shell;

    // Hosts a change-server reply may send the client to, and the fixed address of
    // StartChangeServerThread; from content servers/TcpServers.json when the component wakes.
    static inline std::vector<std::string> AllowedHosts;
    static inline std::string ChangeServerHost;

    // The component awake now; none before.
    static TCPconnection* Instance();

    // Connection and state. A connect here blocks its caller for up to kConnectTimeoutMs; the
    // change of server and the retry task connect on a worker instead, their task counting the
    // time-out on the engine's clock.
    bool TryConnectToTCP(const std::string& host, int port, int flag);
    void StartChangeServerThread();
    void ChangeServer(const Tanglow::Common::ResponeChangeServerBundle& bundle);
    void TCPReTry();
    static void BreakNetWork();
    void TcpClose();
    void LinkLoginServer() {}
    bool IsConnection() const { return isConnection; }
    void SetIsConnection(bool value);
    // Raised on the main thread when IsConnection goes from true to false.
    static inline ConnectionChangedEvent OnConnectionChanged;
    static bool GetisOnline() { return Status.load() == ConnectStatus::Connect; }
    static void SetisOnline(bool);
    static bool GetWaitRespone() { return waitRespone.load(); }
    static void SetWaitRespone(bool value) { waitRespone.store(value); }
    static void SetTargetBundle(Tanglow::Common::Code code) { targetBundle.store(code); }
    static void SetBundleAmount(int16_t amount) { bundleAmount.store(amount); }
    static const std::optional<Tanglow::Common::ResponeResultBundle>& GetLatestBundle() {
        return latestBundle;
    }
    // True while a stream is open.
    static bool HasStream();
    // Closes the stream and forgets the live component; a new world starts from here.
    static void ResetChannel();

    // Sending.
    static bool Encode(uint16_t code, std::span<const uint8_t> body, std::vector<uint8_t>& frame,
                       std::string* error = nullptr);
    template <class T>
    static bool Encode(uint16_t code, const T& record, std::vector<uint8_t>& frame,
                       std::string* error = nullptr) {
        std::vector<uint8_t> body;
        if (!Tanglow::Net::MessagePackSerializer::Serialize(record, body, error)) return false;
        return Encode(code, std::span<const uint8_t>(body), frame, error);
    }
    enum class WriteResult { Sent, NotConnected, Failed };
    template <class T>
    static WriteResult Write(uint16_t code, const T& record, std::string* error = nullptr) {
        if (!HasStream()) return WriteResult::NotConnected;
        std::vector<uint8_t> frame;
        if (!Encode(code, record, frame, error)) return WriteResult::Failed;
        return WriteFrame(code, frame, error) ? WriteResult::Sent : WriteResult::Failed;
    }

    // Requests: true once sent; false (logged) when there is no connection or it failed.
    static bool Login(const std::string& username, const std::string& password);
    static bool Register(const std::string& username, const std::string& password);
    static bool CreateRole(const std::string& name, int32_t rid);
    static bool DeleteRole(int32_t roleID);
    static bool RequestRolesList();
    static bool ChooseRole(int32_t UniqueID);
    static bool Logout();
    static bool EnterWorld(int32_t UniqueID);
    static bool RequestPlayerInfo();
    static bool RequestPetsFeed(int32_t petID, int32_t bagID, int16_t count);
    static bool RequestFarm();
    static bool RequestSpreadSeed(const std::vector<int16_t>& indexs, int32_t uuid);
    static bool RequestHarvest(const std::vector<int16_t>& indexs);
    static bool RequestWatering(const std::vector<int16_t>& indexs);
    static bool RequestFertilize(const std::vector<int16_t>& indexs, int32_t uuid, int16_t count);
    static bool RequestSellItems(uint8_t action, const std::vector<Tanglow::Common::ItemMove>& props,
                                 const std::vector<int32_t>& equipID);
    static bool RequestCurrentPlayerBag();
    static bool RequestEditTeam(const std::vector<std::vector<int32_t>>& team);
    static bool RequestExpChart();
    static bool RequestNPCIntro();
    static bool RequestStage(int32_t chapter, int32_t section);
    static bool RequestResult(int32_t chapter, int32_t section, uint8_t action,
                              const std::vector<bool>& stars);
    static bool RequestReConnection();
    // Not built by the game; each logs and returns false instead of raising.
    static bool RequestCurrentPlayerPets();
    static bool RequestCurrentPlayerInverntory();
    static bool RequestCurrentPlayerInventoryPets();

    // The dispatcher: applies every reply queued now (at most kMaxRepliesPerFrame), on the main
    // thread. The component runs it once a frame; tests may call it directly.
    static std::size_t MainLoop();
    // Decodes and applies one reply, then updates the reply-wait fields.
    static void Dispatch(const BundleCommand& command);

    std::string Version;  // the server's version text
    bool isResult = false;
    std::string HostnameHaverServer;
    int PORTHaverServer = 0;
    bool BreakConnect = false;  // set up with the scene

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnQuit() override;
    void OnDestroy() override;

private:
    static bool WriteFrame(uint16_t code, const std::vector<uint8_t>& frame, std::string* error);
    static bool Apply(const BundleCommand& command, std::string* error);
    static std::string CodeName(uint16_t code);
    template <class Record>
    static bool Send(const char* name, Tanglow::Common::Code code, Record& record, bool stamp = true);
    static bool IsAllowedHost(const std::string& host);
    // Opens the stream on a connected socket and starts its listener.
    void Open(int fd, const std::string& host, int port, int flag);
    void Fail(const std::string& why);
    void CloseLink();
    void StopAttempt();
    engine::Task ConnectTask(std::string host, int port, int attempts, bool reconnect);
    // The retry task: kRetryAttempts attempts, one a frame, then the reconnection request.
    engine::Task CoTCPReTry();

    // While there is something to wait for, the world's idle wait blocks on it (up to a frame).
    void WaitForActivity(int64_t maxWaitNs);

    // Frames the idle wait still expects a reply after the last request.
    static constexpr int kAwaitReplyFrames = 90;
    // Frames the idle wait blocks on a connect attempt: enough for a loopback or LAN peer; a host
    // that takes longer is polled once a frame until the time-out, counted on the engine's clock.
    static constexpr int kAwaitConnectFrames = 3;
    static inline int awaitingFrames_ = 0;
    static inline std::shared_ptr<TcpLink> stream;
    static inline TCPconnection* instance_ = nullptr;

    bool isConnection = false;
    bool counted_ = false;
    std::shared_ptr<TcpConnectAttempt> attempt_;
    engine::TaskHandle connectTask_;
    int idleWaiter_ = 0;
    int connectWaitFrames_ = 0;
};
