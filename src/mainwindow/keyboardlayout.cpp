/*
 * Places the 48 keys of the on-screen keyboard in twips from two model rectangles, tells black
 * keys from white by pitch class, and builds the key captions and the drone note list. keyRects
 * copies the two models, then walks up from note 50: each white key starts at the right edge of
 * the last white key, and each black key straddles the right edge of the key just before it.
 */
#include "mainwindow/keyboardlayout.h"

#include "player/keyboardnames.h"

namespace KeyboardLayout {

namespace {

const QRect kWhiteModel(540, kKeysTop, 285, 855);
const QRect kBlackModel(720, kKeysTop, 195, 495);

} // namespace

bool isBlackKey(int note)
{
    switch (note % 12) {
    case 1: case 3: case 6: case 8: case 10:
        return true;
    default:
        return false;
    }
}

QList<QRect> keyRects(int top)
{
    const int shift = top - kKeysTop;
    QList<QRect> rects{kWhiteModel.translated(0, shift), kBlackModel.translated(0, shift)};
    int lastWhite = 0;
    // Worked: note 50 follows white key 48 at 540 + 285 = 825; note 51 then starts at 825 + 285 -
    // 97 = 1013, half of 195 rounding down.
    for (int note = kFirstNote + 2; note <= kLastNote; ++note) {
        const int index = note - kFirstNote;
        if (isBlackKey(note)) {
            const QRect &previous = rects.at(index - 1);
            const int left = previous.left() + previous.width() - kBlackModel.width() / 2;
            rects.append(QRect(left, top, kBlackModel.width(), kBlackModel.height()));
        } else {
            const QRect &white = rects.at(lastWhite);
            rects.append(QRect(white.left() + white.width(), top, kWhiteModel.width(), kWhiteModel.height()));
            lastWhite = index;
        }
    }
    return rects;
}

QString keyCaption(int note, const QString &noteName)
{
    return QString(isBlackKey(note) ? 17 : 19, u' ') + noteName;
}

QStringList droneNoteEntries()
{
    QStringList entries{QStringLiteral("_B,"), QStringLiteral(" B,")};
    for (const QString &name : KeyboardNames::abcNames(KeyboardNames::Family::Naturals))
        entries.append(name.startsWith(u'^') || name.startsWith(u'_') ? name : u' ' + name);
    return entries;
}

} // namespace KeyboardLayout
