/*
 * Checks the keyboard's geometry and captions, all in twips: keyRects gives one rectangle per note
 * from kFirstNote to kLastNote, isBlackKey decides each key's height and placement, keyCaption
 * pads a note name with spaces, and droneNoteEntries lists the drone's note names. The last test
 * puts the captions on real KeyboardKey widgets of the design's sizes and checks that each caption
 * fits.
 */
#include "mainwindow/keyboardlayout.h"

#include "mainwindow/keyboardkey.h"
#include "platform/numbers.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

using namespace KeyboardLayout;

TEST(KeyboardLayout, FortyEightKeysTwentyEightWhite)
{
    const QList<QRect> keys = keyRects();
    // 48 keys, of which 20 are black, leaves 28 white keys.
    ASSERT_EQ(keys.size(), 48);
    int black = 0;
    for (int note = kFirstNote; note <= kLastNote; ++note)
        black += isBlackKey(note) ? 1 : 0;
    EXPECT_EQ(black, 20);

    // Notes 52 and 53 are two white keys side by side with no black key between them. Note 48 maps
    // to index 0 and note 95 to index 47.
    const struct
    {
        int note;
        bool black;
    } cases[] = {{48, false}, {49, true}, {52, false}, {53, false}, {54, true}, {60, false}, {61, true},
                 {70, true}, {71, false}, {95, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(isBlackKey(c.note), c.black);
        // Heights are in twips: black keys are 495 high and white keys 855.
        EXPECT_EQ(keys[c.note - kFirstNote].height(), c.black ? 495 : 855);
    }
}

TEST(KeyboardLayout, WhiteKeysTouchAndBlackKeysStraddleTheirBoundary)
{
    const QList<QRect> keys = keyRects();
    EXPECT_EQ(keys[0], QRect(540, 420, 285, 855));
    // keys[1] is checked on its own because it breaks the rule the loop checks: 540 + 285 - 97
    // would give 728, but it stands at 720.
    EXPECT_EQ(keys[1], QRect(720, 420, 195, 495)) << "the model black key keeps its place";
    // Index of the last white key seen, starting at keys[0], so that each white key can be placed
    // 285 twips to its right.
    int previousWhite = 0;
    for (int i = 2; i < keys.size(); ++i) {
        SCOPED_TRACE(kFirstNote + i);
        EXPECT_EQ(keys[i].top(), 420);
        if (isBlackKey(kFirstNote + i)) {
            // The key before a black key is always white here, so its right edge is the
            // white-white boundary. For note 51 that is 825 + 285 = 1110, and the black key's left
            // edge is 1013.
            const int boundary = keys[i - 1].left() + keys[i - 1].width();
            EXPECT_EQ(keys[i].left(), boundary - 97);
        } else {
            EXPECT_EQ(keys[i].left(), keys[previousWhite].left() + 285);
            previousWhite = i;
        }
    }
    // The 28th white key is the last key: 540 + 27 * 285 = 8235.
    EXPECT_EQ(keys.last().left(), 540 + 27 * 285);
}

TEST(KeyboardLayout, CaptionsStandAtTheFootOfTheKey)
{
    // White keys get 19 leading spaces and black keys 17.
    EXPECT_EQ(keyCaption(48, QStringLiteral("C,")), QString(19, u' ') + QStringLiteral("C,"));
    EXPECT_EQ(keyCaption(49, QStringLiteral("^C,")), QString(17, u' ') + QStringLiteral("^C,"));
}

TEST(KeyboardLayout, DroneNotesStartBelowTheKeyboard)
{
    const QStringList notes = droneNoteEntries();
    // The 50 entries run from two semitones below the keyboard's first note up to its last. Index
    // 2, " C,", lines up with note 48, and index 49, " b'", with note 95. Natural notes carry a
    // leading space, and sharps or flats a ^ or _ prefix.
    ASSERT_EQ(notes.size(), 50);
    const struct
    {
        int index;
        const char *note;
    } cases[] = {{0, "_B,"}, {1, " B,"}, {2, " C,"}, {3, "^C,"}, {5, "_E,"}, {9, " G,"}, {21, " G"},
                 {48, "_b'"}, {49, " b'"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(notes[c.index], QLatin1String(c.note));
    }
}

// A caption as the keyboard sets it, the key's design width in twips, and the lines the key is
// expected to show.
struct KeyCase
{
    const char *caption;
    int widthTwips;
    QStringList lines;
};

// The keys' design widths: 285 twips white, 195 black.
const KeyCase kKeyCases[] = {
    {"                   C,", 285, {"C,"}},
    {"                   b'", 285, {"b'"}},
    {"                 ^C,", 195, {"^", "C,"}},
    {"                 _e'", 195, {"_", "e'"}},
    {"                 ^f", 195, {"^", "f"}},
};

TEST(KeyboardKey, ShowsItsNoteNameWholeOnAKeyOfTheDesignsWidth)
{
    for (const KeyCase &c : kKeyCases) {
        SCOPED_TRACE(c.caption);
        KeyboardKey key;
        // The box frame takes up room, so the fit is checked against contentsRect rather than the
        // whole widget.
        key.setFrameShape(QFrame::Box);
        key.setText(QString::fromUtf8(c.caption));
        key.resize(twipsToPixels(c.widthTwips), twipsToPixels(855));
        // The leading spaces never reach the lines, and a black key's accidental gets a line of
        // its own above the note name.
        EXPECT_EQ(key.captionLines(), c.lines);
        const QFontMetrics metrics(key.captionFont());
        for (const QString &line : key.captionLines())
            EXPECT_LE(metrics.horizontalAdvance(line), key.contentsRect().width()) << line.toStdString();
        // The font may shrink to fit, but never below 5 points.
        EXPECT_GE(key.captionFont().pointSizeF(), 5.0);
        EXPECT_EQ(key.text(), QString::fromUtf8(c.caption)) << "the caption stays as the keyboard set it";
    }
}
