#include "app/helptopics.h"

#include "app/general.h"
#include "app/resourcefolder.h"
#include "platform/urlopener.h"

#include <algorithm>
#include <array>

namespace {
struct HelpTopic
{
    int contextId;
    const char *page;
    const char *anchor;
};

// Context ids of the panes' help buttons, the editor and the contents page.
constexpr std::array kHelpTopics = {
    HelpTopic{0, "index.html", ""},
    HelpTopic{11, "panes.html", "player"},
    HelpTopic{12, "panes.html", "editor"},
    HelpTopic{14, "panes.html", "search"},
    HelpTopic{16, "panes.html", "reference"},
    HelpTopic{17, "panes.html", "trash"},
    HelpTopic{91, "panes.html", "drone"},
};

const HelpTopic &topicOf(int contextId)
{
    const auto found = std::find_if(kHelpTopics.begin(), kHelpTopics.end(),
                                    [contextId](const HelpTopic &topic) { return topic.contextId == contextId; });
    return found != kHelpTopics.end() ? *found : kHelpTopics.front();
}
} // namespace

QString helpFolderOf(const QString &language)
{
    return language == u"Francais" ? QStringLiteral("Francais") : QStringLiteral("English");
}

QUrl helpTopicUrl(int contextId, const QString &language)
{
    const HelpTopic &topic = topicOf(contextId);
    QUrl url = QUrl::fromLocalFile(
        resourcePath(QStringLiteral("help/%1/%2").arg(helpFolderOf(language), QString::fromLatin1(topic.page))));
    if (*topic.anchor)
        url.setFragment(QString::fromLatin1(topic.anchor));
    return url;
}

bool openHelpTopic(int contextId)
{
    return openUrl(helpTopicUrl(contextId, gLangue));
}
