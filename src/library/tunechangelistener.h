#pragma once

#include <QString>

// What the library's tune commands tell the subsystems that keep state about
// tunes: the tune list, the duplicate marks and the sets.
class TuneChangeListener
{
public:
    virtual ~TuneChangeListener() = default;

    // Tunes came into file kFile or left it (pasted, moved, restored,
    // deleted, or the file opened): its reference numbers may clash anew.
    virtual void fileTunesChanged(const QString &kFile) = 0;
    // Tunes left the open files (deleted): what lists them drops the ones
    // that are gone.
    virtual void tunesRemoved() = 0;
    // Tune kBefore moved within the open files and is kAfter now.
    virtual void tuneMoved(const QString &kBefore, const QString &kAfter) = 0;
    // Tune kTune was cut to the clipboard: it is in no open file until the
    // cut is pasted, as tune kPasted. A later cut or copy gives it up.
    virtual void tuneCut(const QString &kTune) = 0;
    virtual void cutTunePasted(const QString &kPasted) = 0;
    // Tune kSource was dropped on tune kTarget, the user agreeing that it
    // becomes the next part of kTarget.
    virtual void tuneDroppedAsPart(const QString &kSource, const QString &kTarget) = 0;
};
