/*
 * Builds the library tree held in m_store and writes texts back from it. The tree has a root whose
 * first child is the trash, followed by one node per file; each file has a header group at child 0
 * and a body group of tunes at child 1. AddStringFile splits a text with FileText, builds the
 * header lines, completes the fixed lines, then builds the tunes through TuneBuilder, with one
 * IncludeExpansion per build. New content is assembled in detached nodes and enters the tree only
 * when complete. AddStringTune adds or rebuilds one tune. The GetString methods write texts
 * through RebuiltTexts, and progress and save-all state go to the observer.
 */
#include "library/library.h"

#include "app/charsets.h"
#include "app/general.h"
#include "app/inifile.h"
#include "app/prompter.h"
#include "app/trimspaces.h"
#include "library/abclines.h"
#include "library/includeexpansion.h"
#include "library/libraryobserver.h"
#include "library/nodecolours.h"
#include "library/nodekeys.h"
#include "library/rebuiltexts.h"
#include "library/textreading.h"
#include "library/tunebuilder.h"

#include <QFileInfo>

namespace {

const QLatin1String kCrLf("\r\n");
const QLatin1String kCreatorPrefix("%%abc-creator Fiddlecrest");
const QLatin1String kAliasPrefix("%%abc-alias");

LibraryObserver &silentObserver()
{
    // A function-local static, so setObserver(nullptr) still leaves an observer and no call needs
    // a null check.
    static LibraryObserver observer;
    return observer;
}

// A setting read as a number, the way the design's Val reads it.
double generalNumber(const QString &key, const QString &defaultValue)
{
    return generalSetting(key, defaultValue).trimmed().toDouble();
}

QString fileNameOf(const QString &path)
{
    // lastIndexOf returns -1 when there is no slash, so the whole path is taken as the name.
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString aliasOfLine(const QString &aliasLine)
{
    const QString alias = trimSpaces(aliasLine.mid(kAliasPrefix.size()));
    return alias == u"none" ? QString() : alias;
}

QString countText(int tunes, const LibraryTexts &texts)
{
    // The closing parenthesis pairs with the " (" that CompterTunesDansFichier puts in front.
    // Three tunes give "3 " plus the plural text plus ")".
    if (tunes >= 2)
        return QString::number(tunes) + u' ' + texts.tunes + u')';
    if (tunes == 1)
        return QStringLiteral("1 ") + texts.tune + u')';
    return texts.empty + u')';
}

// ":|:" is written ":||:" outside blocks, where it is ABC. Signs that share
// a colon (":|:|:") are all doubled at once, so a second reading finds none.
bool doubleMidRepeats(QString &line)
{
    const QLatin1String sign(":|:");
    qsizetype at = line.indexOf(sign);
    if (at < 0)
        return false;
    // The search resumes at at + 3, which skips the inserted bar but lands on a shared colon:
    // ":|:|:" becomes ":||:|:", then ":||:||:".
    for (; at >= 0; at = line.indexOf(sign, at + 3))
        line.insert(at + 2, u'|');
    return true;
}

QStringList tuneLinesOf(QString &strTune)
{
    QStringList lines = strTune.split(kCrLf);
    // blockLinesOf gives one entry per line, so blocks[i] describes lines[i].
    const QList<BlockLine> blocks = blockLinesOf(lines);
    bool changed = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (blocks[i] == BlockLine::Outside)
            changed |= doubleMidRepeats(lines[i]);
    }
    // The caller's text is rewritten only when a sign was doubled, so strTune matches the lines
    // the tune is built from.
    if (changed)
        strTune = lines.join(kCrLf);
    return lines;
}

} // namespace

// What the header of a file being read holds so far.
struct Library::HeaderState
{
    // Counts only non-empty lines, since buildHeaderLines skips empty ones, so header keys number
    // from 1 without gaps.
    int lineCount = 0;
    bool hasAbc = false;
    bool hasCreator = false;
    bool hasAlias = false;
    // Set when the user typed an alias. applyFileContent then marks the file modified.
    bool aliasAnswered = false;
    // The whole alias line, read or answered; aliasOfLine takes the alias from it later.
    QString aliasLine;
};

// A file text split at its X: lines into trimmed lines. An X: line inside a
// "%%begin…" … "%%end…" block is block text and starts no tune. A tune's
// empty lines stay for the tune builder, which tells where the tune ends.
struct Library::FileText
{
    QStringList header;
    QList<QStringList> tunes;

