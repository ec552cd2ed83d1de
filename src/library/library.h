#pragma once

#include "core/result.h"
#include "library/diskstamp.h"
#include "library/librarytexts.h"
#include "library/nodestore.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

class IncludeExpansion;
class LibraryObserver;

// The library: every open ABC text as a tree of nodes (files, their header
// and body groups, tunes, their groups, one node per kept line), read into
// nodes from file texts and rebuilt into texts. The public procedures keep
// the names that the rest of the program calls them by.
class Library
{
public:
    // Bits of AddStringFile's kBehaviour.
    enum FileBehaviour { ReuseNode = 1, WantedKey = 2, After = 4, Before = 8 };

    Library();
    ~Library();

    NodeStore &store() { return m_store; }
    const NodeStore &store() const { return m_store; }
    // Not owned; null for none.
    void setObserver(LibraryObserver *observer);
    LibraryObserver &observer() const { return *m_observer; }

    // The root "abc" and the trash "_file0" with its groups, then the trash
    // file at trashPath read into it; a fresh trash header when there is no
    // such file. Fails when the file exists but cannot be read.
    Status createRootAndTrash(const QString &trashPath);
    // The root and the trash with both its groups empty, for a trash file
    // that is then opened like any file.
    Status createRootAndEmptyTrash();

    // Gives nd the key radical & i for the smallest free i from 1.
    void SetOneKey(LibraryNode *nd, const QString &radical);

    // Builds the file text strFile (CR LF line ends) into a file node and
    // returns its key ("_file0" for the trash). The new file is built aside
    // and enters the tree whole; on failure the tree is as it was. The node
    // remembers encoding, the one the file was read in, to save it the same.
    Result<QString> AddStringFile(const QString &fichPath, const QString &strFile, bool isPoubelle,
                                  bool shuntAskAlias, bool isReadOnly, const QString &kCible = {},
                                  const QString &kRelative = {}, int kBehaviour = ReuseNode,
                                  TextEncoding encoding = TextEncoding::Utf8);
    // Builds a tune text into a tune node of file kFile: appended (kRelative
    // empty), inserted before kRelative (isRelative) or rebuilt in place in
    // kRelative, which keeps its node. strTune comes back with ":|:" written
    // ":||:" outside "%%begin…" … "%%end…" blocks; kImpose, a wanted key,
    // comes back empty when it was in use.
    Result<QString> AddStringTune(QString &strTune, const QString &kFile, bool isPoubelle = false,
                                  const QString &kRelative = {}, bool isRelative = false,
                                  QString *kImpose = nullptr);

    // Texts rebuilt from the nodes: getVirtualHdr false gives the stored form,
    // true the resolved form. A key that names no node fails.
    Result<QString> GetStringTune(const QString &kTune, bool getVirtualHdr = false,
                                  int idxRetour = 0) const;
    Result<QString> GetStringHdrFile(const QString &kFile, bool getVirtualHdr = false) const;
    Result<QString> GetStringFile(const QString &kFile, bool removeHdr = false,
                                  bool getVirtualHdr = false) const;
    // The first alias line's value; empty for "none" and for a header
    // without an alias line.
    Result<QString> GetAliasFile(const QString &kFile) const;
    // The file key of a node below a file: its key up to its second "_".
    static Result<QString> GetKFile(const QString &kNode);
    // The tune key of a node of a tune outside the trash, else empty.
    static QString GetKtune(const QString &kNode);
    // The file's path ("<new>" for a file never saved); empty for an empty key.
    Result<QString> GetPathFile(const QString &kFile) const;
    // "latin1" or "latin2" when the file's header declares that character
    // set on its first "%%abc-charset" line, else empty.
    Result<QString> GetFileCharset(const QString &kFile) const;

    // Sets the tune's X: value and the caption that shows it.
    Status setTuneNumber(const QString &kTune, const QString &xValue);

