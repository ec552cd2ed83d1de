#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class Library;
class TuneCommandsView;

// Tunes brought in from outside without an ABC file: the clipboard's text,
// and a MIDI file made ABC by midi2abc. They are added at the end of the
// current file as new, unsaved tunes; the last is shown and the file is
// marked modified.
class TuneImport
{
public:
    // The MIDI file to import, chosen by the user; empty when cancelled.
    using MidiFileChooser = std::function<QString()>;

    static constexpr int kMidiTimeLimitMs = 6000;

    TuneImport(Library &library, TuneCommandsView &view);

    // How long midi2abc's output is waited for.
    void setMidiTimeLimit(int limitMs) { m_midiTimeLimitMs = limitMs; }

    // The clipboard text is used only when it holds "K:" or the user, asked
    // <clipInval>, says so.
    static bool mayUseClipboardText(const QString &text);

    // The tune texts of clipboard text: a piece from each line that begins
    // with "X:" up to the next one; the text before the first is dropped.
    // Without such a line, one tune: "X:0" and the whole text. Line ends
    // become CR LF.
    static QStringList clipboardTunes(const QString &text);

    // mnu_impClipboard_Click(1) with the clipboard's text.
    void importClipboard(const QString &text);
    // mnu_impMidi_Click: midi2abc writes a working file of its own, whose
    // whole text becomes one tune.
    void importMidi(const MidiFileChooser &chooseFile);

private:
    // The current file, when tunes can go into it; else says <selectFile>.
    QString targetFile() const;
    void addTunes(const QStringList &tunes, const QString &kFile, const QString &context);
    QString midiOutputPath() const;

    Library &m_library;
    TuneCommandsView &m_view;
    int m_midiTimeLimitMs = kMidiTimeLimitMs;
};