    explicit FileText(const QString &text)
    {
        const QStringList lines = trimmedLines(text);
        const QList<BlockLine> blocks = blockLinesOf(lines);
        for (qsizetype i = 0; i < lines.size(); ++i)
            addLine(lines[i], blocks[i] != BlockLine::Outside);
    }

private:
    // Lines are cut out of the text already trimmed, so each costs one copy.
    static QStringList trimmedLines(const QString &text)
    {
        QStringList lines;
        const QStringView view(text);
        // Using start <= size keeps a final empty line after a trailing CR LF, and turns an empty
        // text into one empty line.
        for (qsizetype start = 0; start <= view.size();) {
            qsizetype end = view.indexOf(kCrLf, start);
            if (end < 0)
                end = view.size();
            lines.append(trimSpaces(view.mid(start, end - start)));
            start = end + kCrLf.size();
        }
        return lines;
    }

    void addLine(QString line, bool inBlock)
    {
        // The X: line is the first line of the new tune.
        if (!inBlock && line.startsWith(QLatin1String("X:")))
            tunes.append(QStringList());
        // Lines before the first X: form the header and keep any ":|:" as written.
        if (tunes.isEmpty()) {
            header.append(line);
            return;
        }
        // Doubling here runs on the trimmed tune lines.
        if (!inBlock)
            doubleMidRepeats(line);
        tunes.last().append(line);
    }
};

Library::Library() : m_observer(&silentObserver()) {}

Library::~Library() = default;

void Library::setObserver(LibraryObserver *observer)
{
    m_observer = observer ? observer : &silentObserver();
}

Status Library::createRootAndTrash(const QString &trashPath)
{
    const Result<LibraryNode *> trash = makeRootAndTrash(LibraryTexts::load());
    if (!trash)
        return Failure{trash.error()};
    // An existing trash file is read into the trash. Otherwise the trash gets three fixed header
    // lines and its tune count.
    if (QFileInfo::exists(trashPath))
        return readTrashFile(trashPath);
    addFreshTrashHeader((*trash)->firstChild());
    return CompterTunesDansFichier((*trash)->key);
}

Status Library::createRootAndEmptyTrash()
{
    const Result<LibraryNode *> trash = makeRootAndTrash(LibraryTexts::load());
    return trash ? Status() : Failure{trash.error()};
}

Result<LibraryNode *> Library::makeRootAndTrash(const LibraryTexts &texts)
{
    Result<DetachedNode> root = m_store.create(QStringLiteral("abc"), QStringLiteral("Fiddlecrest"));
    Result<DetachedNode> trash = m_store.create(QStringLiteral("_file0"), texts.trashbox);
    Result<DetachedNode> header = makeGroup(QStringLiteral("_file0_hdrFile"), texts.trashboxHeader,
                                            QStringLiteral("hdrfile"), false, NodeColour::trashGroup);
    Result<DetachedNode> body = makeGroup(QStringLiteral("_file0_bdyFile"), texts.contents,
                                          QStringLiteral("bdyfile"), false, NodeColour::trashGroup);
    // All four nodes are created before any result is checked.
    if (!root || !trash || !header || !body)
        return Failure{root.error() + trash.error() + header.error() + body.error()};
    (*root)->image = QStringLiteral("abcroot");
    (*root)->expanded = true;
    (*trash)->image = QStringLiteral("poub");
    (*trash)->foreColor = NodeColour::trash;
    LibraryNode *trashNode = trash->get();
    // The header must be at row 0 and the body at row 1: child(0) and child(1) are read as these
    // groups throughout.
    m_store.insert(trashNode, 0, std::move(*header));
    m_store.insert(trashNode, 1, std::move(*body));
    m_store.insert(root->get(), 0, std::move(*trash));
    // The root goes last under the store's top node.
    m_store.insert(m_store.top(), m_store.top()->childCount(), std::move(*root));
    return trashNode;
}

Status Library::readTrashFile(const QString &trashPath)
{
    const Result<DecodedText> file = readLibraryFile(trashPath);
    if (!file)
        return Failure{file.error()};
    // With isPoubelle set, AddStringFile takes the trash path, and the target, relative key and
    // behaviour are not used.
    const Result<QString> key =
        AddStringFile(trashPath, file->text, true, true, false, {}, {}, ReuseNode, file->encoding);
    return key ? Status() : Failure{key.error()};
}

void Library::addFreshTrashHeader(LibraryNode *header)
{
    const std::pair<QString, QString> lines[] = {
        {QStringLiteral("_lgabc"), QStringLiteral("%abc")},
        {QStringLiteral("_lgcreator"), gCreatorLine},
        {QStringLiteral("_lgIDpoubelle"), QStringLiteral("%Poubelle d'Fiddlecrest")}};
    for (const auto &[suffix, text] : lines) {
        DetachedNode line = m_store.createLine(header->key + suffix, text);
        line->image = QStringLiteral("rem");
        m_store.insert(header, header->childCount(), std::move(line));
    }
}

