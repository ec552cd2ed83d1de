#pragma once

#include <QString>

class Library;
class TuneChangeListener;
class TuneCommandsView;

// The library's own clipboard for one whole tune. A clip buffer (the menu
// commands' gTuneClipboard, or gTuneDragBuffer for a drag) holds nothing,
// or the source tune's key, CR LF and the tune's stored text. A paste
// empties the buffer.
class TuneClipboard
{
public:
    TuneClipboard(Library &library, TuneCommandsView &view, TuneChangeListener &changes);

    // Fills gClip with the tune's clip and puts the tune text on the system
    // clipboard; asks before replacing a clip that gClip holds. True when
    // the copy took place.
    bool CopierTune(const QString &kTune, QString &gClip);
    // CopierTune, then, when the copy took place, removes the tune.
    bool CouperTune(const QString &kTune, QString &gClip);
    // Inserts the clip's tune relative to node cible: before the tune that
    // cible belongs to, or at the end of the file of a file node or file
    // group. A tune pasted into its own file gets its old key back when it
    // is free. Returns the new tune's key; empty, with the clip kept, when
    // nothing was pasted (the root, the trash, a failure, which is reported).
    QString CollerTuneSur(const QString &cible, QString &gClip);

    void mnu_copyTune_Click();
    void mnu_cutTune_Click();
    void mnu_pasteTune_Click();

private:
    struct Target;
    static Target pasteTarget(const QString &cible);
    QString paste(const Target &target, const QString &sourceKey, QString tuneText);

    Library &m_library;
    TuneCommandsView &m_view;
    TuneChangeListener &m_changes;
    bool m_clipIsCut = false;   // gTuneClipboard holds a cut tune, not a copy
};
