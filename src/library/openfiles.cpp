#include "library/openfiles.h"

#include "app/langtexts.h"
#include "app/prompter.h"
#include "library/library.h"
#include "platform/pathidentity.h"

QString openFileKeyAt(const Library &library, const QString &path)
{
    const LibraryNode *root = library.store().node(QStringLiteral("abc"));
    const QString wanted = pathIdentity(path);
    if (!root || wanted.isEmpty())
        return {};
    for (int row = 1; row < root->childCount(); ++row) {
        const LibraryNode *file = root->child(row);
        if (file->tag != u"<new>" && pathIdentity(file->tag) == wanted)
            return file->key;
    }
    return {};
}

bool IsOpenFile(const Library &library, const QString &fich)
{
    if (openFileKeyAt(library, fich).isEmpty())
        return false;
    Prompter::instance().message(fich + QStringLiteral("\r\n\r\n")
                                     + GetLangString(QStringLiteral("Msg"), QStringLiteral("<openSyn>")),
                                 Prompter::Buttons::Ok, Prompter::Icon::Warning);
    return true;
}