void Library::SetOneKey(LibraryNode *nd, const QString &radical)
{
    // A false return from setKey is taken as the key being in use. It tries radical1, radical2, …
    // with no upper bound.
    for (int i = 1;; ++i) {
        if (m_store.setKey(nd, radical + QString::number(i)))
            return;
    }
}

QString Library::firstFreeKey(const QString &radical) const
{
    for (int i = 1;; ++i) {
        QString key = radical + QString::number(i);
        // Any node holding the key, attached or not, makes the key count as taken.
        if (!m_store.node(key))
            return key;
    }
}

Result<LibraryNode *> Library::existingNode(const QString &key) const
{
    LibraryNode *node = m_store.node(key);
    // A node that is in the store but not attached to the tree is treated as absent.
    if (!node || !m_store.isAttached(node))
        return Failure{QStringLiteral("No node has the key \"%1\".").arg(key)};
    return node;
}

Result<DetachedNode> Library::makeGroup(const QString &key, const QString &text,
                                        const QString &image, bool expanded, QRgb color)
{
    Result<DetachedNode> group = m_store.create(key, text);
    if (group) {
        (*group)->image = image;
        (*group)->expanded = expanded;
        (*group)->bold = true;
        (*group)->foreColor = color;
    }
    return group;
}

Result<QString> Library::AddStringFile(const QString &fichPath, const QString &strFile,
                                       bool isPoubelle, bool shuntAskAlias, bool isReadOnly,
                                       const QString &kCible, const QString &kRelative,
                                       int kBehaviour, TextEncoding encoding)
{
    const LibraryTexts texts = LibraryTexts::load();
    const FileText file(strFile);
    // The first progress maximum is the count of header lines; buildTunes resets it to the tune
    // count.
    showProgress(QStringLiteral("Load..."), int(file.header.size()));
    Result<QString> key = isPoubelle ? addTrashText(file, texts)
                                     : addFileText(fichPath, file, shuntAskAlias, isReadOnly,
                                                   kCible, kRelative, kBehaviour, texts);
    if (key) {
        // The encoding is set on the node after the build succeeds, for the trash as for a file.
        m_store.node(*key)->encoding = encoding;
        CompterTunesDansFichier(*key);
        CompterFiles();
    }
    hideProgress();
    return key;
}

// The trash's header lines and tunes are built in two keyless detached
// groups, then moved into the trash's own groups.
Result<QString> Library::addTrashText(const FileText &file, const LibraryTexts &texts)
{
    const QString trashKey = QStringLiteral("_file0");
    const Result<LibraryNode *> trash = existingNode(trashKey);
    // The trash must already hold the two groups made by makeRootAndTrash, and an empty header, so
    // a second read is refused.
    if (!trash || (*trash)->childCount() < 2)
        return Failure{QStringLiteral("The trash has no header and body groups.")};
    if ((*trash)->firstChild()->childCount() > 0)
        return Failure{QStringLiteral("The trash has been read already.")};
    Result<DetachedNode> header = m_store.create({}, {});
    Result<DetachedNode> body = m_store.create({}, {});
    HeaderState state;
    IncludeExpansion includes(m_store);
    const QString headerKey = trashKey + QStringLiteral("_hdrFile");
    buildHeaderLines(header->get(), headerKey, file.header, {}, state, includes);
    // With no X: line in the text, the header is not completed and no tune is built; only the
    // lines read move in.
    if (!file.tunes.isEmpty()) {
        // Asking is off here, and completeHeader never adds an alias line to the trash header.
        completeHeader(header->get(), headerKey, state, false, {}, texts);
        if (Status built = buildTunes(body->get(), trashKey, file, true, {}, texts, includes); !built)
            return Failure{built.error()};
    }
    m_store.adoptChildren((*trash)->child(0), header->get());
    m_store.adoptChildren((*trash)->child(1), body->get());
    return trashKey;
}

Result<QString> Library::addFileText(const QString &fichPath, const FileText &file,
                                     bool shuntAskAlias, bool isReadOnly, const QString &kCible,
                                     const QString &kRelative, int kBehaviour,
                                     const LibraryTexts &texts)
{
    // ReuseNode with a target key rebuilds that node in place; otherwise a new file node is made
    // under the root.
    if (!kCible.isEmpty() && (kBehaviour & ReuseNode)) {
        const Result<LibraryNode *> target = existingNode(kCible);
        if (!target)
            return Failure{target.error()};
        return rebuildFileNode(*target, fichPath, file, shuntAskAlias, isReadOnly, texts);
    }
    const Result<LibraryNode *> root = existingNode(QStringLiteral("abc"));
    if (!root)
        return Failure{root.error()};
    const Result<int> row = fileRow(*root, kRelative, kBehaviour);
    if (!row)
        return Failure{row.error()};
    // The wanted key is used only while it is free; otherwise the first free "_fileN" is used.
    const bool wantsKey = !kCible.isEmpty() && (kBehaviour & WantedKey) && !m_store.node(kCible);
    Result<DetachedNode> fileNode =
        m_store.create(wantsKey ? kCible : firstFreeKey(QStringLiteral("_file")), {});
    if (!fileNode)
        return Failure{fileNode.error()};
    (*fileNode)->expanded = generalNumber(QStringLiteral("fileExpand"), QStringLiteral("1")) != 0;
    setFileNodeLook(fileNode->get(), fichPath, isReadOnly);
    Result<FileContent> content = buildFileContent((*fileNode)->key, fichPath, file, shuntAskAlias, texts);
    if (!content)
        return Failure{content.error()};
    applyFileContent(fileNode->get(), *content);
    const QString key = (*fileNode)->key;
    // The file node enters the tree only once its content is complete.
    m_store.insert(*root, *row, std::move(*fileNode));
    return key;
}

