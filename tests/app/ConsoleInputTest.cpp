#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/ConsoleInput.h"
#include "support/LogCapture.h"

namespace {

class ConsoleInputTest : public ::testing::Test {
protected:
    ConsoleInputTest() { EXPECT_EQ(pipe(fds), 0); }
    ~ConsoleInputTest() override {
        if (fds[0] >= 0) close(fds[0]);
        if (fds[1] >= 0) close(fds[1]);
    }
    void Write(const std::string& bytes) {
        ASSERT_EQ(write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    void CloseWriter() {
        close(fds[1]);
        fds[1] = -1;
    }
    int fds[2] = {-1, -1};
};

TEST_F(ConsoleInputTest, GivesCompleteLinesAsTheyArriveWithoutWaiting) {
    ConsoleInput in(fds[0], 64);
    EXPECT_TRUE(in.Poll().empty());  // nothing written: returns at once
    EXPECT_FALSE(in.atEnd());
    Write("press A\r\npre");
    EXPECT_EQ(in.Poll(), std::vector<std::string>{"press A"});
    Write("ss B\n\nwait 1");
    EXPECT_EQ(in.Poll(), (std::vector<std::string>{"press B", ""}));
    CloseWriter();
    EXPECT_EQ(in.Poll(), std::vector<std::string>{"wait 1"});  // the unfinished last line
    EXPECT_TRUE(in.atEnd());
    EXPECT_TRUE(in.Poll().empty());
}

TEST_F(ConsoleInputTest, DropsAnOverlongLineWholeAndKeepsTheNext) {
    qvtest::LogCapture log;
    ConsoleInput in(fds[0], 8);
    Write(std::string(5000, 'x'));
    EXPECT_TRUE(in.Poll().empty());
    Write(std::string(5000, 'y') + "\nok\n12345678\n123456789");
    CloseWriter();
    std::vector<std::string> lines;
    while (!in.atEnd()) {
        for (auto& l : in.Poll()) lines.push_back(l);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"ok", "12345678"}));
    EXPECT_EQ(in.droppedLines(), 2u);
    EXPECT_TRUE(log.Contains("input line longer than 8 bytes dropped"));
}

TEST_F(ConsoleInputTest, AClosedDescriptorIsTheEnd) {
    ConsoleInput in(fds[0], 64);
    close(fds[0]);
    fds[0] = -1;
    EXPECT_TRUE(in.Poll().empty());
    EXPECT_TRUE(in.atEnd());
}

}  // namespace
