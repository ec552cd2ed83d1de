/*
 * Adapts the site build's export interface to the program's Ghostscript export and MIDI export,
 * passing each tune key and output path straight through and returning their answer text
 * unchanged.
 */
#include "publish/programsiteexports.h"

#include "player/midiexport.h"
#include "score/exportviags.h"

ProgramSiteExports::ProgramSiteExports(const Library &library, GhostscriptExport &ghostscript,
                                       MidiSaveDialog &dialog)
    : m_library(library), m_ghostscript(ghostscript), m_dialog(dialog)
{
}

QString ProgramSiteExports::exportPdf(const QString &kTune, const QString &pdfPath)
{
    return m_ghostscript.ExportViaGs(kTune, QStringLiteral("pdf"), pdfPath);
}

QString ProgramSiteExports::exportMidi(const QString &kTune, const QString &midiPath)
{
    return MidiExport(m_library, m_dialog, {}).ExportToMidi(kTune, midiPath);
}
