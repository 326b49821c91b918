/*
 * Collects bytes from a file descriptor into lines. Poll asks for input with a zero timeout, reads
 * a chunk and gives it to Take, which cuts it at line feeds; the unfinished rest stays in partial_
 * for the next Poll.
 */
#include "app/ConsoleInput.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "engine/platform/Log.h"

ConsoleInput::ConsoleInput(int fd, size_t maxLineBytes) : fd_(fd), maxLineBytes_(maxLineBytes) {}

std::vector<std::string> ConsoleInput::Poll() {
    std::vector<std::string> lines;
    char buffer[kReadChunkBytes];
    // At most 16 reads of 4096 bytes, 65536 in all, so a flood of input cannot hold up a frame.
    // Interrupted tries count too, so they cannot loop forever.
    for (size_t reads = 0; !atEnd_ && reads < kMaxReadsPerPoll; ++reads) {
        pollfd p{fd_, POLLIN, 0};
        int ready = ::poll(&p, 1, 0);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0 || (p.revents & POLLNVAL) != 0) {
            atEnd_ = true;
            break;
        }
        if (ready == 0) break;  // nothing yet
        // A hang-up without data also gets here: read then returns 0, which marks the end.
        ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) {
            atEnd_ = true;
            break;
        }
        Take(buffer, static_cast<size_t>(n), lines);
    }
    if (atEnd_ && (!partial_.empty() || overlong_)) EndLine(lines);
    return lines;
}

void ConsoleInput::Take(const char* data, size_t size, std::vector<std::string>& lines) {
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            EndLine(lines);
        } else if (overlong_) {
            continue;
        } else if (partial_.size() >= maxLineBytes_) {
            // With a limit of 5, the sixth byte drops the line, and the rest is skipped up to the
            // line feed. A CR counts as a byte.
            overlong_ = true;
            partial_.clear();
        } else {
            partial_.push_back(data[i]);
        }
    }
}

void ConsoleInput::EndLine(std::vector<std::string>& lines) {
    if (overlong_) {
        ++dropped_;
        engine::Log::Warning("input line longer than " + std::to_string(maxLineBytes_) + " bytes dropped");
    } else {
        if (!partial_.empty() && partial_.back() == '\r') partial_.pop_back();
        lines.push_back(std::move(partial_));
    }
    // A moved-from string has no specified content, so it is cleared before the next line.
    partial_.clear();
    overlong_ = false;
}
