/*
 * Adds a new tune to a file, or a new empty file to the library. A new tune's text is the chosen
 * template or the built-in text with its X: lines dropped. A fresh X: line goes in front, its
 * number taken from a scan of the file's nodes. The tune goes in through the library's string
 * insertion, after which the file's tunes are counted again and the file is marked modified. A new
 * file is built detached with its groups and header lines, then inserted under the root in one
 * step.
 */
#include "library/newtunes.h"

#include "app/general.h"
#include "app/inifile.h"
#include "app/langtexts.h"
#include "app/prompter.h"
#include "app/templatefiles.h"
#include "app/trimspaces.h"
#include "core/textlines.h"
#include "library/filesaving.h"
#include "library/library.h"
#include "library/newtunenumber.h"
#include "library/nodecolours.h"
#include "platform/textfile.h"

#include <QFileInfo>

namespace {

const QLatin1String kCrLf("\r\n");

QString chosenTemplateName()
{
    // An empty setting means no template has been chosen.
    return generalSetting(QStringLiteral("ModeleDef"));
}

// The template's lines trimmed of spaces, blank ones dropped.
Result<QString> readTemplateLines(const QString &path)
{
    const Result<DecodedText> read = readTextFile(path);
    if (!read)
        return Failure{read.error()};
    QString text;
    // Each kept line ends in CR LF, which is what linesWithoutNumber later splits on.
    for (const QStringView line : lineViews(read->text)) {
        const QString trimmed = trimSpaces(line);
        if (!trimmed.isEmpty())
            text += trimmed + kCrLf;
    }
    return text;
}

// The template's lines without blank lines and X: lines.
QString linesWithoutNumber(const QString &templateText)
{
    QString kept;
    // Empty pieces, such as one after a final CR LF, are skipped; every X: line goes, since
    // numberedTune writes its own first.
    for (const QString &line : trimSpaces(templateText).split(kCrLf)) {
        if (!line.isEmpty() && !line.startsWith(QLatin1String("X:")))
            kept += line + kCrLf;
    }
    return kept;
}

void scanGroup(const LibraryNode *group, TuneNumberScan &scan)
{
    if (!group)
        return;
    for (const auto &line : group->children) {
        // Lines from an included file and missing-include notices are not part of the stored text,
        // so their X: lines take no numbers.
        if (line->source == LibraryNode::Source::Text)
            scan.addLine(line->text);
    }
}

// The lines of the file's stored text, read from its nodes: rebuilding the
// text of a file of thousands of tunes would cost more than the scan.
qint64 newNumberOf(const LibraryNode &file, const LibraryNode &body)
{
    // The range of candidates follows the number of tunes in the body.
    TuneNumberScan scan(body.childCount());
    // The file header's lines are scanned too, so an X: line there also takes its numbers.
    scanGroup(file.firstChild(), scan);
    for (const auto &tune : body.children) {
        // A tune node holds its X: value apart from its lines, so it is given as a value, not a
        // line.
        scan.addReferenceValue(tune->xValue);
        for (const auto &group : tune->children)
            scanGroup(group.get(), scan);
    }
    return scan.number();
}

Result<DetachedNode> makeNode(NodeStore &store, const QString &key, const QString &text,
                              const QString &image)
{
    Result<DetachedNode> node = store.create(key, text);
    if (node)
        (*node)->image = image;
    return node;
}

void addLine(NodeStore &store, LibraryNode *group, const QString &suffix, const QString &text,
             const QString &image)
{
    // The line's key is its group's key plus the suffix, and the line goes in after the group's
    // other children.
    DetachedNode line = store.createLine(group->key + suffix, text);
    line->image = image;
    store.insert(group, group->childCount(), std::move(line));
}

Result<DetachedNode> makeGroup(NodeStore &store, const QString &key, const QString &caption,
                               const QString &image, bool expanded)
{
    Result<DetachedNode> group = makeNode(store, key, caption, image);
    if (!group)
        return group;
    (*group)->foreColor = NodeColour::fileGroup;
    (*group)->bold = true;
    (*group)->expanded = expanded;
    return group;
}

} // namespace

NewTunes::NewTunes(Library &library, FileSaving &saving) : m_library(library), m_saving(saving)
{
}

Result<QString> NewTunes::AddNewTune(const QString &kFile, bool useModel)
{
    // The number is chosen before the tune is added, so the new tune's own X: line is not in the
    // scan.
    Result<QString> key = numberedTune(kFile, templateText(useModel));
    if (!key)
        return key;
    // The tunes are counted again before the file is marked modified; a failed count is returned
    // in place of the key.
    if (Status counted = m_library.CompterTunesDansFichier(kFile); !counted)
        return Failure{counted.error()};
    m_saving.SetFlagModifFile(kFile);
    return key;
}

