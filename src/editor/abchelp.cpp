#include "editor/abchelp.h"

#include "app/general.h"
#include "app/helptopics.h"
#include "platform/urlopener.h"

QUrl abcHelpUrl(int contextId)
{
    if (contextId == 0 || !hasHelpTopic(contextId))
        return {};
    return helpTopicUrl(contextId, gLangue);
}

void openAbcHelp(int contextId)
{
    const QUrl url = abcHelpUrl(contextId);
    if (!url.isEmpty())
        openUrl(url);
}
