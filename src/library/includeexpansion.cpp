/*
 * Appends, after each include line of a build, either the lines of the named file or one error
 * line, both under the include line's parent. Files read are cached by path and modification time
 * for the life of one IncludeExpansion. A room counter, computed on first use, limits how many
 * included lines the file may hold in all. InclureDans drives the flow: it resolves the path,
 * looks up or reads the file, checks the room, then adds the lines or the error line.
 */
#include "library/includeexpansion.h"

#include "app/prompter.h"
#include "library/abclines.h"
#include "library/nodecolours.h"
#include "library/nodestore.h"

#include <QFileInfo>

namespace {

// The image of each included line; "%%beginps" … "%%endps" blocks are no ABC.
QStringList includedLineImages(const QStringList &lines)
{
    QStringList images;
    images.reserve(lines.size());
    bool inPostScript = false;
    for (const QString &line : lines) {
        // Marker lines get "chpetend". A stray "%%endps" only keeps the state off. The comparison
        // is exact, so a marker with spaces around it is imaged as an ordinary line.
        if (line == u"%%beginps" || line == u"%%endps") {
            inPostScript = line == u"%%beginps";
            images.append(QStringLiteral("chpetend"));
        } else if (inPostScript) {
            images.append(QStringLiteral("noabc"));
        } else {
            // GetIconeLigne takes a non-const reference, so it gets a copy.
            QString trimmed = line;
            images.append(GetIconeLigne(trimmed));
        }
    }
    return images;
}

// Each node is complete before it enters the group, which may be in the tree.
void appendToGroup(NodeStore &store, LibraryNode *group, DetachedNode node)
{
    store.insert(group, group->childCount(), std::move(node));
}

void addIncludedLines(NodeStore &store, LibraryNode *nodeInclude, const QStringList &lines)
{
    const QStringList images = includedLineImages(lines);
    for (qsizetype n = 0; n < lines.size(); ++n) {
        // Keys count from 1: the include line "K" gets "K_inclg1", "K_inclg2", and so on.
        const QString key = nodeInclude->key + QStringLiteral("_inclg") + QString::number(n + 1);
        DetachedNode node = store.createLine(key, lines[n]);
        node->image = images[n];
        node->foreColor = NodeColour::includedLine;
        node->source = LibraryNode::Source::IncludedFile;
        // Appending puts the line right after the include line only while that line is the group's
        // last when InclureDans runs.
        appendToGroup(store, nodeInclude->parent, std::move(node));
    }
}

void addMissingLine(NodeStore &store, LibraryNode *nodeInclude, const QString &text)
{
    // Each include line has a single "_err" key, whichever error it reports.
    DetachedNode node = store.createLine(nodeInclude->key + QStringLiteral("_err"), text);
    node->image = QStringLiteral("noabc");
    node->backColor = NodeColour::marked;
    node->source = LibraryNode::Source::MissingInclude;
    appendToGroup(store, nodeInclude->parent, std::move(node));
}

QString tooManyLinesText()
{
    return QStringLiteral("% !!! ERR !!! : not included, a file includes %1 lines at most")
        .arg(IncludeExpansion::kMaxIncludedLines);
}

} // namespace

IncludeExpansion::IncludeExpansion(NodeStore &store, const LibraryNode *file, const LibraryNode *replaced)
    : m_store(store), m_file(file), m_replaced(replaced)
{
}

void IncludeExpansion::InclureDans(const QString &fichConteneur, LibraryNode *nodeInclude,
                                   const QString &txtLg)
{
    // Expanding the group makes the lines added below visible.
    m_store.setExpanded(nodeInclude->parent, true);
    const IncludeFile &included = includedFile(IncludeFile::pathOf(fichConteneur, txtLg));
    // Missing also covers an empty path, a non-regular file and a file over the size limit, since
    // IncludeFile::read leaves those in its default state.
    if (included.state == IncludeFile::State::Missing || included.state == IncludeFile::State::Unreadable) {
        addMissingLine(m_store, nodeInclude, QStringLiteral("% !!! ERR !!! : file not found"));
        return;
    }
    // TooManyLines means the file alone passes the cap. The room test catches a file that fits
    // alone but not with the lines already included: with room 150, a 200-line file gets the error
    // line and the room is unchanged.
    if (included.state == IncludeFile::State::TooManyLines || included.lines.size() > room()) {
        addMissingLine(m_store, nodeInclude, tooManyLinesText());
        return;
    }
    // Only a file that is added costs room; an error line costs nothing.
    room() -= included.lines.size();
    addIncludedLines(m_store, nodeInclude, included.lines);
}

qsizetype IncludeExpansion::includedLinesIn(const LibraryNode *node)
{
    if (!node)
        return 0;
    // Only lines from included files count; a missing-include line does not.
    if (node->isLine)
        return node->source == LibraryNode::Source::IncludedFile ? 1 : 0;
    qsizetype count = 0;
    for (const auto &child : node->children)
        count += includedLinesIn(child.get());
    return count;
}

// Read once a build; a file changed meanwhile is read again.
const IncludeFile &IncludeExpansion::includedFile(const QString &path)
{
    const QFileInfo info(path);
    // A missing file is cached with time -1, so once the file appears, its real time misses the
    // cache and the file is read.
    const std::pair<QString, qint64> key{path, info.exists() ? info.lastModified().toMSecsSinceEpoch() : -1};
    auto found = m_files.find(key);
    if (found != m_files.end())
        return *found;
    found = m_files.insert(key, IncludeFile::read(path, kMaxIncludedLines));
    // The report is made only when a file is first read, so an unreadable file named twice in one
    // build is reported once.
    if (found->state == IncludeFile::State::Unreadable)
        Prompter::instance().errorReport(QStringLiteral("IncludeIn"), found->error);
    return *found;
}

qsizetype &IncludeExpansion::room()
{
    // Counted once, at the first include line: the cap, minus the file's included lines, plus
    // those of the group being replaced, which are about to leave. Example: a file holding 1500
    // and a replaced group holding 300 gives 200000 − 1500 + 300 = 198800. With no file, both
    // counts are 0.
    if (!m_room)
        m_room = kMaxIncludedLines - includedLinesIn(m_file) + includedLinesIn(m_replaced);
    return *m_room;
}