// Where a new file node goes among the root's children: after or before
// kRelative, else last.
Result<int> Library::fileRow(const LibraryNode *root, const QString &kRelative, int kBehaviour) const
{
    if (kRelative.isEmpty())
        return root->childCount();
    const Result<LibraryNode *> relative = existingNode(kRelative);
    if (!relative)
        return Failure{relative.error()};
    // After wins when both bits are set. With neither bit, the file goes last even when a relative
    // key is given.
    if (kBehaviour & After)
        return (*relative)->row + 1;
    if (kBehaviour & Before)
        return (*relative)->row;
    return root->childCount();
}

// The new content is built aside under the old content's keys while the
// old content stays in the tree; only a complete build replaces it, with one
// notification out and one in.
Result<QString> Library::rebuildFileNode(LibraryNode *fileNode, const QString &fichPath,
                                         const FileText &file, bool shuntAskAlias,
                                         bool isReadOnly, const LibraryTexts &texts)
{
    // Releasing the child keys lets the new groups be created under the same keys while the old
    // ones stay in the tree. On failure the keys are reclaimed, so the old content keeps them.
    m_store.releaseChildKeys(fileNode);
    Result<FileContent> content = buildFileContent(fileNode->key, fichPath, file, shuntAskAlias, texts);
    if (!content) {
        m_store.reclaimChildKeys(fileNode);
        return Failure{content.error()};
    }
    // The old children leave only after a successful build.
    m_store.takeChildren(fileNode);
    setFileNodeLook(fileNode, fichPath, isReadOnly);
    applyFileContent(fileNode, *content);
    return fileNode->key;
}

void Library::setFileNodeLook(LibraryNode *fileNode, const QString &fichPath, bool isReadOnly)
{
    m_store.setText(fileNode, u'[' + fileNameOf(fichPath) + u']');
    m_store.setTag(fileNode, fichPath);
    m_store.setForeColor(fileNode, NodeColour::file);
    m_store.setBold(fileNode, true);
    m_store.setImage(fileNode, isReadOnly ? QStringLiteral("filero") : QStringLiteral("fileabc"));
}

// The caption shows the alias of an alias line read or answered; an
// answered alias is a change to the file.
void Library::applyFileContent(LibraryNode *fileNode, FileContent &content)
{
    if (content.alias) {
        const QString caption = fileNode->text;
        // The caption is "[name]" from setFileNodeLook, so the part from "[" is kept: alias
        // "Reels" with "[set.abc]" gives "Reels [set.abc]".
        m_store.setText(fileNode, *content.alias + u' ' + caption.mid(caption.indexOf(u'[')));
    }
    if (content.aliasAnswered)
        markModified(fileNode);
    std::vector<DetachedNode> groups;
    groups.push_back(std::move(content.header));
    groups.push_back(std::move(content.body));
    // Both groups go in with one insert at row 0, header first, keeping header at child 0 and body
    // at child 1.
    m_store.insert(fileNode, 0, std::move(groups));
}

