/*
 * Tests CrLfPositions, which translates between positions in CR LF text and positions in a
 * QTextDocument holding one end-of-line per break. It also answers line queries in CR LF terms.
 * The fixture builds one document and a CrLfPositions over it, and every test reads the same
 * three-line text.
 */
#include "editor/crlfpositions.h"

#include <QTextDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// "ab", an empty line, "cd". As CR LF text: a0 b1 CR2 LF3 CR4 LF5 c6 d7, end 8;
// in the document: a0 b1 end-of-line2 end-of-line3 c4 d5, end 6.
class CrLfPositionsTest : public ::testing::Test
{
protected:
    CrLfPositionsTest() { document.setPlainText(u"ab\r\n\r\ncd"_s); }

    QTextDocument document;
    // Declared after document, so the document exists when positions is built from it.
    CrLfPositions positions{document};
};

struct PositionCase
{
    const char *why;
    int crLf;
    int document;
    int line;
};

// A position between CR and LF maps to the line end. Positions out of range clamp, so 20 gives 6
// and -3 gives 0.
const PositionCase kPositionCases[] = {
    {"text start", 0, 0, 0},
    {"inside the first line", 1, 1, 0},
    {"end of the first line, at its CR", 2, 2, 0},
    {"between CR and LF goes to the line end", 3, 2, 0},
    {"start of the empty line", 4, 3, 1},
    {"between CR and LF of the empty line", 5, 3, 1},
    {"start of the last line", 6, 4, 2},
    {"text end", 8, 6, 2},
    {"beyond the text", 20, 6, 2},
    {"negative", -3, 0, 0},
};

} // namespace

TEST_F(CrLfPositionsTest, MapsCrLfPositionsToTheDocumentAndTheirLines)
{
    for (const PositionCase &c : kPositionCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(positions.toDocument(c.crLf), c.document);
        EXPECT_EQ(positions.lineFromChar(c.crLf), c.line);
    }
}

// Each document line end stands for two CR LF characters, so document 3 maps to 4 and document 4
// maps to 6. Mapping back returns the start position, and the CR LF length is 8.
TEST_F(CrLfPositionsTest, CountsEachLineEndTwiceFromTheDocument)
{
    const int crLfOfDocument[] = {0, 1, 2, 4, 6, 7, 8};
    for (int position = 0; position <= 6; ++position) {
        SCOPED_TRACE(position);
        EXPECT_EQ(positions.toCrLf(position), crLfOfDocument[position]);
        EXPECT_EQ(positions.toDocument(positions.toCrLf(position)), position);
    }
    EXPECT_EQ(positions.length(), 8);
}

// lineIndex gives a line's CR LF start, and -1 outside 0 to lineCount-1. lineLength excludes the
// CR LF and is 0 for a line that does not exist.
TEST_F(CrLfPositionsTest, AnswersLineQueries)
{
    EXPECT_EQ(positions.lineCount(), 3);
    const int starts[] = {0, 4, 6};
    const int lengths[] = {2, 0, 2};
    for (int line = 0; line < 3; ++line) {
        SCOPED_TRACE(line);
        EXPECT_EQ(positions.lineIndex(line), starts[line]);
        EXPECT_EQ(positions.lineLength(line), lengths[line]);
    }
    EXPECT_EQ(positions.lineIndex(3), -1);
    EXPECT_EQ(positions.lineIndex(-1), -1);
    EXPECT_EQ(positions.lineLength(3), 0);
}

// An empty document still has one line, and every position clamps to 0.
TEST(CrLfPositions, HandlesAnEmptyDocument)
{
    QTextDocument document;
    const CrLfPositions positions(document);
    EXPECT_EQ(positions.length(), 0);
    EXPECT_EQ(positions.lineCount(), 1);
    EXPECT_EQ(positions.lineFromChar(5), 0);
    EXPECT_EQ(positions.toDocument(5), 0);
    EXPECT_EQ(positions.lineIndex(0), 0);
}

TEST(CrLfPositions, FindsLinesOfALongText)
{
    QTextDocument document;
    document.setPlainText(u"abc|\r\n"_s.repeated(2000));
    const CrLfPositions positions(document);
    for (int line : {0, 1, 999, 1000, 1999, 2000}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(positions.lineIndex(line), 6 * line);
        EXPECT_EQ(positions.lineFromChar(6 * line), line);
        EXPECT_EQ(positions.lineFromChar(6 * line - 1), std::max(line - 1, 0));
    }
}
