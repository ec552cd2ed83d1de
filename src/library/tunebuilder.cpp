#include "library/tunebuilder.h"

#include "app/trimspaces.h"
#include "library/abclines.h"
#include "library/includeexpansion.h"
#include "library/nodecolours.h"
#include "library/nodekeys.h"

#include <utility>

struct TuneBuilder::Build
{
    QString tuneKey;
    bool inTrash = false;
    QString containerPath;
    Tune tune;
    LibraryNode *header = nullptr;
    LibraryNode *body = nullptr;
    int lineNumber = 0;
    bool hasKey = false;
    bool hasExMark = false;
    bool hasLeMark = false;
    // The empty line that ends the tune is behind and no line has followed
    // it yet: the next one keeps that empty line in front of it when saved,
    // or abcm2ps would read the free text as music.
    bool isEndPending = false;
};

TuneBuilder::TuneBuilder(NodeStore &store, const LibraryTexts &texts, IncludeExpansion &includes)
    : m_store(store), m_texts(texts), m_includes(includes)
{
}

// Runs of blanks in the X: line are reduced to one; tabs stay.
QString TuneBuilder::xValueOf(const QString &xLine)
{
    QString value = trimSpaces(xLine.mid(xLine.indexOf(u':') + 1));
    while (value.contains(QLatin1String("  ")))
        value.replace(QLatin1String("  "), QLatin1String(" "));
    return value;
}

QString TuneBuilder::caption(const Tune &tune, const QString &withoutTitle)
{
    const QString opening = u'[' + tune.xValue + QStringLiteral("] ");
    return tune.title ? opening + *tune.title + u' ' : opening + withoutTitle;
}

Result<TuneBuilder::Tune> TuneBuilder::build(const QString &tuneKey, const QStringList &lines,
                                             bool inTrash, const QString &containerPath)
{
    Build build;
    build.tuneKey = tuneKey;
    build.inTrash = inTrash;
    build.containerPath = containerPath;
    build.tune.xValue = lines.isEmpty() ? QString() : xValueOf(lines.first());

    Result<DetachedNode> header = m_store.create(tuneKey + QStringLiteral("_hdrTune"), m_texts.tuneHeader);
    if (!header)
        return Failure{header.error()};
    build.header = header->get();
    build.header->expanded = true;
    build.header->image = QStringLiteral("hdrtune");
    build.tune.groups.push_back(std::move(*header));

    const QList<BlockLine> blocks = blockLinesOf(lines);
    const QList<TunePlace> places = tunePlacesOf(lines);
    FieldContinuations fields;
    for (qsizetype at = 1; at < lines.size(); ++at) {
        const QString text = trimSpaces(lines[at]);
        const bool continuesField = fields.continuesField(text);
        build.isEndPending |= places[at] == TunePlace::End;
        if (text.isEmpty())
            continue;
        const bool followsEnd = std::exchange(build.isEndPending, false);
        if (blocks[at] != BlockLine::Outside) {
            addBlockLine(build, text, blocks[at], followsEnd);
            continue;
        }
        const LinePlace place{continuesField, places[at] == TunePlace::HeaderText, followsEnd};
        if (Status added = addLine(build, text, place); !added)
            return Failure{added.error()};
    }
    return std::move(build.tune);
}

// A block line is the renderer's text: it never starts the body, is never
// rewritten and is never read as a field or an include.
void TuneBuilder::addBlockLine(Build &build, const QString &text, BlockLine place, bool followsEnd)
{
    ++build.lineNumber;
    LibraryNode *group = build.body ? build.body : build.header;
    const QString image = place == BlockLine::Marker ? QStringLiteral("chpetend") : QStringLiteral("noabc");
    append(group, group->childCount(), lineKey(build, group, text), text, image)->followsTuneEnd = followsEnd;
}

Status TuneBuilder::addLine(Build &build, QString text, LinePlace place)
{
    ++build.lineNumber;
    // A continuation is part of its field, whatever it holds.
    const QString kind = place.continuesField ? QStringLiteral("propr") : GetIconeLigne(text);
    const bool isField = kind == u"propr";
    const bool startsBody = (kind == u"mus" && !place.isHeaderText) || kind == u"part";
    if (isField && text.startsWith(u"K:")) {
        text = normalizedKeyLine(text);
        build.hasKey = true;
    } else if (isField && text.startsWith(u"T:")) {
        if (!build.tune.title)
            build.tune.title = titleOfLine(text);
    } else if (startsBody && !build.body) {
        if (Status started = startBody(build); !started)
            return started;
    }
    LibraryNode *group = build.body ? build.body : build.header;
    const QString key = lineKey(build, group, text);
    LibraryNode *line = append(group, group->childCount(), key, text, kind);
    line->followsTuneEnd = place.followsEnd;
    if (kind == u"include" && !build.inTrash)
        m_includes.InclureDans(build.containerPath, line, text);
    return {};
}

// The first music line ends the header, which must then hold a title and a key.
Status TuneBuilder::startBody(Build &build)
{
    Result<DetachedNode> body = m_store.create(build.tuneKey + QStringLiteral("_bdyTune"), m_texts.tuneBody);
    if (!body)
        return Failure{body.error()};
    build.body = body->get();
    build.body->expanded = true;
    build.body->image = QStringLiteral("bdytune");
    build.tune.groups.push_back(std::move(*body));

    const QString &headerKey = build.header->key;
    const QString propr = QStringLiteral("propr");
    if (!build.tune.title) {
        const QString key = numberedKey(headerKey, QLatin1String("_lg"), build.lineNumber++);
        append(build.header, 0, key, QStringLiteral("T:") + m_texts.withoutTitle, propr);
    }
    if (!build.hasKey) {
        const QString key = numberedKey(headerKey, QLatin1String("_lg"), build.lineNumber++);
        append(build.header, build.header->childCount(), key, QStringLiteral("K:C"), propr);
    }
    return {};
}

LibraryNode *TuneBuilder::append(LibraryNode *group, int row, const QString &key, const QString &text,
                                 const QString &image)
{
    DetachedNode line = m_store.createLine(key, text);
    line->image = image;
    line->foreColor = NodeColour::tune;
    LibraryNode *added = line.get();
    m_store.insert(group, row, std::move(line));
    return added;
}

// The trash marks have fixed keys; a second mark of a kind is an ordinary line.
QString TuneBuilder::lineKey(Build &build, const LibraryNode *group, const QString &text) const
{
    if (!build.hasExMark && text.startsWith(u"%~~~EX~~~")) {
        build.hasExMark = true;
        return group->key + QStringLiteral("_lgex");
    }
    if (!build.hasLeMark && text.startsWith(u"%~~~LE~~~")) {
        build.hasLeMark = true;
        return group->key + QStringLiteral("_lgle");
    }
    return numberedKey(group->key, QLatin1String("_lg"), build.lineNumber);
}
