/*
 * Rebuilds a file's header group from edited text. Each non-blank line becomes a line node in a
 * detached container, keyed and imaged as it is added, and each include line has its expansion
 * appended right after it. The missing fixed lines are then filled in, and the group's old
 * children are swapped for the container's. HeaderLines carries the state of one rebuild: which
 * fixed lines were seen and the alias read. The IncludeExpansion is given the file and the group
 * being replaced, so the group's old included lines do not count against the cap.
 */
#include "library/headerrebuild.h"

#include "app/general.h"
#include "app/trimspaces.h"
#include "library/abclines.h"
#include "library/includeexpansion.h"
#include "library/library.h"
#include "library/nodekeys.h"

#include <QStringList>

#include <optional>

namespace {

const QLatin1String kAbcPrefix("%abc");
const QLatin1String kCreatorPrefix("%%abc-creator Fiddlecrest");
const QLatin1String kAliasPrefix("%%abc-alias");

struct HeaderLines
{
    QString groupKey;
    bool hasAbc = false;
    bool hasCreator = false;
    std::optional<QString> alias;   // set by an alias line; "none" reads as empty
    bool hasInclude = false;
};

// The key of line i; the own creator line is made current.
QString lineKey(HeaderLines &header, qsizetype i, QString &line)
{
    // Only index 0 can take the fixed "%abc" key. Blank lines are skipped but keep their index, so
    // after a blank first line a "%abc" line gets a numbered key, and completeHeader still adds a
    // "%abc" line at row 0.
    if (i == 0 && line.startsWith(kAbcPrefix)) {
        header.hasAbc = true;
        return header.groupKey + QStringLiteral("_lgabc");
    }
    if (!header.hasCreator && line.startsWith(kCreatorPrefix)) {
        header.hasCreator = true;
        // The line is replaced by gCreatorLine, so the stored creator text is the current one
        // whatever followed the prefix.
        line = gCreatorLine;
        return header.groupKey + QStringLiteral("_lgcreator");
    }
    if (!header.alias && line.startsWith(kAliasPrefix)) {
        const QString alias = trimSpaces(QStringView(line).mid(kAliasPrefix.size()));
        // "%%abc-alias  none " trims to "none" and gives an empty alias. The optional is still
        // set, so this counts as an alias line seen, and no default line is added.
        header.alias = alias == u"none" ? QString() : alias;
        return header.groupKey + QStringLiteral("_lgalias");
    }
    // Ordinary lines are numbered by their index in the split text, blanks included: the fourth
    // text line gets number 3.
    return numberedKey(header.groupKey, QLatin1String("_lg"), i);
}

void addLine(NodeStore &store, IncludeExpansion &includes, LibraryNode *container, HeaderLines &header,
             qsizetype i, QString line, const QString &filePath)
{
    const QString key = lineKey(header, i, line);
    DetachedNode node = store.createLine(key, line);
    // GetIconeLigne takes a non-const reference, so it gets a copy, and the stored line keeps its
    // spaces.
    QString trimmed = line;
    node->image = GetIconeLigne(trimmed);
    LibraryNode *added = node.get();
    store.insert(container, container->childCount(), std::move(node));
    if (added->image == u"include") {
        header.hasInclude = true;
        // The included lines are appended to the container right after this line, before the next
        // text line is added.
        includes.InclureDans(filePath, added, line);
    }
}

void insertLine(NodeStore &store, LibraryNode *container, int row, const QString &key,
                const QString &text, const QString &image)
{
    DetachedNode node = store.createLine(key, text);
    node->image = image;
    // The row is clamped, so in a container with fewer rows the line goes last.
    store.insert(container, std::min(row, container->childCount()), std::move(node));
}

// "%abc" first, then the creator line and the alias line right after it,
// so a header with none of them starts "%abc", alias, creator.
void completeHeader(NodeStore &store, LibraryNode *container, const HeaderLines &header)
{
    if (!header.hasAbc)
        insertLine(store, container, 0, header.groupKey + QStringLiteral("_lgabc"), kAbcPrefix, QStringLiteral("rem"));
    if (!header.hasCreator)
        insertLine(store, container, 1, header.groupKey + QStringLiteral("_lgcreator"), gCreatorLine,
                   QStringLiteral("chpetend"));
    if (!header.alias)
        insertLine(store, container, 1, header.groupKey + QStringLiteral("_lgalias"),
                   QStringLiteral("%%abc-alias none"), QStringLiteral("chpetend"));
}

void showAlias(NodeStore &store, LibraryNode *file, const QString &alias)
{
    // Only the part from the first "[" is kept: "[set.abc]" or "old [set.abc]" becomes "alias
    // [set.abc]", and an empty alias gives " [set.abc]". A caption without "[" is left as it is.
    const qsizetype bracket = file->text.indexOf(u'[');
    if (bracket >= 0)
        store.setText(file, alias + u' ' + file->text.mid(bracket));
}

} // namespace

Status replaceFileHeader(Library &library, const QString &kFile, const QString &headerText)
{
    NodeStore &store = library.store();
    LibraryNode *file = store.node(kFile);
    LibraryNode *group = file ? file->firstChild() : nullptr;
    if (!group)
        return Failure{QStringLiteral("The file \"%1\" has no header group.").arg(kFile)};
    // The container has no key and no text. It only holds the new lines until the group adopts
    // them.
    Result<DetachedNode> container = store.create({}, {});
    if (!container)
        return Failure{container.error()};
    HeaderLines header;
    header.groupKey = group->key;
    IncludeExpansion includes(store, file, group);
    // The text is split on CR LF only, so a lone LF stays inside a line.
    const QStringList lines = headerText.split(QLatin1String("\r\n"));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!trimSpaces(lines[i]).isEmpty())
            addLine(store, includes, container->get(), header, i, lines[i], file->tag);
    }
    completeHeader(store, container->get(), header);
    // The old lines leave only once the full new set exists, so a failed build before this point
    // leaves the group untouched.
    store.takeChildren(group);
    store.adoptChildren(group, container->get());
    // The group is expanded only when an include line was met, which makes the included lines
    // visible.
    if (header.hasInclude)
        store.setExpanded(group, true);
    if (header.alias)
        showAlias(store, file, *header.alias);
    return {};
}
