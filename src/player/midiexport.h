#pragma once

#include "score/exportsource.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <map>
#include <optional>

class Library;
struct ToolOutcome;

// Where a MIDI export is written, behind an interface so that tests answer it.
class MidiSaveDialog
{
public:
    virtual ~MidiSaveDialog() = default;

    // A save dialog with the MIDI filter, proposing proposedName in folder
    // (when not empty). Nothing when the user cancels.
    virtual std::optional<QString> chooseMidiFile(const QString &title, const QString &proposedName,
                                                  const QString &folder) = 0;
};

// Turns ABC music into MIDI files with abc2midi: a tune into one file, a
// file or an ABC text into one file a tune, numbered in tune order.
class MidiExport
{
public:
    // editorText: the editor's text, whose title names a tune's file.
    MidiExport(const Library &library, MidiSaveDialog &dialog, QString editorText);

    // source: a tune key, a file key, or ABC text; outFile: the MIDI file,
    // empty to ask the user. Returns abc2midi's messages and the files
    // written; "" when the source is empty, the user cancels or an error
    // (shown) ends the export; the wait's own text when abc2midi did not
    // deliver in time or could not be started. Old files are replaced only
    // when abc2midi finished every new one whole.
    QString ExportToMidi(const QString &source, const QString &outFile);

private:
    using Kind = ExportSourceKind;

    std::optional<QString> chooseTarget(Kind kind, const QString &source);
    std::optional<QString> textToConvert(Kind kind, const QString &source) const;
    QString moveTuneFile(const QString &folder, const QString &outFile, const ToolOutcome &run) const;
    std::optional<QString> moveNumberedFiles(const QString &folder, const QString &outFile, int tuneCount,
                                             const ToolOutcome &run) const;
    std::optional<std::map<int, QByteArray>> numberedMidiFiles(const QString &folder, int tuneCount,
                                                               const ToolOutcome &run) const;

    const Library &m_library;
    MidiSaveDialog &m_dialog;
    QString m_editorText;
};

// The name a tune's export proposes: the 20 characters after the editor
// text's first "T:", up to the line's end, with ".mid"; characters a file
// name cannot hold become "_". Empty for a text without "T:".
QString proposedTuneMidiName(QStringView editorText);
// The name a file's export proposes: its name up to and including its last
// ".", then "mid" ("reels.abc" -> "reels.mid"; "reels" -> "reels.mid").
// Empty for a file never saved.
QString proposedFileMidiName(const QString &filePath);
// The path with ".mid" at its end unless it ends so already, in any case.
QString withMidiExtension(const QString &path);
// Tune n's file: n put before the final ".mid" of outFile (in any case),
// or before an added ".mid"; never into a folder name.
QString numberedMidiTarget(const QString &outFile, int number);
// The text with its X: lines numbered 1, 2, ... in order, so that abc2midi
// gives every tune a file of its own; count receives how many there are.
QString renumberTunes(const QString &text, int &count);
// The first "Q:" header line of the file as a whole tempo: the number after
// its first "=", else its own number, halves to even; 0 when there is none.
int GetFileTempo(const Library &library, const QString &fileKey);
