/*
 * Runs a server and a client as child processes for one test and deals with them through pipes,
 * signals and deadlines. StartServer has to come before StartClient, because it reads from the
 * server's output the url that the client is given. Both children start in Spawn, which makes
 * their pipes, and end in Wait, which reaps them, closes the pipe ends and resets the record.
 * Between the two, the static ReadUntil collects output while it keeps a second pipe from filling
 * up. The members share one folder, which also holds the CA file named to both processes.
 */
#include "ClientRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <system_error>
#include <utility>

extern char** environ;

namespace qvtest {

namespace fs = std::filesystem;

ClientRun::ClientRun(const std::string& name) {
    signal(SIGPIPE, SIG_IGN);  // a client that died must fail the test, not end it
    // The pid keeps test processes that run side by side apart; two objects of one name in the
    // same process would share the folder.
    dir_ = fs::temp_directory_path() / ("qv-" + name + "-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    ca_ = (dir_ / "ca.pem").string();
}

ClientRun::~ClientRun() {
    // One deadline covers both stops. If the client uses up the ten seconds, Wait skips its loop
    // for the server and kills it at once.
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    StopClient(deadline);
    StopServer(deadline);
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

void ClientRun::Write(const std::string& file, const std::string& text) {
    std::ofstream(dir_ / file) << text;
}

bool ClientRun::StartServer(bool withBundles, const std::string& stateFile) {
    std::vector<std::string> args{QV_GAME_SERVER_EXE, "--port", "0", "--ca-out", ca_};
    if (withBundles) args.insert(args.end(), {"--bundles", (fs::path(QV_BINARY_DIR) / "bundles").string()});
    if (!stateFile.empty()) args.insert(args.end(), {"--state", stateFile});
    server_ = Spawn(std::move(args), false);
    if (server_.pid <= 0) return false;
    if (!ReadUntil(server_.out, serverOut_, {"ca file"}, Clock::now() + std::chrono::seconds(20)))
        return false;
    // The address is taken from the very start of the output: 13 characters are skipped and the
    // rest of the first line is kept.
    const std::string listening = "listening on ";
    url_ = serverOut_.substr(listening.size(), serverOut_.find('\n') - listening.size());
    return !url_.empty();
}

int ClientRun::StopServer(Clock::time_point deadline) {
    // Without the check a child that never started would turn this into kill(-1), which signals
    // every process the user may signal.
    if (server_.pid > 0) kill(server_.pid, SIGTERM);
    return Wait(server_, deadline);
}

bool ClientRun::StartClient(const std::string& script, int seconds, bool pipeInput) {
    client_ = Spawn({QV_CLIENT_EXE, "--server", url_, "--ca", ca_, "--data", (dir_ / "data").string(),
                     "--script", (dir_ / script).string(), "--seconds", std::to_string(seconds)},
                    pipeInput);
    return client_.pid > 0;
}

int ClientRun::RunClient(std::vector<std::string> args, Clock::time_point deadline) {
    args.insert(args.begin(), QV_CLIENT_EXE);
    args.insert(args.end(), {"--data", (dir_ / "data").string()});
    client_ = Spawn(std::move(args), false);
    return client_.pid > 0 ? WaitClient(deadline) : -1;
}

bool ClientRun::ReadUntil(std::string& text, const std::vector<std::string>& fragments,
                          Clock::time_point deadline) {
    return ReadUntil(client_.out, text, fragments, deadline, server_.out);
}

bool ClientRun::Type(const std::string& text) {
    // The descriptor is -1 unless the client was started with pipeInput. A partial write counts as
    // failure.
    return client_.in >= 0 &&
           write(client_.in, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

int ClientRun::WaitClient(Clock::time_point deadline) { return Wait(client_, deadline); }

int ClientRun::StopClient(Clock::time_point deadline) {
    if (client_.pid > 0) kill(client_.pid, SIGTERM);
    return Wait(client_, deadline);
}

ClientRun::Child ClientRun::Spawn(std::vector<std::string> args, bool pipeInput) {
    Child child;
    int out[2], in[2] = {-1, -1};
    if (pipe(out) != 0) return child;
    if (pipeInput && pipe(in) != 0) {
        close(out[0]);
        close(out[1]);
        return child;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    if (pipeInput) {
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        // If the child kept this write end, it would never see the end of its own input.
        posix_spawn_file_actions_addclose(&actions, in[1]);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy must go, or reading the output would never report its end after the child
    // exits.
    close(out[1]);
    child.out = out[0];
    if (pipeInput) {
        close(in[0]);
        child.in = in[1];
    }
    return child;
}

bool ClientRun::ReadUntil(int fd, std::string& text, const std::vector<std::string>& fragments,
                          Clock::time_point deadline, int drain) {
    auto seen = [&] {
        for (auto& f : fragments) {
            if (text.find(f) == std::string::npos) return false;
        }
        return true;
    };
    char buf[4096];
    while (!seen()) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 || fd < 0) return false;
        pollfd p[2] = {{fd, POLLIN, 0}, {drain, POLLIN, 0}};
        // A timeout or an interrupted poll goes back to the top, where the deadline decides.
        if (poll(p, drain >= 0 ? 2 : 1, static_cast<int>(left)) <= 0) continue;
        // Once the drained pipe has ended it leaves the poll set; a hung-up pipe would wake every
        // poll at once.
        if (drain >= 0 && (p[1].revents & (POLLIN | POLLHUP)) != 0 && read(drain, buf, sizeof buf) <= 0)
            drain = -1;
        if ((p[0].revents & (POLLIN | POLLHUP)) == 0) continue;
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) return seen();
        text.append(buf, static_cast<size_t>(n));
    }
    return true;
}

int ClientRun::Wait(Child& child, Clock::time_point deadline) {
    int code = -1;
    if (child.pid > 0) {
        int status = 0;
        bool ended = false;
        while (Clock::now() < deadline) {
            if (waitpid(child.pid, &status, WNOHANG) == child.pid) {
                // A death by signal is told apart from an exit code as shells do it: SIGTERM, 15,
                // gives 143.
                code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                ended = true;
                break;
            }
            usleep(20'000);
        }
        if (!ended) {
            // SIGKILL cannot be ignored, so the blocking waitpid that follows returns, and code
            // stays -1.
            kill(child.pid, SIGKILL);
            waitpid(child.pid, &status, 0);
        }
    }
    if (child.in >= 0) close(child.in);
    if (child.out >= 0) close(child.out);
    // The reset record makes another Wait on the same child return -1 without touching a reused
    // pid or descriptor.
    child = Child{};
    return code;
}

}  // namespace qvtest
