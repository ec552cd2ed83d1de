#pragma once

#include "core/result.h"

#include <QString>

class Library;

// The one file of a mail: what SendByMail is given made into a file to
// attach, and that file under the name the user typed.
namespace MailAttachment {

enum class Source {
    Nothing,   // an empty text
    AbcText,   // a tune list's ABC text: it does not start with "_"
    Tune,      // a tune key: it starts with "_" and holds "_tune"
    File,      // any other key
};

Source sourceOf(const QString &kOrAbc);

// A file goes as it is on disk, so only a saved one: not modified and not
// new (never saved).
bool isFileSendable(const Library &library, const QString &kFile);

// The path of the file to attach: a tune list's text written to
// MyTunes.abc, a tune's own text to MyTune.abc, both in the send folder,
// in UTF-8 and ending with CR LF; a file's own path.
Result<QString> prepare(const Library &library, const QString &kOrAbc, const QString &sendFolder);

// A name the file at path can be attached under: its own, or one that is
// not empty and holds no "/", "\" or NUL, nor begins with ".".
bool isAcceptableName(const QString &name, const QString &path);

// The file to attach under the name the user typed: the file itself when
// that is its own name, else a copy of it under that name in the send
// folder (the user's file is never renamed). A name that is not
// acceptable fails.
Result<QString> underName(const QString &path, const QString &name, const QString &sendFolder);

} // namespace MailAttachment
