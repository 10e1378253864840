/*
 * Checks that LineReader splits what a descriptor delivers into lines, stops with a message at
 * either of its bounds, and waits when a non-blocking input is empty for the moment. The tests on
 * files go through ReadLines, which drains a reader and keeps its final state. The pipe test
 * drives a reader itself, because its writer has to know when the first line was taken.
 */
#include <fcntl.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "foundation/FileDescriptor.h"
#include "foundation/LineReader.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

struct Read {
    std::vector<std::string> lines;
    std::string failure;
    // The last line given or, after a line beyond the bounds, the number of that line: "one"
    // followed by nine digits gives one line but the number 2.
    int lineNumber;
};

Read ReadLines(const fs::path& file, LineReader::Bounds bounds) {
    const FileDescriptor descriptor(open(file.c_str(), O_RDONLY | O_CLOEXEC));
    EXPECT_TRUE(descriptor) << file;
    LineReader reader(descriptor.Get(), bounds);
    Read read;
    // Next ends the loop at the end of the input and at a failure alike, so only Failure, asked
    // afterwards, tells them apart.
    for (std::string line; reader.Next(&line);) read.lines.push_back(line);
    read.failure = reader.Failure();
    read.lineNumber = reader.LineNumber();
    return read;
}

TEST(LineReader, GivesTheLinesWithinTheBoundsAndNamesTheLineThatGoesBeyond) {
    const ScratchFolder scratch;
    // A newline counts towards mostBytes but not towards longestLine. Seven digits, a newline and
    // eight digits make 16 bytes and pass; one more newline makes 17, and the second line is
    // refused.
    constexpr LineReader::Bounds kBounds{.longestLine = 8, .mostBytes = 16};
    struct Case {
        std::string text;
        std::vector<std::string> lines;
        std::string failure;
        int lineNumber;
    };
    for (const auto& [text, lines, failure, lineNumber] : {
             Case{"", {}, "", 0},
             Case{"one\n\ntwo", {"one", "", "two"}, "", 3},
             Case{"one\ntwo\n", {"one", "two"}, "", 2},
             Case{"12345678\n1234567", {"12345678", "1234567"}, "", 2},
             Case{"one\n123456789\nthree\n", {"one"}, "The line is longer than 8 bytes.", 2},
             Case{"one\n123456789", {"one"}, "The line is longer than 8 bytes.", 2},
             Case{"1234567\n12345678", {"1234567", "12345678"}, "", 2},
             Case{"1234567\n12345678\n", {"1234567"}, "The lines up to this one are more than 16 bytes.", 2},
         }) {
        SCOPED_TRACE(testing::PrintToString(text));
        WriteFile(scratch / "lines", text);
        const Read read = ReadLines(scratch / "lines", kBounds);
        EXPECT_EQ(read.lines, lines);
        EXPECT_EQ(read.failure, failure);
        EXPECT_EQ(read.lineNumber, lineNumber);
    }
}

// The lines cross the reader's chunks, and a line of zeros without an end is stopped at its bound.
TEST(LineReader, HoldsNoMoreThanTheBoundsAllow) {
    const ScratchFolder scratch;
    std::string text;
    for (int number = 1; number <= 50'000; ++number) text += "line " + std::to_string(number) + "\n";
    WriteFile(scratch / "long", text);
    // The text is 538,894 bytes, well below the 4 MiB allowed, so neither bound may stop it.
    const Read read = ReadLines(scratch / "long", {.longestLine = 64 << 10, .mostBytes = 4 << 20});
    ASSERT_EQ(read.lines.size(), 50'000U);
    // The numbers in the text start at 1 and the indexes at 0.
    EXPECT_EQ(read.lines[12'345], "line 12346");
    EXPECT_EQ(read.failure, "");

    // This device gives neither a newline nor an end, so only the bound on the line can stop the
    // reader.
    const Read zeros = ReadLines("/dev/zero", {.longestLine = 64 << 10, .mostBytes = 4 << 20});
    EXPECT_EQ(zeros.lines.size(), 0U);
    EXPECT_EQ(zeros.failure, "The line is longer than 64 KiB.");
    EXPECT_EQ(zeros.lineNumber, 1);

    // A folder can be opened for reading, but reading from it fails, and the system's own message
    // becomes the failure.
    const Read folder = ReadLines(scratch.Path(), {.longestLine = 8, .mostBytes = 16});
    EXPECT_EQ(folder.failure, std::string(std::strerror(EISDIR)) + ".");
}

// A shell may leave standard input non-blocking: a line that has not come yet is waited for, not a failure.
TEST(LineReader, WaitsForTheNextLineOfANonBlockingInput) {
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_CLOEXEC | O_NONBLOCK), 0);
    const FileDescriptor readEnd(ends[0]);
    FileDescriptor writeEnd(ends[1]);
    std::atomic<bool> firstTaken = false;
    std::thread writer([&] {
        EXPECT_EQ(write(writeEnd.Get(), "a\n", 2), 2);
        // Blocks until the reader has taken "a", so that "b" cannot already be in the pipe with
        // it.
        firstTaken.wait(false);
        // So that the reader finds the pipe empty first, as it almost always does.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(write(writeEnd.Get(), "b\n", 2), 2);
        // Closing the only writing end is what gives the reader its end of input; without it the
        // loop below would not finish.
        writeEnd = {};
    });
    LineReader reader(readEnd.Get(), {.longestLine = 8, .mostBytes = 16});
    std::vector<std::string> lines;
    for (std::string line; reader.Next(&line);) {
        lines.push_back(line);
        firstTaken = true;
        firstTaken.notify_one();
    }
    // If the loop ended without a line, the writer would still be waiting, and join would never
    // return.
    firstTaken = true;
    firstTaken.notify_one();
    writer.join();
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(reader.Failure(), "");
}

}  // namespace