QString NewTunes::templateText(bool useModel) const
{
    const QString name = chosenTemplateName();
    // With no chosen template, or when the caller asks for none, the built-in text is used without
    // a warning.
    if (name.isEmpty() || !useModel)
        return gNewTuneTmpl;
    const QString path = TuneTemplates::fileOf(name);
    if (QFileInfo::exists(path)) {
        // A template that exists but cannot be read gets the same warning as a missing one.
        if (Result<QString> text = readTemplateLines(path))
            return *text;
    }
    Prompter::instance().message(GetLangString("Msg", "<tmplNotFound>"), Prompter::Buttons::Ok,
                                 Prompter::Icon::Warning);
    return gNewTuneTmpl;
}

Result<QString> NewTunes::numberedTune(const QString &kFile, const QString &templateText)
{
    const LibraryNode *file = m_library.store().node(kFile);
    // The body is the file's second child; a missing file, or one with fewer than two children, is
    // an error.
    const LibraryNode *body = file ? file->child(1) : nullptr;
    if (!body)
        return Failure{QStringLiteral("The file \"%1\" has no body group.").arg(kFile)};
    const qint64 number = newNumberOf(*file, *body);
    // A file of 2 tunes numbered X:1 and X:2 gives candidates 3 down to 0; 3 is free, so the tune
    // starts "X:3" followed by the template's other lines.
    QString tune = QStringLiteral("X:") + QString::number(number) + kCrLf + linesWithoutNumber(templateText);
    return m_library.AddStringTune(tune, kFile);
}

Result<QString> NewTunes::createNewFile()
{
    NodeStore &store = m_library.store();
    LibraryNode *root = store.node(QStringLiteral("abc"));
    // The root's key is "abc"; without it the file has nowhere to go.
    if (!root)
        return Failure{QStringLiteral("The library has no root.")};
    Result<DetachedNode> file = makeNewFileNode();
    if (!file)
        return Failure{file.error()};
    // The groups are filled while the file is still detached, so the whole file enters the tree
    // with one insertion.
    if (Status filled = addNewFileGroups(file->get()); !filled)
        return Failure{filled.error()};
    const QString key = (*file)->key;
    // The key was copied first, because once the node is moved into the store *file no longer
    // holds it.
    store.insert(root, root->childCount(), std::move(*file));
    // Both counts are redone once the file is in the tree.
    m_library.CompterTunesDansFichier(key);
    m_library.CompterFiles();
    return key;
}

// Never saved: its tag "<new>" makes saving ask for a name.
Result<DetachedNode> NewTunes::makeNewFileNode()
{
    // The node is made with no key; SetOneKey then gives it one from the "_file" base before any
    // group key is built from it.
    Result<DetachedNode> file = makeNode(m_library.store(), {},
                                         u'<' + GetLangString("Msg", "<newAbcFile>") + u'>',
                                         QStringLiteral("fileabc"));
    if (!file)
        return file;
    m_library.SetOneKey(file->get(), QStringLiteral("_file"));
    (*file)->tag = QStringLiteral("<new>");
    (*file)->foreColor = NodeColour::file;
    (*file)->bold = true;
    (*file)->expanded = true;
    return file;
}

Status NewTunes::addNewFileGroups(LibraryNode *file)
{
    NodeStore &store = m_library.store();
    Result<DetachedNode> header = makeGroup(store, file->key + QStringLiteral("_hdrFile"),
                                            GetLangString("MainForm", "<fileHeader>"),
                                            QStringLiteral("hdrfile"), false);
    Result<DetachedNode> body = makeGroup(store, file->key + QStringLiteral("_bdyFile"),
                                          GetLangString("MainForm", "<fileBody>"),
                                          QStringLiteral("bdyfile"), true);
    // The header's error is reported when it failed, otherwise the body's.
    if (!header || !body)
        return Failure{header ? body.error() : header.error()};
    // Before insertion the header gets three lines: "%abc", an alias line of none, and the creator
    // line.
    addLine(store, header->get(), QStringLiteral("_lgabc"), QStringLiteral("%abc"), QStringLiteral("rem"));
    addLine(store, header->get(), QStringLiteral("_lgalias"), QStringLiteral("%%abc-alias none"),
            QStringLiteral("chpetend"));
    addLine(store, header->get(), QStringLiteral("_lgcreator"), gCreatorLine, QStringLiteral("chpetend"));
    std::vector<DetachedNode> groups;
    groups.push_back(std::move(*header));
    groups.push_back(std::move(*body));
    // The header goes in as row 0 and the body as row 1, the order numberedTune and readFileStates
    // rely on when they take child 1 as the body.
    store.insert(file, 0, std::move(groups));
    return {};
}
