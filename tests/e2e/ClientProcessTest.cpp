// The real client binary against a local game server process, as the run command starts them.
// Costs a few seconds of wall time (the client runs in real time).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gameserver/LobbyHandlers.h"
#include "lobby/WatchUIManager.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Child {
    pid_t pid = -1;
    int in = -1;   // its standard input, when piped
    int out = -1;  // its standard output
};

Child Spawn(std::vector<std::string> args, bool pipeInput) {
    Child child;
    int out[2], in[2] = {-1, -1};
    if (pipe(out) != 0 || (pipeInput && pipe(in) != 0)) return child;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    if (pipeInput) {
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_addclose(&actions, in[1]);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    child.out = out[0];
    if (pipeInput) {
        close(in[0]);
        child.in = in[1];
    }
    return child;
}

// Reads the child's output into `text` until it holds every fragment, the output ends, or the
// deadline passes. True when every fragment was seen.
bool ReadUntil(int fd, std::string& text, const std::vector<std::string>& fragments,
               Clock::time_point deadline) {
    auto seen = [&] {
        for (auto& f : fragments) {
            if (text.find(f) == std::string::npos) return false;
        }
        return true;
    };
    char buf[4096];
    while (!seen()) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) return seen();
        text.append(buf, static_cast<size_t>(n));
    }
    return true;
}

