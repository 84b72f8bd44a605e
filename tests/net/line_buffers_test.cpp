#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/line_buffers.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace kestrune::testing {
namespace {

// Feeds bytes in pieces of at most pieceSize and collects the lines.
std::vector<std::string> Receive(ReceiveBuffer& buffer, std::string_view bytes,
                                 std::size_t pieceSize = 4096) {
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        std::string_view piece = bytes.substr(0, pieceSize);
        bytes.remove_prefix(piece.size());
        while (!piece.empty()) {
            std::string_view line;
            bool complete = false;
            piece.remove_prefix(buffer.Take(piece, line, complete));
            if (complete) lines.emplace_back(line);
        }
    }
    return lines;
}

TEST(ReceiveBuffer, CutsLinesAtLineEndsWhateverThePieces) {
    const std::string stream = "PING :hub\r\n:a PRIVMSG b :hi\r\nSERVER hub 1 :x\r\n";
    for (std::size_t piece : {1u, 2u, 3u, 7u, 4096u}) {
        ReceiveBuffer buffer;
        EXPECT_THAT(Receive(buffer, stream, piece),
                    ElementsAre("PING :hub", ":a PRIVMSG b :hi", "SERVER hub 1 :x"))
            << "piece size " << piece;
        EXPECT_EQ(buffer.Held(), 0u);
    }
}

TEST(ReceiveBuffer, KeepsAnUnfinishedLineForTheRest) {
    ReceiveBuffer buffer;
    EXPECT_THAT(Receive(buffer, "PING :hu"), IsEmpty());
    EXPECT_EQ(buffer.Held(), 8u);
    EXPECT_THAT(Receive(buffer, "b\r\n"), ElementsAre("PING :hub"));
}

TEST(ReceiveBuffer, BareCrOrLfEndsALineAndEmptyLinesAreSkipped) {
    ReceiveBuffer buffer;
    EXPECT_THAT(Receive(buffer, "one\ntwo\rthree\r\n\r\n\n\rfour\r\n"),
                ElementsAre("one", "two", "three", "four"));
}

TEST(ReceiveBuffer, HoldsALineOfExactlyTheLargestSize) {
    const std::string longest(ReceiveBuffer::kMaxLine, 'x');
    for (std::size_t piece : {1u, 100u, 4096u}) {
        ReceiveBuffer buffer;
        EXPECT_THAT(Receive(buffer, longest + "\r\nPING :a\r\n", piece),
                    ElementsAre(longest, "PING :a"))
            << "piece size " << piece;
    }
}

TEST(ReceiveBuffer, DropsAnOverlongLineWholeAndHandlesTheNext) {
    const std::string tooLong(ReceiveBuffer::kMaxLine + 1, 'y');
    const std::string huge(100000, 'z');
    struct Case { std::string stream; std::size_t piece; };
    const Case cases[] = {
        {tooLong + "\r\nPING :a\r\n", 4096},
        {tooLong + "\r\nPING :a\r\n", 1},
        {tooLong + "\r\nPING :a\r\n", 500},
        {huge + "\r\nPING :a\r\n", 1000},
        {huge + "\nPING :a\r\n", 4096},
        // The over-long line started inside a piece that held a good line.
        {"PING :a\r\n" + huge + "\r\n", 1500},
    };
    for (const Case& c : cases) {
        ReceiveBuffer buffer;
        EXPECT_THAT(Receive(buffer, c.stream, c.piece), ElementsAre("PING :a"))
            << "length " << c.stream.size() << " piece " << c.piece;
        EXPECT_EQ(buffer.Held(), 0u);
    }
}

TEST(ReceiveBuffer, MemoryStaysBoundedWhileALineNeverEnds) {
    ReceiveBuffer buffer;
    const std::string piece(4096, 'q');
    for (int i = 0; i < 1000; ++i) Receive(buffer, piece);
    EXPECT_LE(buffer.Held(), ReceiveBuffer::kSize);
    EXPECT_THAT(Receive(buffer, "rest of it\r\nPING :b\r\n"), ElementsAre("PING :b"));
}

TEST(ReceiveBuffer, ClearForgetsAHalfLineAndAnOverlongOne) {
    ReceiveBuffer buffer;
    Receive(buffer, "half a li");
    buffer.Clear();
    EXPECT_THAT(Receive(buffer, "PING :a\r\n"), ElementsAre("PING :a"));
    Receive(buffer, std::string(5000, 'w'));
    buffer.Clear();
    EXPECT_THAT(Receive(buffer, "PING :b\r\n"), ElementsAre("PING :b"));
}

TEST(SendBuffer, AppendsCrLfAndDropsWhatDoesNotFit) {
    SendBuffer buffer;
    EXPECT_TRUE(buffer.AppendLine("PASS :secret"));
    EXPECT_EQ(buffer.Pending(), "PASS :secret\r\n");

    // Fill up to exactly the size: 14 bytes used, 1010 left = 1008 + CR LF.
    EXPECT_TRUE(buffer.AppendLine(std::string(SendBuffer::kSize - 14 - 2, 'a')));
    EXPECT_EQ(buffer.Pending().size(), SendBuffer::kSize);
    EXPECT_FALSE(buffer.AppendLine(""));
    EXPECT_EQ(buffer.Pending().size(), SendBuffer::kSize);

    buffer.Consume(14);
    EXPECT_FALSE(buffer.AppendLine(std::string(13, 'b')));  // 15 > 14 free
    EXPECT_TRUE(buffer.AppendLine(std::string(12, 'c')));
    EXPECT_EQ(buffer.Pending().substr(SendBuffer::kSize - 14), "cccccccccccc\r\n");
    EXPECT_EQ(buffer.Pending().substr(0, 3), "aaa");
}

TEST(SendBuffer, ALineTooLongForAnEmptyBufferIsDropped) {
    SendBuffer buffer;
    EXPECT_FALSE(buffer.AppendLine(std::string(SendBuffer::kSize - 1, 'x')));
    EXPECT_TRUE(buffer.Empty());
}

TEST(SendBuffer, CutsTextAtAnEmbeddedLineEnd) {
    SendBuffer buffer;
    buffer.AppendLine(":NickServ NOTICE joe :hi\r\n:x KILL joe :gone");
    buffer.AppendLine("a\nb");
    EXPECT_EQ(buffer.Pending(), ":NickServ NOTICE joe :hi\r\na\r\n");
}

}  // namespace
}  // namespace kestrune::testing
