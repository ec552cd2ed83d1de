/*
 * Searches the reference pane's document with QTextDocument::find, wrapping once to the start.
 * When nothing matches, it collapses the selection and shows a message.
 */
#include "search/referencesearch.h"

#include "app/langtexts.h"
#include "app/prompter.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

// The document's find ignores case and finds text inside words too.
void findInReferencePane(QPlainTextEdit &pane, const QString &searched)
{
    // Starting at selectionEnd skips the match already selected, so repeated searches move on
    // through the text.
    QTextCursor found = pane.document()->find(searched, pane.textCursor().selectionEnd());
    if (found.isNull())
        found = pane.document()->find(searched, 0);
    if (!found.isNull()) {
        pane.setTextCursor(found);
        pane.ensureCursorVisible();
        return;
    }
    QTextCursor caret = pane.textCursor();
    // With no match, the selection is collapsed to its start, so nothing stays selected while the
    // message shows.
    caret.setPosition(caret.selectionStart());
    pane.setTextCursor(caret);
    Prompter::instance().message(GetLangString(QStringLiteral("MainForm"), QStringLiteral("<noFindInRefs>")),
                                 Prompter::Buttons::Ok, Prompter::Icon::None);
}