    // Rewrites the tune count in the captions of a file's body group (and of
    // the trash node for "_file0").
    Status CompterTunesDansFichier(const QString &kFile);
    // Rewrites the open-file count in the root's caption and tells the
    // observer whether "save all" can be used.
    void CompterFiles();

    // What the file at path held when it was last read or written for the
    // file node `file`; nothing when it was not. A node made later for the
    // same path has none of its own until it is read or written.
    void setDiskStamp(const LibraryNode *file, const QString &path, const DiskStamp &stamp);
    std::optional<DiskStamp> diskStamp(const LibraryNode *file, const QString &path) const;

private:
    struct HeaderState;
    struct FileText;
    // A file's header and body groups, built aside.
    struct FileContent
    {
        DetachedNode header;
        DetachedNode body;
        std::optional<QString> alias;   // the caption's alias, when there is an alias line
        bool aliasAnswered = false;
    };

    Result<LibraryNode *> makeRootAndTrash(const LibraryTexts &texts);
    Status readTrashFile(const QString &trashPath);
    void addFreshTrashHeader(LibraryNode *header);
    Result<QString> addTrashText(const FileText &file, const LibraryTexts &texts);
    Result<QString> addFileText(const QString &fichPath, const FileText &file, bool shuntAskAlias,
                                bool isReadOnly, const QString &kCible, const QString &kRelative,
                                int kBehaviour, const LibraryTexts &texts);
    Result<QString> rebuildFileNode(LibraryNode *fileNode, const QString &fichPath,
                                    const FileText &file, bool shuntAskAlias, bool isReadOnly,
                                    const LibraryTexts &texts);
    Result<FileContent> buildFileContent(const QString &fileKey, const QString &fichPath,
                                         const FileText &file, bool shuntAskAlias,
                                         const LibraryTexts &texts);
    void applyFileContent(LibraryNode *fileNode, FileContent &content);
    void setFileNodeLook(LibraryNode *fileNode, const QString &fichPath, bool isReadOnly);
    Result<int> fileRow(const LibraryNode *root, const QString &kRelative, int kBehaviour) const;
    static QString headerLineKey(const QString &headerKey, QString &line, HeaderState &state);
    static QString headerLineImage(const QString &line, bool &inPostScript);
    void buildHeaderLines(LibraryNode *group, const QString &headerKey, const QStringList &lines,
                            const QString &fichPath, HeaderState &state, IncludeExpansion &includes);
    void completeHeader(LibraryNode *group, const QString &headerKey, HeaderState &state,
                        bool mayAskAlias, const QString &fichPath, const LibraryTexts &texts);
    void insertHeaderLine(LibraryNode *group, int row, const QString &key, const QString &text,
                          const QString &image);
    QString askAlias(const QString &fichPath, const LibraryTexts &texts, bool &answered);
    Status buildTunes(LibraryNode *body, const QString &tuneKeyPrefix, const FileText &file,
                      bool inTrash, const QString &path, const LibraryTexts &texts,
                      IncludeExpansion &includes);
    Result<DetachedNode> makeTuneNode(const QStringList &lines, LibraryNode *body, QString *kImpose,
                                      bool inTrash, const QString &path, const LibraryTexts &texts,
                                      IncludeExpansion &includes);
    Result<QString> rebuildTune(LibraryNode *tune, const QStringList &lines, bool inTrash,
                                const QString &path, const LibraryTexts &texts);
    Result<DetachedNode> makeGroup(const QString &key, const QString &text, const QString &image,
                                   bool expanded, QRgb color);
    Result<LibraryNode *> existingNode(const QString &key) const;
    QString firstFreeKey(const QString &radical) const;
    void markModified(LibraryNode *fileNode);
    void showProgress(const QString &caption, int maximum);
    void hideProgress();

    NodeStore m_store;
    LibraryObserver *m_observer;
    QHash<std::pair<quint64, QString>, DiskStamp> m_diskStamps;   // by node (its order) and path
};
