#pragma once

#include "editor/abclineclassifier.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// What transposition checks of a tune before abc2abc runs: its name, its
// keys and its unit lengths, read from its fields and its music; free text
// and blocks aside.
class TuneOutline
{
public:
    TuneOutline(qsizetype xLine, QStringView number) : m_xLine(xLine), m_number(number.toString()) {}

    // The index of its X: line in the text.
    qsizetype xLine() const { return m_xLine; }
    // How a message names the tune: its X: line and title, "X:2 The Kesh".
    QString name() const;

    bool hasMusic() const { return m_hasMusic; }
    // The value of its first K: line.
    const std::optional<QString> &firstKey() const { return m_firstKey; }
    // The values of the K: lines before its music.
    const QStringList &keysBeforeMusic() const { return m_keysBeforeMusic; }

    // Its units as written: "L:1/8" lines and "[L:1/8]" fields in the music.
    const QStringList &units() const { return m_units; }
    // Whether music comes before a unit that applies to it: one written
    // before the first K: line applies to every voice, one after it to the
    // voice it stands in, "V:" lines switching the voice.
    bool hasMusicWithoutUnit() const { return m_hasMusicWithoutUnit; }

    // Takes the tune's next line, without blanks around it.
    void read(QStringView line, AbcLineKind kind);

private:
    void readField(QStringView line);
    void readMusic(QStringView line);
    void readUnit(QStringView unit);

    qsizetype m_xLine;
    QString m_number;
    QString m_title;
    bool m_hasMusic = false;
    std::optional<QString> m_firstKey;
    QStringList m_keysBeforeMusic;
    QStringList m_units;
    bool m_hasUnitForEveryVoice = false;
    QSet<QString> m_voicesWithUnit;
    QString m_voice;   // empty before the first "V:" line after the first K: line
    bool m_hasMusicWithoutUnit = false;
};

// The outlines of the tunes of a text, given the kinds of its lines.
QList<TuneOutline> tuneOutlinesOf(const QStringList &lines, const QList<AbcLineKind> &kinds);

// The value of a K: line, blanks and tabs around it dropped.
QStringView keyValueOf(QStringView line);