int WaitExit(pid_t pid, Clock::time_point deadline) {
    int status = 0;
    while (Clock::now() < deadline) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        usleep(20'000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

// Starts the local game server with its CA written to `ca` (and the sample bundles when asked) and
// waits for it to listen; its base URL, or empty with what it printed in `log` when it did not.
std::string StartServer(Child& server, const std::string& ca, bool withBundles, std::string& log) {
    std::vector<std::string> args{QV_GAME_SERVER_EXE, "--port", "0", "--ca-out", ca};
    if (withBundles) args.insert(args.end(), {"--bundles", (fs::path(QV_BINARY_DIR) / "bundles").string()});
    server = Spawn(std::move(args), false);
    if (server.pid <= 0) return "";
    if (!ReadUntil(server.out, log, {"ca file"}, Clock::now() + std::chrono::seconds(20))) return "";
    const std::string listening = "listening on ";
    return log.substr(listening.size(), log.find('\n') - listening.size());
}

TEST(ClientProcess, ScriptAndStandardInputDriveTheClientFromBootToLogin) {
    signal(SIGPIPE, SIG_IGN);  // a client that died must fail the test, not end it
    fs::path dir = fs::temp_directory_path() / ("qv-client-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::string ca = (dir / "ca.pem").string();
    std::ofstream(dir / "script.txt") << "# a short tour\nhelp\nwait 0.5\ndump\n";

    Child server;
    std::string serverOut;
    std::string url = StartServer(server, ca, false, serverOut);
    ASSERT_FALSE(url.empty()) << serverOut;
    auto deadline = Clock::now() + std::chrono::seconds(20);

    Child client = Spawn({QV_CLIENT_EXE, "--server", url, "--ca", ca, "--data", (dir / "data").string(),
                          "--script", (dir / "script.txt").string(), "--seconds", "60"},
                         true);
    ASSERT_GT(client.pid, 0);
    std::string out;
    bool reached = ReadUntil(
        client.out, out,
        {"== scene 00.SceneBoot", "label VersionText: v1.0.0", "> help", "> dump", "== scene 01.SceneLogin"},
        deadline);
    // Then a person types: quit.
    ASSERT_EQ(write(client.in, "quit\n", 5), 5);
    ReadUntil(client.out, out, {"> quit"}, deadline);
    int clientExit = WaitExit(client.pid, deadline);
    kill(server.pid, SIGTERM);
    int serverExit = WaitExit(server.pid, deadline);
    close(client.in);
    close(client.out);
    close(server.out);
    fs::remove_all(dir);

    EXPECT_TRUE(reached) << out;
    EXPECT_NE(out.find("> quit"), std::string::npos) << out;
    EXPECT_EQ(clientExit, 0) << out;
    EXPECT_EQ(serverExit, 0);
    // No popup: the local server's version is the client's.
    EXPECT_EQ(out.find("== popup"), std::string::npos) << out;
}

// The guest-login script of docs/playing.md, as scripts/run runs it: the first run downloads the bundles
// after the prompt and reaches role selection; the second, with the same data folder, finds
// nothing changed and goes there without a prompt.
constexpr const char* kGuestScript = R"(# the login scene: the first region, remembered, then the guest button
wait for LoginCanvas/Login/BtnGuestLogin
# the daily announcement over it: close it once it has faded in
wait for LoginCanvas/LoginMessage/Close 3
wait 0.6
press LoginCanvas/LoginMessage/Close
pick LoginCanvas/Login/DropdownServer 1
toggle LoginCanvas/Login/ToggleRemember
press LoginCanvas/Login/BtnGuestLogin
wait for Popups/PopupError/Panel/Button0
wait 0.5
press Popups/PopupError/Panel/Button0
wait for Popups/PopupConnection/Panel/Button0 8
wait 0.5
press Popups/PopupConnection/Panel/Button0
wait 8
)";

TEST(ClientProcess, ScriptedGuestLoginReachesRoleSelectionAndTheNextRunDownloadsNothing) {
    signal(SIGPIPE, SIG_IGN);
    fs::path dir = fs::temp_directory_path() / ("qv-guest-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::string ca = (dir / "ca.pem").string();
    std::ofstream(dir / "guest.txt") << kGuestScript;

    Child server;
    std::string serverOut;
    std::string url = StartServer(server, ca, true, serverOut);
    ASSERT_FALSE(url.empty()) << serverOut;
    auto deadline = Clock::now() + std::chrono::seconds(20);

    auto run = [&](std::string& out) {
        deadline = Clock::now() + std::chrono::seconds(60);
        Child client = Spawn({QV_CLIENT_EXE, "--server", url, "--ca", ca, "--data", (dir / "data").string(),
                              "--script", (dir / "guest.txt").string(), "--seconds", "40"},
                             false);
        if (client.pid <= 0) return false;
        bool reached = ReadUntil(client.out, out, {"== scene 02.SceneSelectPlayer"}, deadline);
        kill(client.pid, SIGTERM);
        WaitExit(client.pid, deadline);
        close(client.out);
        return reached;
    };
    std::string first, second;
    bool firstReached = run(first);
    std::ifstream regionFile(dir / "data" / "Scripts/00.Core/JsonData/Region.json");
    std::string region((std::istreambuf_iterator<char>(regionFile)), {});
    bool secondReached = run(second);
    kill(server.pid, SIGTERM);
    WaitExit(server.pid, deadline);
    close(server.out);
    fs::remove_all(dir);

    ASSERT_TRUE(firstReached) << first;
    EXPECT_NE(first.find("== popup PopupError"), std::string::npos) << first;       // the guest notice
    EXPECT_NE(first.find("== popup PopupConnection"), std::string::npos) << first;  // the download prompt
    EXPECT_EQ(region, "{\"Region\":1}\n");  // remembered for the next start
    ASSERT_TRUE(secondReached) << second;
    EXPECT_EQ(second.find("== popup PopupConnection"), std::string::npos) << second;
}

// The role script of docs/playing.md: after the guest login, a role is made, the game enters the lobby and
// its dump shows the player bar filled with the new role's record.
constexpr const char* kRoleScript = R"(wait for SelectPlayerCanvas/Select/btn_create 10
wait 1
press Popups/PopupError/Panel/Button0
press SelectPlayerCanvas/Select/btn_create
wait for SelectPlayerCanvas/Create/input_name 5
type SelectPlayerCanvas/Create/input_name Mira
press SelectPlayerCanvas/Create/btn_CreatePlayer
wait for Popups/PopupError/Panel/Button0 5
wait 0.5
press Popups/PopupError/Panel/Button0
press SelectPlayerCanvas/Select/btn_Select
wait 8
dump
)";

// The pet-panel script of docs/playing.md, run in the lobby the role script reached.
constexpr const char* kPetScript = R"(press WatchCanvas/PetTeamBtn
wait 0.5
toggle WatchCanvas/CanvasPet_CG/Teams/Team1_Toggle
press WatchCanvas/CanvasPet_CG/TeamMembers/Slot0/iconTrigger
press WatchCanvas/CanvasPet_CG/Inf_PetScroll/Viewport/Content/0/Cell0/RareType
wait 1
hold WatchCanvas/CanvasPet_CG/Inf_PetScroll/Viewport/Content/0/Cell0/RareType 0.6
wait 0.5
press WatchCanvas/CanvasPet_CG/PetInfoFrame/ExitPetInfoBtn
wait 0.5
press WatchCanvas/CanvasPet_CG/Inf_PetScroll/Viewport/Content/0/Cell0/LevelUpBtn
wait 0.5
press WatchCanvas/CanvasPet_CG/LevelUpFrame_CG/UpgrateBtn
wait 2
dump
)";

TEST(ClientProcess, ScriptedGuestCreatesARoleAndEntersTheLobby) {
    signal(SIGPIPE, SIG_IGN);
    fs::path dir = fs::temp_directory_path() / ("qv-role-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::string ca = (dir / "ca.pem").string();
    std::string guest = kGuestScript;
    guest.erase(guest.rfind("wait 8\n"));
    std::ofstream(dir / "role.txt") << guest << kRoleScript << kPetScript;

    Child server;
    std::string serverOut;
    std::string url = StartServer(server, ca, true, serverOut);
    ASSERT_FALSE(url.empty()) << serverOut;
    auto deadline = Clock::now() + std::chrono::seconds(20);

    deadline = Clock::now() + std::chrono::seconds(60);
    Child client = Spawn({QV_CLIENT_EXE, "--server", url, "--ca", ca, "--data", (dir / "data").string(),
                          "--script", (dir / "role.txt").string(), "--seconds", "70"},
                         false);
    ASSERT_GT(client.pid, 0);
    auto start = qvtools::LobbyHandlers::LoadStartingRole(qvtools::LobbyHandlers::StartingRoleFile());
    ASSERT_TRUE(start);
    auto number = [&](const char* key) { return std::to_string((*start)[key].get<int>()); };
    const std::vector<std::string> bar{
        "label PlayerBar/textLv: " + number("Level"),
        "label PlayerBar/textFatigue: " + number("Fatigue") + "/" + number("TotalFatigue"),
        "label PlayerBar/textStoneCoumt: " + WatchUIManager::FormatN0((*start)["Coin"].get<int>())};
    std::string out;
    bool reached = ReadUntil(client.out, out, {"== scene 03.SceneMainLobby", "> dump"}, deadline);
    // The scene change printed the bar too: only what follows the command counts.
    std::string dumped = reached ? out.substr(out.find("> dump")) : std::string();
    bool shown = reached && ReadUntil(client.out, dumped, bar, deadline);
    // The pet script's dump: the slot filled, the pet a level up, its price paid on the server.
    const int coinsLeft = (*start)["Coin"].get<int>() - 100;
    const std::vector<std::string> pets{
        "label CanvasPet_CG/TeamMembers/Slot0/level: 2", "label CanvasPet_CG/LevelUpFrame_CG/LVBeforeText: 2",
        "label PlayerBar/textStoneCoumt: " + WatchUIManager::FormatN0(coinsLeft)};
    std::string rest = shown ? dumped.substr(dumped.find("> dump") + 6) : std::string();
    bool second = shown && ReadUntil(client.out, rest, {"> dump"}, deadline);
    std::string petDump = second ? rest.substr(rest.find("> dump")) : std::string();
    bool petsShown = second && ReadUntil(client.out, petDump, pets, deadline);
    out += rest + petDump;
    kill(client.pid, SIGTERM);
    WaitExit(client.pid, deadline);
    close(client.out);
    kill(server.pid, SIGTERM);
    WaitExit(server.pid, deadline);
    close(server.out);
    fs::remove_all(dir);

    ASSERT_TRUE(reached) << out;
    EXPECT_NE(out.find("text 1: Succeeded"), std::string::npos) << out;
    EXPECT_TRUE(shown) << dumped;
    EXPECT_TRUE(petsShown) << petDump;
    EXPECT_EQ(out.find("\n! "), std::string::npos) << out;  // every command of the script was taken
}

}  // namespace
