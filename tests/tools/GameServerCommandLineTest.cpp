/*
 * Checks how the game server's command line is read and how the built executable behaves when
 * started with it. The parsing tests call Parse directly. The process tests that expect a running
 * server spawn it with its standard output on a pipe, read the announced lines to learn which
 * ports the system chose, talk to those ports, and end it with SIGTERM. The reading has to come
 * first, since port 0 leaves the number unknown until it is announced. The last two tests look
 * only at the exit status of starts that must fail.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "CurlProbe.h"
#include "TempFolder.h"
#include "gameserver/GameServerCommandLine.h"

// POSIX leaves this declaration to the program; the spawned servers get their environment from it.
extern char** environ;

using qvtools::GameServerCommandLine;

namespace {

TEST(GameServerCommandLine, ReadsEveryOption) {
    auto line = GameServerCommandLine::Parse(
        {"--port", "8443", "--state", "s.json", "--bundles", "b", "--ca-out", "ca.pem", "--http-port", "0"});
    ASSERT_TRUE(line);
    EXPECT_EQ(line->options.port, 8443);
    EXPECT_TRUE(line->options.tls);
    EXPECT_EQ(line->stateFile, "s.json");
    EXPECT_EQ(line->options.bundleDir, "b");
    EXPECT_EQ(line->options.caFile, "ca.pem");
    // A port of 0 is a request for a listener, unlike an unset port, which the defaults below show
    // for the plain one. Test the optional itself and not its value, or the two become the same.
    EXPECT_EQ(line->options.plainPort, 0);
    EXPECT_FALSE(line->tcpPort);
    EXPECT_EQ(GameServerCommandLine::Parse({"--tcp-port", "6061"})->tcpPort, 6061);
    EXPECT_EQ(GameServerCommandLine::Parse({"--db", "w.db"})->options.dbFile, "w.db");

    auto defaults = GameServerCommandLine::Parse({});
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->options.port, 0);
    EXPECT_TRUE(defaults->options.dbFile.empty());  // in memory
    EXPECT_FALSE(defaults->options.plainPort);
    EXPECT_FALSE(GameServerCommandLine::Parse({"--plain"})->options.tls);
}

TEST(GameServerCommandLine, RefusesBadArguments) {
    // The values sit just outside what is accepted: 65536 is one above the highest port, and 80x
    // has text after a valid number. An option without its value, an empty path and a bare word
    // are refused too, and each refusal has to give a reason.
    for (std::vector<std::string> args : {std::vector<std::string>{"--port"},
                                          {"--port", "x"},
                                          {"--port", "-1"},
                                          {"--port", "65536"},
                                          {"--port", "80x"},
                                          {"--tcp-port", "x"},
                                          {"--state", ""},
                                          {"--db"},
                                          {"--db", ""},
                                          {"--colour"},
                                          {"8080"}}) {
        std::string error;
        EXPECT_FALSE(GameServerCommandLine::Parse(args, &error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

// The executable as the run command starts it: announces its port, answers, stops on SIGTERM.
TEST(GameServerProcess, AnnouncesItsPortsServesAndStopsOnSigterm) {
    qvtest::TempFolder tmp;
    // The folders under bundles reappear in the address requested below, after /bundle/.
    tmp.write("bundles/1.0/StandaloneAndroid/StandaloneAndroid", "manifest");
    // A latest version above the client's 1.0.0 makes IsNewVer true, which shows that the state
    // file was read.
    auto state = tmp.write("state.json", R"({"state": {"version": {"latest": "3.0.0"}}})");
    std::string ca = (tmp.path() / "ca.pem").string();
    std::string bundles = (tmp.path() / "bundles").string();
    std::string stateFile = state.string();

    int out[2];
    ASSERT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the write end of the pipe. It has no use for the read
    // end, which is closed in it.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> args = {
        QV_GAME_SERVER_EXE, "--port", "0",           "--state", stateFile, "--bundles", bundles,
        "--ca-out",         ca,       "--http-port", "0"};
    // argv points into the strings of args, so args must stay unchanged until the spawn. The null
    // pointer marks the end of the list.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to close its copy of the write end. Otherwise fgets would wait forever if the
    // child died early, because the pipe would never report its end.
    close(out[1]);

    // The stream takes over the descriptor, so the fclose at the end closes the pipe as well.
    FILE* lines = fdopen(out[0], "r");
    std::vector<std::string> got;
    char buf[512];
    while (got.size() < 3 && std::fgets(buf, sizeof buf, lines)) got.emplace_back(buf);
    ASSERT_EQ(got.size(), 3u);
    const std::string https = "listening on https://127.0.0.1:";
    const std::string http = "listening on http://127.0.0.1:";
    ASSERT_EQ(got[0].rfind(https, 0), 0u) << got[0];
    ASSERT_EQ(got[1].rfind(http, 0), 0u) << got[1];
    EXPECT_EQ(got[2], "ca file " + ca + "\n");
    std::string base = got[0].substr(std::string("listening on ").size());
    base.pop_back();
    std::string plain = got[1].substr(std::string("listening on ").size());
    plain.pop_back();

    auto ver = qvtest::CurlProbe(ca).get(base + "/login/ver", {"x-ver: 1.0.0"});
    EXPECT_EQ(ver.status, 200) << ver.error;
    EXPECT_NE(ver.body.find(R"("IsNewVer":true)"), std::string::npos) << ver.body;
    auto bundle = qvtest::CurlProbe().get(plain + "/bundle/1.0/StandaloneAndroid/StandaloneAndroid");
    EXPECT_EQ(bundle.body, "manifest");

    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A normal exit shows that the server handled the signal; a process killed by SIGTERM would
    // not count as exited.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    fclose(lines);
}

// With --tcp-port the process also speaks the TCP channel, greeting from the state's "tcp" entry.
TEST(GameServerProcess, TcpPortAnnouncedAndGreetsWithTheStatesVersion) {
    qvtest::TempFolder tmp;
    auto state =
        tmp.write("state.json", R"({"state": {"tcp": {"version": {"Ver": "9.9.9", "Timeout": 7}}}})");
    std::string stateFile = state.string();
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> args = {QV_GAME_SERVER_EXE, "--state", stateFile, "--tcp-port", "0"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The child gets the parent's environment plus one variable. envText owns the characters env
    // points at, so it must outlive the spawn.
    std::vector<std::string> envText = {"QV_PACKET_PASSPHRASE=process-phrase"};
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) env.push_back(*e);
    env.push_back(envText[0].data());
    env.push_back(nullptr);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);

    FILE* lines = fdopen(out[0], "r");
    std::string tcpLine;
    char buf[512];
    // Whatever fails below, the process goes.
    struct Stop {
        pid_t pid;
        ~Stop() {
            if (pid > 0) kill(pid, SIGKILL);
        }
    } stop{pid};
    // Other announcements may come before the TCP line, so up to four lines are searched. The end
    // of the output stops the loop as well.
    for (int i = 0; i < 4 && tcpLine.empty() && std::fgets(buf, sizeof buf, lines); ++i)
        if (std::string(buf).rfind("listening on tcp://127.0.0.1:", 0) == 0) tcpLine = buf;
    ASSERT_FALSE(tcpLine.empty());
    const int port = std::stoi(tcpLine.substr(std::string("listening on tcp://127.0.0.1:").size()));

    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    timeval wait{5, 0};
    // A server that sends nothing makes recv fail after five seconds, and the test fails instead
    // of hanging.
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    std::string got;
    char chunk[256];
    // The first two bytes hold the length of the whole message, header included, low byte first:
    // 44 and 1 mean 44 + 256 = 300. The size check comes first so that those bytes exist before
    // they are read. TCP may deliver the message in pieces, hence the loop.
    while (got.size() < 4 || got.size() < size_t(uint8_t(got[0]) | (uint8_t(got[1]) << 8))) {
        ssize_t n = recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) break;
        got.append(chunk, size_t(n));
    }
    close(fd);
    ASSERT_GE(got.size(), 4u);
    // The next two bytes use the same order: 232 and 3 give 232 + 768 = 1000.
    EXPECT_EQ(uint8_t(got[2]) | (uint8_t(got[3]) << 8), 1000);  // the version, plain
    EXPECT_NE(got.find("9.9.9"), std::string::npos);

    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // The child has been collected, so its number may be given to another process; -1 keeps the
    // destructor from killing that one.
    stop.pid = -1;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    fclose(lines);
}

TEST(GameServerProcess, ADatabaseThatCannotBeOpenedStopsTheStart) {
    qvtest::TempFolder tmp;
    auto junk = tmp.write("junk.db", std::string(4096, 'x'));
    // One file exists but is no database; the other lies in a folder that does not exist.
    for (auto file : {junk, tmp.path() / "missing" / "world.db"}) {
        SCOPED_TRACE(file.string());
        std::string cmd = std::string(QV_GAME_SERVER_EXE) + " --db " + file.string() + " >/dev/null 2>&1";
        int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        // The shell reports 127 for a command it cannot find, so asking for exactly 1 tells a
        // refusal by the server from an executable that never ran.
        EXPECT_EQ(WEXITSTATUS(status), 1);
    }
}

// A state file that does not parse ends the process; it does not fall back to the default state.
TEST(GameServerProcess, BadStateFileStopsTheStart) {
    qvtest::TempFolder tmp;
    auto state = tmp.write("state.json", "{ nope");
    std::string cmd = std::string(QV_GAME_SERVER_EXE) + " --state " + state.string() + " >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

}  // namespace
