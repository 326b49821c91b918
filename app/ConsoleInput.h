#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Lines from a file descriptor (standard input, a script file), read without ever blocking the
// frame loop: each Poll takes what has arrived and returns the complete lines. LF ends a line and
// a CR before it is dropped; at the end of the input an unfinished line counts too.
class ConsoleInput {
public:
    static constexpr size_t kReadChunkBytes = 4096;
    static constexpr size_t kMaxReadsPerPoll = 16;  // the rest waits for the next frame

    // A line longer than maxLineBytes is dropped whole (logged).
    ConsoleInput(int fd, size_t maxLineBytes);

    std::vector<std::string> Poll();
    // The input has ended (or cannot be read); Poll returns nothing more.
    bool atEnd() const { return atEnd_; }
    size_t droppedLines() const { return dropped_; }

private:
    void Take(const char* data, size_t size, std::vector<std::string>& lines);
    void EndLine(std::vector<std::string>& lines);

    int fd_;
    size_t maxLineBytes_;
    std::string partial_;
    bool overlong_ = false;
    bool atEnd_ = false;
    size_t dropped_ = 0;
};