Result<Library::FileContent> Library::buildFileContent(const QString &fileKey,
                                                       const QString &fichPath,
                                                       const FileText &file, bool shuntAskAlias,
                                                       const LibraryTexts &texts)
{
    const QString headerKey = fileKey + QStringLiteral("_hdrFile");
    Result<DetachedNode> header = makeGroup(headerKey, texts.fileHeader, QStringLiteral("hdrfile"),
                                            false, NodeColour::fileGroup);
    if (!header)
        return Failure{header.error()};
    HeaderState state;
    IncludeExpansion includes(m_store);
    // The header's include lines use the same IncludeExpansion as the tunes, so the file shares
    // one cache and one room.
    buildHeaderLines(header->get(), headerKey, file.header, fichPath, state, includes);
    Result<DetachedNode> body = makeGroup(fileKey + QStringLiteral("_bdyFile"), texts.fileBody,
                                          QStringLiteral("bdyfile"), true, NodeColour::fileGroup);
    if (!body)
        return Failure{body.error()};
    FileContent content{std::move(*header), std::move(*body), std::nullopt, false};
    // A text without any X: line gets a warning and keeps an uncompleted header and an empty body,
    // yet is returned as a success.
    if (file.tunes.isEmpty()) {
        Prompter::instance().message(fichPath + kCrLf + kCrLf + texts.lackingX, Prompter::Buttons::Ok,
                                     Prompter::Icon::Warning);
        return content;
    }
    // Asking needs shuntAskAlias false and "Ask4alias" reading exactly 1.
    const bool mayAsk = !shuntAskAlias && generalNumber(QStringLiteral("Ask4alias"), QStringLiteral("1")) == 1;
    completeHeader(content.header.get(), headerKey, state, mayAsk, fichPath, texts);
    // A default "none" line leaves hasAlias false, so no alias is put in the caption.
    if (state.hasAlias)
        content.alias = aliasOfLine(state.aliasLine);
    content.aliasAnswered = state.aliasAnswered;
    if (Status built = buildTunes(content.body.get(), fileKey, file, false, fichPath, texts, includes); !built)
        return Failure{built.error()};
    return content;
}

void Library::buildHeaderLines(LibraryNode *group, const QString &headerKey,
                                 const QStringList &lines, const QString &fichPath,
                                 HeaderState &state, IncludeExpansion &includes)
{
    bool inPostScript = false;
    for (QString line : lines) {
        // Empty lines are skipped and take no number.
        if (line.isEmpty())
            continue;
        const QString key = headerLineKey(headerKey, line, state);
        DetachedNode node = m_store.createLine(key, line);
        node->image = headerLineImage(line, inPostScript);
        LibraryNode *added = node.get();
        m_store.insert(group, group->childCount(), std::move(node));
        // The included lines follow the include line, since it was just appended last.
        if (added->image == u"include")
            includes.InclureDans(fichPath, added, line);
    }
}

// The first "%abc" line, own creator line and alias line get fixed keys; a
// second one of a kind is an ordinary line. The own creator line is made
// current.
QString Library::headerLineKey(const QString &headerKey, QString &line, HeaderState &state)
{
    // Fixed lines also use up a number, so the line after "%abc" is numbered 2.
    const int number = ++state.lineCount;
    if (number == 1 && line.startsWith(QLatin1String("%abc"))) {
        state.hasAbc = true;
        return headerKey + QStringLiteral("_lgabc");
    }
    if (!state.hasCreator && line.startsWith(kCreatorPrefix)) {
        state.hasCreator = true;
        // The stored creator line is always the current gCreatorLine.
        line = gCreatorLine;
        return headerKey + QStringLiteral("_lgcreator");
    }
    if (!state.hasAlias && line.startsWith(kAliasPrefix)) {
        state.hasAlias = true;
        state.aliasLine = line;
        return headerKey + QStringLiteral("_lgalias");
    }
    return numberedKey(headerKey, QLatin1String("_lg"), number);
}

// Lines of a "%%beginps" … "%%endps" block are PostScript, not ABC.
QString Library::headerLineImage(const QString &line, bool &inPostScript)
{
    // Marker lines get "chpetend". Lines between them get "noabc" until "%%endps", and a stray end
    // marker only keeps the state off.
    if (line == u"%%beginps" || line == u"%%endps") {
        inPostScript = line == u"%%beginps";
        return QStringLiteral("chpetend");
    }
    if (inPostScript)
        return QStringLiteral("noabc");
    QString trimmed = line;
    return GetIconeLigne(trimmed);
}

// "%abc" first, then the alias line and the creator line when missing, each
// put right after the group's first line. The trash has no alias line.
void Library::completeHeader(LibraryNode *group, const QString &headerKey, HeaderState &state,
                             bool mayAskAlias, const QString &fichPath, const LibraryTexts &texts)
{
    if (!state.hasAbc)
        insertHeaderLine(group, 0, headerKey + QStringLiteral("_lgabc"), QStringLiteral("%abc"), QStringLiteral("rem"));
    if (!state.hasCreator)
        insertHeaderLine(group, 1, headerKey + QStringLiteral("_lgcreator"), gCreatorLine, QStringLiteral("chpetend"));
    // The trash is recognised by its header key. A header that already has an alias line is left
    // as it is.
    if (state.hasAlias || headerKey == u"_file0_hdrFile")
        return;
    // Without asking, or after an empty or cancelled answer, the line reads "%%abc-alias none".
    const QString alias = mayAskAlias ? askAlias(fichPath, texts, state.aliasAnswered) : QStringLiteral("none");
    const QString aliasLine = QStringLiteral("%%abc-alias ") + alias;
    insertHeaderLine(group, 1, headerKey + QStringLiteral("_lgalias"), aliasLine, QStringLiteral("chpetend"));
    // Only an answered alias counts as an alias line read, so content.alias and the caption follow
    // it.
    if (state.aliasAnswered) {
        state.hasAlias = true;
        state.aliasLine = aliasLine;
    }
}

