/*
 * Checks the two byte buffers of a connection. ReceiveBuffer::Take is given unread input, returns
 * how many bytes it used, and sets complete and a line view when a line ended. A line wholly in
 * the input is viewed in place, a line cut between reads is gathered in the buffer up to kMaxLine,
 * and a longer one is dropped up to its line end. SendQueue adds CR LF to each line up to a byte
 * limit and refuses and counts what does not fit. It shows unsent bytes through Pending until
 * Consume removes what was taken.
 */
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
    // Take may use fewer bytes than the piece holds, so the inner loop calls it again on the
    // remainder until the piece is used up.
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        std::string_view piece = bytes.substr(0, pieceSize);
        bytes.remove_prefix(piece.size());
        while (!piece.empty()) {
            std::string_view line;
            bool complete = false;
            piece.remove_prefix(buffer.Take(piece, line, complete));
            // The view may point into the piece or into the buffer, and both change on the next
            // Take, so the line is copied at once.
            if (complete) lines.emplace_back(line);
        }
    }
    return lines;
}

TEST(ReceiveBuffer, CutsLinesAtLineEndsWhateverThePieces) {
    const std::string stream = "PING :hub\r\n:a PRIVMSG b :hi\r\nSERVER hub 1 :x\r\n";
    // Piece size 1 splits every CR LF pair, while 4096 hands over the whole stream at once. Each
    // size must give the same three lines and leave nothing held.
    for (std::size_t piece : {1u, 2u, 3u, 7u, 4096u}) {
        ReceiveBuffer buffer;
        EXPECT_THAT(Receive(buffer, stream, piece),
                    ElementsAre("PING :hub", ":a PRIVMSG b :hi", "SERVER hub 1 :x"))
            << "piece size " << piece;
        EXPECT_EQ(buffer.Held(), 0u);
    }
}

// A line that arrived whole is handed on where it lies; only a line cut
// between two reads is put together in the buffer.
TEST(ReceiveBuffer, ALineWhollyInTheInputIsNotCopied) {
    ReceiveBuffer buffer;
    const std::string_view input = "PING :a\r\nPING :b\r\nPI";
    std::string_view line;
    bool complete = false;
    std::size_t at = buffer.Take(input, line, complete);
    ASSERT_TRUE(complete);
    // The same pointer as the input shows the first line was viewed in place, not copied.
    EXPECT_EQ(line.data(), input.data());
    at += buffer.Take(input.substr(at), line, complete);  // the LF of the pair
    at += buffer.Take(input.substr(at), line, complete);
    ASSERT_TRUE(complete);
    EXPECT_EQ(line, "PING :b");
    // "PING :a" with its CR LF takes 9 bytes, so the second line starts at offset 9 of the input.
    EXPECT_EQ(line.data(), input.data() + 9);
    at += buffer.Take(input.substr(at), line, complete);  // the LF
    buffer.Take(input.substr(at), line, complete);
    EXPECT_FALSE(complete);
    // The 2 bytes "PI" have no line end yet and are kept.
    EXPECT_EQ(buffer.Held(), 2u);
    const std::string_view rest = "NG :c\r\n";
    buffer.Take(rest, line, complete);
    ASSERT_TRUE(complete);
    // This line was gathered from "PI" and the new bytes, so it is read from the buffer.
    EXPECT_EQ(line, "PING :c");
}

TEST(ReceiveBuffer, KeepsAnUnfinishedLineForTheRest) {
    ReceiveBuffer buffer;
    EXPECT_THAT(Receive(buffer, "PING :hu"), IsEmpty());
    // All 8 bytes of "PING :hu" are held until a line end comes.
    EXPECT_EQ(buffer.Held(), 8u);
    EXPECT_THAT(Receive(buffer, "b\r\n"), ElementsAre("PING :hub"));
}

TEST(ReceiveBuffer, BareCrOrLfEndsALineAndEmptyLinesAreSkipped) {
    ReceiveBuffer buffer;
    // A CR, an LF or a CR LF each end a line. The empty lines between consecutive ends give
    // nothing.
    EXPECT_THAT(Receive(buffer, "one\ntwo\rthree\r\n\r\n\n\rfour\r\n"),
                ElementsAre("one", "two", "three", "four"));
}

TEST(ReceiveBuffer, HoldsALineOfExactlyTheLargestSize) {
    // kMaxLine bytes is still a line; one byte more is the first length that is dropped.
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
    // The over-long line must be dropped however it arrives: whole, byte by byte or across many
    // pieces. This holds whichever line end it has.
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
    // That is 1000 pieces of 4096 bytes with no line end. Held must stay within kSize instead of
    // growing with the input.
    for (int i = 0; i < 1000; ++i) Receive(buffer, piece);
    EXPECT_LE(buffer.Held(), ReceiveBuffer::kSize);
    // "rest of it" ends the dropped line, so only the line after it is delivered.
    EXPECT_THAT(Receive(buffer, "rest of it\r\nPING :b\r\n"), ElementsAre("PING :b"));
}

