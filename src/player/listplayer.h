#pragma once

#include "player/tunerun.h"

#include <QList>
#include <QString>

#include <functional>


// Plays the tunes of the tune list one after the other, each as often as
// its entry's repeat count says, with the loop box unticked. After the last
// tune it presses Stop; the user's Stop ends it at once.
class ListPlayer : public TuneRun
{
    Q_OBJECT

public:
    struct Entry
    {
        QString tuneKey;
        int count = 1;   // times the tune sounds; 0 or less plays it once
    };

    // showEntry selects the entry of that tune and shows the tune as a click
    // on it does; false when the tune or its entry is gone, and the entry is
    // skipped.
    using ShowEntry = std::function<bool(const QString &tuneKey)>;

    ListPlayer(PlayerController &player, ShowEntry showEntry, QObject *parent = nullptr);

    // An empty list, or one whose tunes are all gone, presses Stop at once.
    void play(const QList<Entry> &entries);

private:
    void playNext();
    void tm_nextTune_Timer() override;

    ShowEntry m_showEntry;
    QList<Entry> m_entries;
    qsizetype m_next = 0;
};