void Library::insertHeaderLine(LibraryNode *group, int row, const QString &key, const QString &text,
                               const QString &image)
{
    DetachedNode line = m_store.createLine(key, text);
    line->image = image;
    // The row is clamped, so a short group gets the line last.
    m_store.insert(group, std::min(row, group->childCount()), std::move(line));
}

QString Library::askAlias(const QString &fichPath, const LibraryTexts &texts, bool &answered)
{
    const std::optional<QString> answer = Prompter::instance().input(
        fichPath + kCrLf + kCrLf + texts.chooseAlias, texts.aliasFile, texts.defaultAlias);
    // A cancelled dialog gives no answer. It and an all-space answer both count as not answered.
    const QString alias = answer ? trimSpaces(*answer) : QString();
    answered = !alias.isEmpty();
    return answered ? alias : QStringLiteral("none");
}

void Library::markModified(LibraryNode *fileNode)
{
    const bool readOnly = fileNode->isReadOnlyFile();
    // The modified images keep the read-only distinction of the file's current image.
    m_store.setImage(fileNode, readOnly ? QStringLiteral("filerom") : QStringLiteral("fileabcm"));
}

Status Library::buildTunes(LibraryNode *body, const QString &tuneKeyPrefix, const FileText &file,
                           bool inTrash, const QString &path, const LibraryTexts &texts,
                           IncludeExpansion &includes)
{
    showProgress(QStringLiteral("Build..."), int(file.tunes.size()));
    // Room is reserved for the current keys plus three per tune.
    m_store.reserveKeys(m_store.keyCount() + file.tunes.size() * 3);
    for (qsizetype i = 0; i < file.tunes.size(); ++i) {
        m_observer->setProgressValue(int(i + 1));
        // Each tune asks for the prefix plus "_tune" plus its 1-based index. makeTuneNode falls
        // back to the first free key when that key is taken.
        QString wanted = numberedKey(tuneKeyPrefix, QLatin1String("_tune"), i + 1);
        Result<DetachedNode> tune = makeTuneNode(file.tunes[i], body, &wanted, inTrash, path, texts, includes);
        if (!tune)
            return Failure{tune.error()};
        m_store.insert(body, body->childCount(), std::move(*tune));
    }
    return {};
}

Result<DetachedNode> Library::makeTuneNode(const QStringList &lines, LibraryNode *body,
                                           QString *kImpose, bool inTrash, const QString &path,
                                           const LibraryTexts &texts, IncludeExpansion &includes)
{
    // A taken imposed key is cleared through the pointer, so the caller sees an empty kImpose when
    // its key was not used.
    if (kImpose && m_store.node(*kImpose))
        kImpose->clear();
    // Example: with body "_file2_bdyFile" and no usable imposed key, the tune gets the first free
    // key of "_file2_bdyFile_tune1", "_file2_bdyFile_tune2", and so on.
    const QString key = kImpose && !kImpose->isEmpty()
                            ? *kImpose
                            : firstFreeKey(body->key + QStringLiteral("_tune"));
    Result<DetachedNode> tune = m_store.create(key, {});
    if (!tune)
        return tune;
    TuneBuilder builder(m_store, texts, includes);
    Result<TuneBuilder::Tune> built = builder.build(key, lines, inTrash, path);
    if (!built)
        return Failure{built.error()};
    LibraryNode *node = tune->get();
    node->text = TuneBuilder::caption(*built, texts.withoutTitle);
    node->xValue = built->xValue;
    node->bold = true;
    // Tune colour depends on whether the body is the trash's body.
    node->foreColor = body->key == u"_file0_bdyFile" ? NodeColour::trashTune : NodeColour::tune;
    node->image = QStringLiteral("tune");
    for (DetachedNode &group : built->groups)
        m_store.insert(node, node->childCount(), std::move(group));
    return tune;
}

