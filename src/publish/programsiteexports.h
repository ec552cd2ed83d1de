#pragma once

#include "publish/sitebuild.h"

class GhostscriptExport;
class Library;
class MidiSaveDialog;

// A build's conversions through the program's export engine and abc2midi.
class ProgramSiteExports : public SiteExports
{
public:
    // dialog is never shown: every output file is named.
    ProgramSiteExports(const Library &library, GhostscriptExport &ghostscript, MidiSaveDialog &dialog);

    QString exportPdf(const QString &kTune, const QString &pdfPath) override;
    QString exportMidi(const QString &kTune, const QString &midiPath) override;

private:
    const Library &m_library;
    GhostscriptExport &m_ghostscript;
    MidiSaveDialog &m_dialog;
};
