#include "library/includeexpansion.h"

#include "app/prompter.h"
#include "library/abclines.h"
#include "library/includefile.h"
#include "library/nodecolours.h"
#include "library/nodestore.h"

namespace {

// The image of each included line; "%%beginps" … "%%endps" blocks are no ABC.
QStringList includedLineImages(const QStringList &lines)
{
    QStringList images;
    images.reserve(lines.size());
    bool inPostScript = false;
    for (const QString &line : lines) {
        if (line == u"%%beginps" || line == u"%%endps") {
            inPostScript = line == u"%%beginps";
            images.append(QStringLiteral("chpetend"));
        } else if (inPostScript) {
            images.append(QStringLiteral("noabc"));
        } else {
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
        const QString key = nodeInclude->key + QStringLiteral("_inclg") + QString::number(n + 1);
        DetachedNode node = store.createLine(key, lines[n]);
        node->image = images[n];
        node->foreColor = NodeColour::includedLine;
        node->source = LibraryNode::Source::IncludedFile;
        appendToGroup(store, nodeInclude->parent, std::move(node));
    }
}

void addMissingLine(NodeStore &store, LibraryNode *nodeInclude)
{
    DetachedNode node = store.createLine(nodeInclude->key + QStringLiteral("_err"),
                                         QStringLiteral("% !!! ERR !!! : file not found"));
    node->image = QStringLiteral("noabc");
    node->backColor = NodeColour::marked;
    node->source = LibraryNode::Source::MissingInclude;
    appendToGroup(store, nodeInclude->parent, std::move(node));
}

} // namespace

void InclureDans(NodeStore &store, const QString &fichConteneur, LibraryNode *nodeInclude,
                 const QString &txtLg)
{
    store.setExpanded(nodeInclude->parent, true);
    const IncludeFile included = IncludeFile::read(IncludeFile::pathOf(fichConteneur, txtLg));
    if (included.state == IncludeFile::State::Unreadable)
        Prompter::instance().errorReport(QStringLiteral("IncludeIn"), included.error);
    if (included.state == IncludeFile::State::Read)
        addIncludedLines(store, nodeInclude, included.lines);
    else
        addMissingLine(store, nodeInclude);
}