Result<QString> Library::AddStringTune(QString &strTune, const QString &kFile, bool isPoubelle,
                                       const QString &kRelative, bool isRelative,
                                       QString *kImpose)
{
    const LibraryTexts texts = LibraryTexts::load();
    // tuneLinesOf may rewrite strTune with doubled repeat signs.
    const QStringList lines = tuneLinesOf(strTune);
    const Result<LibraryNode *> file = existingNode(kFile);
    if (!file)
        return Failure{file.error()};
    LibraryNode *body = (*file)->child(1);
    if (!body)
        return Failure{QStringLiteral("The file \"%1\" has no body group.").arg(kFile)};
    const QString path = (*file)->tag;
    LibraryNode *relative = nullptr;
    if (!kRelative.isEmpty()) {
        const Result<LibraryNode *> found = existingNode(kRelative);
        if (!found)
            return Failure{found.error()};
        relative = *found;
        // With isRelative false, the relative key names the tune to rebuild in place. With it
        // true, the new tune goes before that tune in the same parent.
        if (!isRelative)
            return rebuildTune(relative, lines, isPoubelle, path, texts);
    }
    // The file's included lines count against the cap; nothing is being replaced.
    IncludeExpansion includes(m_store, *file);
    Result<DetachedNode> tune = makeTuneNode(lines, body, kImpose, isPoubelle, path, texts, includes);
    if (!tune)
        return Failure{tune.error()};
    const QString key = (*tune)->key;
    LibraryNode *parent = relative ? relative->parent : body;
    m_store.insert(parent, relative ? relative->row : body->childCount(), std::move(*tune));
    return key;
}

// The tune keeps its node (key, place, Index, image, colours, expanded
// state); its groups leave with one notification and come back with one.
Result<QString> Library::rebuildTune(LibraryNode *tune, const QStringList &lines, bool inTrash,
                                     const QString &path, const LibraryTexts &texts)
{
    // tune->parent->parent is the file node. The room is counted at the first include line, which
    // comes after the old groups are taken out.
    IncludeExpansion includes(m_store, tune->parent->parent, tune);
    auto oldGroups = m_store.takeChildren(tune);
    TuneBuilder builder(m_store, texts, includes);
    Result<TuneBuilder::Tune> built = builder.build(tune->key, lines, inTrash, path);
    if (!built) {
        // On failure the old groups come back, so the tune is left as it was.
        m_store.restoreChildren(tune, std::move(oldGroups));
        return Failure{built.error()};
    }
    tune->xValue = built->xValue;
    m_store.setText(tune, TuneBuilder::caption(*built, texts.withoutTitle));
    m_store.insert(tune, 0, std::move(built->groups));
    return tune->key;
}

Result<QString> Library::GetStringTune(const QString &kTune, bool getVirtualHdr,
                                       int idxRetour) const
{
    const Result<LibraryNode *> tune = existingNode(kTune);
    if (!tune)
        return Failure{tune.error()};
    QString text;
    // Any error from appendTune is passed on unchanged.
    const Status written = RebuiltTexts::appendTune(text, **tune, RebuiltTexts::formOf(getVirtualHdr), idxRetour);
    if (!written)
        return Failure{written.error()};
    return text;
}

Result<QString> Library::GetStringHdrFile(const QString &kFile, bool getVirtualHdr) const
{
    const Result<LibraryNode *> file = existingNode(kFile);
    if (!file)
        return Failure{file.error()};
    QString text;
    RebuiltTexts::appendGroup(text, (*file)->firstChild(), RebuiltTexts::formOf(getVirtualHdr));
    return text;
}

Result<QString> Library::GetStringFile(const QString &kFile, bool removeHdr,
                                       bool getVirtualHdr) const
{
    const Result<LibraryNode *> file = existingNode(kFile);
    if (!file)
        return Failure{file.error()};
    const RebuiltTexts::Form form = RebuiltTexts::formOf(getVirtualHdr);
    QString text;
    if (!removeHdr) {
        RebuiltTexts::appendGroup(text, (*file)->firstChild(), form);
        // The header is followed by CR LF before the first tune.
        text += kCrLf;
    }
    const LibraryNode *body = (*file)->child(1);
    if (!body)
        return text;
    m_observer->setProgressVisible(true);
    // The maximum is tune count + 1, and each tune sets its row + 1, so the bar never reaches the
    // maximum before it is hidden.
    m_observer->setProgressMaximum(body->childCount() + 1);
    for (const auto &tune : body->children) {
        m_observer->setProgressValue(tune->row + 1);
        if (Status written = RebuiltTexts::appendTune(text, *tune, form, 0); !written) {
            m_observer->setProgressVisible(false);
            return Failure{written.error()};
        }
        // Every tune is followed by CR LF, the last one included.
        text += kCrLf;
    }
    m_observer->setProgressVisible(false);
    return text;
}

Result<QString> Library::GetAliasFile(const QString &kFile) const
{
    const Result<LibraryNode *> file = existingNode(kFile);
    if (!file)
        return Failure{file.error()};
    // The alias line is found by its fixed key. Without one, the alias is empty.
    const LibraryNode *alias = m_store.node(kFile + QStringLiteral("_hdrFile_lgalias"));
    return alias ? aliasOfLine(alias->text) : QString();
}

