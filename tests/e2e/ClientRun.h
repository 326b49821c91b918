#pragma once
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace qvtest {

// The local game server process and the client binary against it, as the run command starts them,
// in a temporary folder of their own. What still runs when it goes is stopped and waited for and the
// folder removed, so a failed assertion leaves no process behind.
class ClientRun {
public:
    using Clock = std::chrono::steady_clock;

    // The folder: qv-<name>-<pid> in the temporary folder.
    explicit ClientRun(const std::string& name);
    ~ClientRun();
    ClientRun(const ClientRun&) = delete;
    ClientRun& operator=(const ClientRun&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    // A file of the folder (a script, a state file), written whole.
    void Write(const std::string& file, const std::string& text);

    // Starts the server with its CA in the folder, the sample bundles when asked and a state file when
    // given, and waits for it to listen. False, with what it printed in serverOut(), when it did not.
    bool StartServer(bool withBundles, const std::string& stateFile = "");
    const std::string& serverOut() const { return serverOut_; }
    // SIGTERM, then its exit code; -1 when it had to be killed at the deadline.
    int StopServer(Clock::time_point deadline);

    // Starts the client on the server with the folder's data folder, a script file of the folder and
    // a run time; its standard input is a pipe for Type when asked, else empty.
    bool StartClient(const std::string& script, int seconds, bool pipeInput = false);
    // Reads the client's output into text until it holds every fragment, the output ends, or the
    // deadline passes. True when every fragment was seen. The server's output meanwhile is read and
    // dropped, so a server that logs a lot never blocks on a full pipe.
    bool ReadUntil(std::string& text, const std::vector<std::string>& fragments, Clock::time_point deadline);
    // Writes to the client's standard input, as a person types.
    bool Type(const std::string& text);
    // Waits for the client to end by itself; its exit code, -1 when it had to be killed at the deadline.
    int WaitClient(Clock::time_point deadline);
    // SIGTERM, then its exit code as WaitClient gives it.
    int StopClient(Clock::time_point deadline);
    // Runs the client alone with these arguments and the folder's data folder, and waits for its end;
    // its exit code as WaitClient gives it.
    int RunClient(std::vector<std::string> args, Clock::time_point deadline);

private:
    struct Child {
        pid_t pid = -1;
        int in = -1;   // its standard input, when piped
        int out = -1;  // its standard output
    };
    static Child Spawn(std::vector<std::string> args, bool pipeInput);
    static bool ReadUntil(int fd, std::string& text, const std::vector<std::string>& fragments,
                          Clock::time_point deadline, int drain = -1);
    // Waits for the child, kills it at the deadline, and closes its pipes.
    static int Wait(Child& child, Clock::time_point deadline);

    std::filesystem::path dir_;
    std::string ca_;
    std::string url_;
    std::string serverOut_;
    Child server_;
    Child client_;
};

}  // namespace qvtest
