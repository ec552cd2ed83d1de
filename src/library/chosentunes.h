#pragma once

#include "core/result.h"

#include <QString>
#include <QStringList>

#include <optional>

class FileOpener;
class Library;
class SaveDialog;

// Saves the tunes that no search or Ctrl-click has greyed into a new ABC
// file, numbered afresh from X:1; the library itself is not changed.
class ChosenTunes
{
public:
    ChosenTunes(const Library &library, SaveDialog &dialog, FileOpener &opener);

    // The new file's text: the header when withHeader, then each chosen tune
    // of the files in order, numbered 1, 2, 3… across them and followed by
    // an empty line, then one more line end. abcStr writes accented letters
    // of the tunes as ABC mnemonics.
    static Result<QString> fileText(const Library &library, const QStringList &fileKeys, bool withHeader,
                                    bool abcStr);
    // The same for the tunes of the keys, in their order.
    static Result<QString> numberedTunesText(const Library &library, const QStringList &tuneKeys,
                                             bool withHeader, bool abcStr);

    // Index 0 saves the chosen tunes of the current file, 1 those of every
    // open file. An open path and the trash file are refused; the user may
    // open the new file afterwards.
    void mnu_saveSelTunes_Click(int index);

private:
    QStringList sourceFiles(int index) const;
    void offerToOpen(const QString &path);

    const Library &m_library;
    SaveDialog &m_dialog;
    FileOpener &m_opener;
};

// Writes a new ABC text to a file the user chooses, in UTF-8: the path
// written, or nothing when the user cancelled, chose an open file or the
// trash file (and was told), or the write failed (reported under context).
std::optional<QString> saveNewAbcFile(const Library &library, SaveDialog &dialog, const QString &text,
                                      const QString &suggestedName, const QString &context);

// Asks whether to open the file just written.
bool askToOpenWrittenFile();
