/*
 * Maps a help context id to its topic URL; id 0 and ids without a topic give an empty URL, which
 * openAbcHelp skips.
 */
#include "editor/abchelp.h"

#include "app/desktopopen.h"
#include "app/helptopics.h"

QUrl abcHelpUrl(int contextId)
{
    if (contextId == 0 || !hasHelpTopic(contextId))
        return {};
    return helpTopicUrl(contextId, helpLanguage());
}

void openAbcHelp(int contextId)
{
    const QUrl url = abcHelpUrl(contextId);
    if (!url.isEmpty())
        openOnDesktop(url);
}