Result<QString> Library::GetKFile(const QString &kNode)
{
    // The search starts at index 1 to skip the leading underscore: "_file3_bdyFile_tune2" gives
    // "_file3". A key with no second "_" is an error.
    const qsizetype end = kNode.indexOf(u'_', 1);
    if (end < 0)
        return Failure{QStringLiteral("\"%1\" is no key below a file.").arg(kNode)};
    return kNode.left(end);
}

QString Library::GetKtune(const QString &kNode)
{
    // A key containing "_file0" yields an empty key.
    if (kNode.contains(QLatin1String("_file0")))
        return {};
    // The first group name found cuts the key: "_file2_bdyFile_tune5_bdyTune_lg3" gives
    // "_file2_bdyFile_tune5".
    for (const QLatin1String group : {QLatin1String("_bdyTune"), QLatin1String("_hdrTune")}) {
        const qsizetype at = kNode.indexOf(group);
        if (at >= 0)
            return kNode.left(at);
    }
    // Otherwise a key containing "_tune" is taken whole as the tune key.
    return kNode.contains(QLatin1String("_tune")) ? kNode : QString();
}

Result<QString> Library::GetPathFile(const QString &kFile) const
{
    if (kFile.isEmpty())
        return QString();
    const Result<LibraryNode *> file = existingNode(kFile);
    if (!file)
        return Failure{file.error()};
    return (*file)->tag;
}

Result<QString> Library::GetFileCharset(const QString &kFile) const
{
    if (kFile.isEmpty())
        return QString();
    // The header is rebuilt with getVirtualHdr set before the charset is read from it.
    const Result<QString> header = GetStringHdrFile(kFile, true);
    if (!header)
        return header;
    return fileCharsetFromHeader(*header);
}

Status Library::setTuneNumber(const QString &kTune, const QString &xValue)
{
    const Result<LibraryNode *> tune = existingNode(kTune);
    if (!tune)
        return Failure{tune.error()};
    const QString caption = (*tune)->text;
    // Everything from the first "]" is kept: "[12] Reel" with "7" becomes "[7] Reel".
    const qsizetype close = caption.indexOf(u']');
    if (close < 0)
        return Failure{QStringLiteral("Tune caption without \"]\": %1").arg(caption)};
    (*tune)->xValue = xValue;
    m_store.setText(*tune, u'[' + xValue + caption.mid(close));
    return {};
}

Status Library::CompterTunesDansFichier(const QString &kFile)
{
    const Result<LibraryNode *> file = existingNode(kFile);
    if (!file)
        return Failure{file.error()};
    LibraryNode *body = (*file)->child(1);
    if (!body)
        return {};
    const LibraryTexts texts = LibraryTexts::load();
    const int tunes = body->childCount();
    const QString count = QStringLiteral(" (") + countText(tunes, texts);
    // Only the trash also shows the count in its own caption and turns bold while it holds tunes.
    if (kFile != u"_file0") {
        m_store.setText(body, texts.fileBody + count);
        return {};
    }
    m_store.setText(body, texts.contents + count);
    m_store.setText(*file, texts.trashbox + count);
    m_store.setBold(*file, tunes > 0);
    return {};
}

void Library::CompterFiles()
{
    const Result<LibraryNode *> root = existingNode(QStringLiteral("abc"));
    if (!root)
        return;
    const LibraryTexts texts = LibraryTexts::load();
    // The trash is one of the root's children, so files is the child count minus one, never below
    // 0.
    const int files = std::max(0, (*root)->childCount() - 1);
    const QString word = files == 1 ? texts.file : texts.files;
    m_store.setText(*root, QStringLiteral("Fiddlecrest (%1 %2)").arg(files).arg(word));
    // Save-all is enabled only while at least one file is open.
    m_observer->setSaveAllEnabled(files > 0);
}

void Library::setDiskStamp(const LibraryNode *file, const QString &path, const DiskStamp &stamp)
{
    // Stamps are keyed by the node's order and the path, so one node under two paths keeps two
    // stamps.
    m_diskStamps.insert({file->order, path}, stamp);
}

std::optional<DiskStamp> Library::diskStamp(const LibraryNode *file, const QString &path) const
{
    const auto found = m_diskStamps.constFind({file->order, path});
    return found == m_diskStamps.cend() ? std::nullopt : std::optional<DiskStamp>(*found);
}

void Library::showProgress(const QString &caption, int maximum)
{
    // The value is reset before the bar is shown.
    m_observer->setProgressValue(0);
    m_observer->setProgressVisible(true);
    m_observer->setProgressMaximum(maximum);
    m_observer->setProgressCaption(caption);
}

void Library::hideProgress()
{
    m_observer->setProgressVisible(false);
}
