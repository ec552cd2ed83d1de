#include "mainwindow/keyboardlayout.h"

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

QStringList tessABC()
{
    return QStringLiteral("C, ^C, D, _E, E, F, ^F, G, ^G, A, _B, B, C ^C D _E E F ^F G ^G A _B B "
                          "c ^c d _e e f ^f g ^g a _b b c' ^c' d' _e' e' f' ^f' g' ^g' a' _b' b'")
        .split(u' ');
}

QStringList tessLat()
{
    const QString octave = QStringLiteral("Do Do# Ré Mib Mi Fa Fa# Sol Sol# La Sib Si");
    return QStringList{octave, octave, octave, octave}.join(u' ').split(u' ');
}

QString keyCaption(int note, const QString &noteName)
{
    return QString(isBlackKey(note) ? 17 : 19, u' ') + noteName;
}

QStringList droneNoteEntries()
{
    QStringList entries{QStringLiteral("_B,"), QStringLiteral(" B,")};
    for (const QString &name : tessABC())
        entries.append(name.startsWith(u'^') || name.startsWith(u'_') ? name : u' ' + name);
    return entries;
}

const QStringList &keySignatureRows()
{
    static const QStringList rows = {
        QStringLiteral("7#(FCGDAEB) C# A#m G#mix D#Dor E#phr F#lyd B#loc"),
        QStringLiteral("6#(FCGDAE)  F# D#m C#mix G#Dor A#phr Blyd  E#loc"),
        QStringLiteral("5#(FCGDA)   B  G#m F#mix C#dor D#phr Elyd  A#loc"),
        QStringLiteral("4#(FCGD)    E  C#m Bmix  F#dor G#phr Alyd  D#loc"),
        QStringLiteral("3#(FCG)     A  F#m Emix  Bdor  C#phr Dlyd  G#loc"),
        QStringLiteral("2#(FC)      D  Bm  Amix  Edor  F#phr Glyd  C#loc  Hp"),
        QStringLiteral("1#(F)       G  Em  Dmix  Ador  Bphr  Clyd  F#loc"),
        QStringLiteral("--          C  Am  Gmix  Ddor  Ephr  Flyd  Bloc"),
        QStringLiteral("1b(B)       F  Dm  Cmix  Gdor  Aphr  Bblyd Eloc"),
        QStringLiteral("2b(BE)      Bb Gm  Fmix  Cdor  Dphr  Eblyd Aloc"),
        QStringLiteral("3b(BEA)     Eb Cm  Bbmix Fdor  Gphr  Ablyd Dloc"),
        QStringLiteral("4b(BEAD)    Ab Fm  Ebmix Bbdor Cphr  Dblyd Gloc"),
        QStringLiteral("5b(BEADG)   Db Bbm Abmix Ebdor Fphr  Gblyd Cloc"),
        QStringLiteral("6b(BEADGC)  Gb Ebm Dbmix Abdor Bbphr Cblyd Floc"),
        QStringLiteral("7b(BEADGCF) Cb Abm Gbmix Dbdor Ebphr Fblyd Bbloc"),
    };
    return rows;
}

} // namespace KeyboardLayout
