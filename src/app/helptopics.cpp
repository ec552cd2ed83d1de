/*
 * Maps help context ids to pages of the help folder. helpTopicUrl builds a local file URL under
 * help/<language folder>/ from the resource folder, adding the anchor as a fragment. Unknown ids
 * fall back to the contents page. The help language lives in a function-local static, written by
 * setHelpLanguage and read by openHelpTopic, so it must be set before help opens in French.
 */
#include "app/helptopics.h"

#include "app/desktopopen.h"
#include "app/resourcefolder.h"

#include <algorithm>
#include <array>

namespace {
struct HelpTopic
{
    int contextId;
    // File name inside the language's help folder.
    const char *page;
    // An anchor of "" adds no fragment.
    const char *anchor;
};

// Context ids of the contents page, the panes' and windows' help buttons and the ABC
// topics of the editor's context help.
constexpr std::array kHelpTopics = {
    HelpTopic{0, "index.html", ""},
    HelpTopic{11, "panes.html", "player"},
    HelpTopic{12, "panes.html", "editor"},
    HelpTopic{13, "lists.html", "tunelist"},
    HelpTopic{14, "panes.html", "search"},
    HelpTopic{16, "panes.html", "reference"},
    HelpTopic{17, "panes.html", "trash"},
    HelpTopic{21, "options.html", "files"},
    HelpTopic{22, "options.html", "templates"},
    HelpTopic{23, "options.html", "editor"},
    HelpTopic{24, "options.html", "misc"},
    HelpTopic{25, "options.html", "tools"},
    HelpTopic{26, "options.html", "audio"},
    HelpTopic{31, "lists.html", "groups"},
    HelpTopic{32, "lists.html", "groupmerge"},
    HelpTopic{50, "tools.html", "window"},
    HelpTopic{52, "tools.html", "clean"},
    HelpTopic{53, "tools.html", "reindex"},
    HelpTopic{54, "tools.html", "sort"},
    HelpTopic{55, "tools.html", "fields"},
    HelpTopic{56, "tools.html", "chords"},
    HelpTopic{57, "tools.html", "analyse"},
    HelpTopic{71, "lists.html", "table"},
    HelpTopic{82, "format.html", ""},
    HelpTopic{91, "panes.html", "drone"},
    HelpTopic{93, "extract.html", ""},
    HelpTopic{94, "tempo.html", ""},
    HelpTopic{95, "website.html", ""},
    HelpTopic{96, "publish.html", "web"},
    HelpTopic{97, "folderscan.html", ""},
    HelpTopic{99, "tablature-maker.html", ""},
    HelpTopic{101, "abc.html", ""},
    HelpTopic{103, "field-area.html", ""},
    HelpTopic{104, "field-book.html", ""},
    HelpTopic{105, "field-composer.html", ""},
    HelpTopic{106, "field-discography.html", ""},
    HelpTopic{107, "field-elemskip.html", ""},
    HelpTopic{108, "field-file.html", ""},
    HelpTopic{109, "field-group.html", ""},
    HelpTopic{110, "field-history.html", ""},
    HelpTopic{111, "field-instruction.html", ""},
    HelpTopic{112, "field-key.html", ""},
    HelpTopic{113, "field-length.html", ""},
    HelpTopic{114, "field-meter.html", ""},
    HelpTopic{115, "field-macro.html", ""},
    HelpTopic{116, "field-notes.html", ""},
    HelpTopic{117, "field-origin.html", ""},
    HelpTopic{118, "field-parts.html", ""},
    HelpTopic{119, "field-tempo.html", ""},
    HelpTopic{120, "field-rhythm.html", ""},
    HelpTopic{121, "field-remark.html", ""},
    HelpTopic{122, "field-source.html", ""},
    HelpTopic{123, "field-symbols.html", ""},
    HelpTopic{124, "field-title.html", ""},
    HelpTopic{125, "field-user.html", ""},
    HelpTopic{126, "field-voice.html", ""},
    HelpTopic{127, "field-words.html", ""},
    HelpTopic{128, "field-lyrics.html", ""},
    HelpTopic{129, "field-reference.html", ""},
    HelpTopic{130, "field-transcription.html", ""},
    HelpTopic{140, "comments.html", ""},
    HelpTopic{141, "bars.html", ""},
    HelpTopic{142, "chord-symbols.html", ""},
    HelpTopic{143, "ornaments.html", ""},
    HelpTopic{144, "directives.html", ""},
    HelpTopic{145, "inline-fields.html", ""},
    HelpTopic{146, "continuation.html", ""},
    HelpTopic{147, "notes.html", ""},
    HelpTopic{151, "tools.html", "transpose"},
    HelpTopic{202, "tools.html", "cleanoptions"},
};

const HelpTopic *findTopic(int contextId)
{
    // Linear search; with duplicate ids, the first entry wins.
    const auto found = std::find_if(kHelpTopics.begin(), kHelpTopics.end(),
                                    [contextId](const HelpTopic &topic) { return topic.contextId == contextId; });
    return found != kHelpTopics.end() ? &*found : nullptr;
}

const HelpTopic &topicOf(int contextId)
{
    const HelpTopic *topic = findTopic(contextId);
    // Unknown ids fall back to the first entry, id 0 with index.html. For example, id 15 opens the
    // contents page.
    return topic ? *topic : kHelpTopics.front();
}

QString &storedHelpLanguage()
{
    // Built on first use and empty until set, which selects the English folder.
    static QString language;
    return language;
}
} // namespace

QString helpFolderOf(const QString &language)
{
    // Exact match; every other language, including an empty one, uses the English pages.
    return language == u"Francais" ? QStringLiteral("Francais") : QStringLiteral("English");
}

void setHelpLanguage(const QString &language)
{
    storedHelpLanguage() = language;
}

const QString &helpLanguage()
{
    return storedHelpLanguage();
}

QUrl helpTopicUrl(int contextId, const QString &language)
{
    // For example, id 12 with "Francais" gives help/Francais/panes.html#editor under the resource
    // folder.
    const HelpTopic &topic = topicOf(contextId);
    QUrl url = QUrl::fromLocalFile(
        resourcePath(QStringLiteral("help/%1/%2").arg(helpFolderOf(language), QString::fromLatin1(topic.page))));
    if (*topic.anchor)
        url.setFragment(QString::fromLatin1(topic.anchor));
    return url;
}

bool hasHelpTopic(int contextId)
{
    // Tells callers whether an id has its own topic rather than the contents fallback.
    return findTopic(contextId) != nullptr;
}

bool openHelpTopic(int contextId)
{
    // Uses the stored help language, not gLangue.
    return openOnDesktop(helpTopicUrl(contextId, helpLanguage()));
}
