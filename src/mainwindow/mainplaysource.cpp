/*
 * Answers Play's questions by reading the main window: the editor's text and selection, the
 * library's current tune and file (gKTuneCur, gKFileCur), the tree's selected key and the
 * clipboard. The selection and the caret line become tunes through editorTools, with the current
 * tune's header lines passed along.
 */
#include "mainwindow/mainplaysource.h"

#include "app/general.h"
#include "editor/abceditor.h"
#include "editor/editortools.h"
#include "library/filenodes.h"
#include "library/library.h"
#include "library/librarytreeview.h"
#include "mainwindow/f_main.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>

using namespace Qt::StringLiterals;

QString MainPlaySource::editorText() const
{
    return m_window.txt_ABC->Text();
}

bool MainPlaySource::hasSelection() const
{
    return m_window.txt_ABC->SelLength() > 0;
}

QString MainPlaySource::selectionAsTune() const
{
    return m_window.editorTools().getSelAsTune(tuneHeaderLines());
}

QString MainPlaySource::caretLineAsTune() const
{
    return m_window.editorTools().getCurLineAsTune(tuneHeaderLines());
}

// Every line of the tune's header group in tree order, lines read from an
// included file too.
QStringList MainPlaySource::tuneHeaderLines() const
{
    const LibraryNode *tune = m_window.library().store().node(gKTuneCur);
    // When gKTuneCur names no node, the list is empty and the excerpt is built without header
    // lines.
    return tune ? headerLinesOf(*tune) : QStringList();
}

bool MainPlaySource::playsOneLine() const
{
    return m_window.chk_OneLine[1]->isChecked();
}

QString MainPlaySource::fileHeader() const
{
    const Result<QString> header = m_window.library().GetStringHdrFile(gKFileCur, true);
    // A failed header read gives an empty string rather than an error, so callers cannot tell a
    // failure from an empty header.
    return header ? *header : QString();
}

QString MainPlaySource::currentTuneCaption() const
{
    const LibraryNode *tune = m_window.library().store().node(gKTuneCur);
    return tune ? tune->text : QString();
}

bool MainPlaySource::headerNodeSelected() const
{
    // Any selected key that contains "hdrTune" anywhere counts as a header node.
    return m_window.tr_ABC->selectedKey().contains(u"hdrTune"_s);
}

QString MainPlaySource::clipboardText() const
{
    return QGuiApplication::clipboard()->text();
}

void MainPlaySource::collapseSelection()
{
    m_window.txt_ABC->setSelLength(0);
}

void MainPlaySource::selectInEditor(qsizetype start, qsizetype length)
{
    // The editor takes int positions, so start and length are narrowed from qsizetype.
    m_window.txt_ABC->setSelStart(int(start));
    m_window.txt_ABC->setSelLength(int(length));
}
