#include "editor/abchelp.h"

#include "app/general.h"
#include "app/resourcefolder.h"
#include "platform/urlopener.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

const QHash<int, QString> &helpPages()
{
    static const QHash<int, QString> pages = {
        {101, u"abc.html"_s},
        {103, u"field-area.html"_s},          {104, u"field-book.html"_s},
        {105, u"field-composer.html"_s},      {106, u"field-discography.html"_s},
        {107, u"field-elemskip.html"_s},      {108, u"field-file.html"_s},
        {109, u"field-group.html"_s},         {110, u"field-history.html"_s},
        {111, u"field-instruction.html"_s},   {112, u"field-key.html"_s},
        {113, u"field-length.html"_s},        {114, u"field-meter.html"_s},
        {115, u"field-macro.html"_s},         {116, u"field-notes.html"_s},
        {117, u"field-origin.html"_s},        {118, u"field-parts.html"_s},
        {119, u"field-tempo.html"_s},         {120, u"field-rhythm.html"_s},
        {121, u"field-remark.html"_s},        {122, u"field-source.html"_s},
        {123, u"field-symbols.html"_s},       {124, u"field-title.html"_s},
        {125, u"field-user.html"_s},          {126, u"field-voice.html"_s},
        {127, u"field-words.html"_s},         {128, u"field-lyrics.html"_s},
        {129, u"field-reference.html"_s},     {130, u"field-transcription.html"_s},
        {140, u"comments.html"_s},            {141, u"bars.html"_s},
        {142, u"chord-symbols.html"_s},       {143, u"ornaments.html"_s},
        {144, u"directives.html"_s},          {145, u"inline-fields.html"_s},
        {146, u"continuation.html"_s},        {147, u"notes.html"_s},
    };
    return pages;
}

QString helpLanguageFolder()
{
    return gLangue == u"Francais" ? u"Francais"_s : u"English"_s;
}

} // namespace

QUrl abcHelpUrl(int contextId)
{
    const QString page = helpPages().value(contextId);
    if (page.isEmpty())
        return {};
    return QUrl::fromLocalFile(resourcePath(u"help/"_s + helpLanguageFolder() + u'/' + page));
}

void openAbcHelp(int contextId)
{
    const QUrl url = abcHelpUrl(contextId);
    if (!url.isEmpty())
        openUrl(url);
}
