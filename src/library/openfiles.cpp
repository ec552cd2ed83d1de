/*
 * Tells whether a path is already open in the library. It compares path identities rather than
 * spellings, and IsOpenFile also warns the user.
 */
#include "library/openfiles.h"

#include "app/langtexts.h"
#include "app/prompter.h"
#include "library/filenodes.h"
#include "library/library.h"
#include "platform/pathidentity.h"

QString openFileKeyAt(const Library &library, const QString &path)
{
    const QString wanted = pathIdentity(path);
    // An empty identity returns no key at once, so it never matches another empty identity.
    if (wanted.isEmpty())
        return {};
    for (const LibraryNode *file : openFileNodes(library.store())) {
        // Nodes tagged "<new>" are skipped without working out an identity.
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