TEST(ReceiveBuffer, ClearForgetsAHalfLineAndAnOverlongOne) {
    ReceiveBuffer buffer;
    Receive(buffer, "half a li");
    // Clear throws away the held half line, so it is not glued to the next input.
    buffer.Clear();
    EXPECT_THAT(Receive(buffer, "PING :a\r\n"), ElementsAre("PING :a"));
    Receive(buffer, std::string(5000, 'w'));
    // Clear also ends the dropping of the over-long line, so the next line is not taken for its
    // tail.
    buffer.Clear();
    EXPECT_THAT(Receive(buffer, "PING :b\r\n"), ElementsAre("PING :b"));
}

// A queue of 1024 bytes behaves as a full-size one does at its limit.
TEST(SendQueue, AppendsCrLfAndDropsAndCountsWhatDoesNotFit) {
    constexpr std::size_t kLimit = 1024;
    SendQueue queue(kLimit);
    // "PASS :secret" is 12 bytes, or 14 with CR LF.
    EXPECT_TRUE(queue.AppendLine("PASS :secret"));
    EXPECT_EQ(queue.Pending(), "PASS :secret\r\n");

    // Fill up to exactly the limit: 14 bytes used, 1010 left = 1008 + CR LF.
    EXPECT_TRUE(queue.AppendLine(std::string(kLimit - 14 - 2, 'a')));
    EXPECT_EQ(queue.Pending().size(), kLimit);
    // Even an empty line needs 2 bytes for its CR LF, and none are left.
    EXPECT_FALSE(queue.AppendLine(""));
    EXPECT_EQ(queue.Pending().size(), kLimit);

    // Consume frees the 14 bytes of the first line, and later appends reuse that room.
    queue.Consume(14);
    EXPECT_FALSE(queue.AppendLine(std::string(13, 'b')));  // 15 > 14 free
    EXPECT_TRUE(queue.AppendLine(std::string(12, 'c')));
    // The new line sits at the end of Pending, after the 1010 older bytes.
    EXPECT_EQ(queue.Pending().substr(kLimit - 14), "cccccccccccc\r\n");
    EXPECT_EQ(queue.Pending().substr(0, 3), "aaa");
    // Two appends were refused: the empty line and the 13-byte line. TakeDropped returns that
    // count and resets it.
    EXPECT_EQ(queue.TakeDropped(), 2u);
    EXPECT_EQ(queue.TakeDropped(), 0u);
}

TEST(SendQueue, ALineTooLongForAnEmptyQueueIsDropped) {
    SendQueue queue(1024);
    // 1023 bytes plus CR LF make 1025, which is over 1024 even with nothing queued.
    EXPECT_FALSE(queue.AppendLine(std::string(1023, 'x')));
    EXPECT_TRUE(queue.Empty());
    EXPECT_EQ(queue.Dropped(), 1u);
}

TEST(SendQueue, CutsTextAtAnEmbeddedLineEnd) {
    SendQueue queue;
    queue.AppendLine(":NickServ NOTICE joe :hi\r\n:x KILL joe :gone");
    queue.AppendLine("a\nb");
    queue.AppendLine("c\rd");
    // Text from the first CR or LF onward is dropped, so one append never puts two lines on the
    // wire.
    EXPECT_EQ(queue.Pending(), ":NickServ NOTICE joe :hi\r\na\r\nc\r\n");
}

// Lines go out byte for byte in the order written, however the socket takes
// them in pieces and however appends and hand-overs interleave.
TEST(SendQueue, KeepsOrderAcrossPartialHandOvers) {
    SendQueue queue(64 * 1024);
    std::string expected, sent;
    int next = 0;
    for (std::size_t piece : {1u, 7u, 100u, 333u, 4096u}) {
        for (int round = 0; round < 50; ++round) {
            for (int i = 0; i < 3; ++i) {
                const std::string line = ":svc NOTICE u :" + std::to_string(next++);
                ASSERT_TRUE(queue.AppendLine(line));
                expected += line + "\r\n";
            }
            // Only part of Pending is taken each round, as a socket might take it, while new lines
            // keep arriving.
            const std::string_view taken = queue.Pending().substr(0, piece);
            sent += taken;
            queue.Consume(taken.size());
        }
    }
    sent += queue.Pending();
    queue.Consume(queue.Pending().size());
    EXPECT_EQ(sent, expected);
    EXPECT_TRUE(queue.Empty());
}

}  // namespace
}  // namespace kestrune::testing
