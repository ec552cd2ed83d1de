#pragma once

#include "core/result.h"
#include "platform/textcodec.h"

#include <QList>
#include <QString>
#include <QStringView>

struct AutoTextEntry
{
    QString code;  // compared exactly; several entries may share one
    QString text;  // plain text, or RTF when it begins with "{\rtf"

    friend bool operator==(const AutoTextEntry &, const AutoTextEntry &) = default;
};

// The AutoText table and its file insauto.dat: a count line (" 2 "), then
// per entry the code and the text, each a double-quoted field followed by
// CR LF; a field may span lines. A double quote inside a field is written
// doubled, so files without quotes read and write exactly as they always did.
class AutoTextTable
{
public:
    explicit AutoTextTable(const QString &path);

    // <gDirUser>/insauto.dat
    static QString defaultPath();

    QString path() const { return m_path; }
    QList<AutoTextEntry> &entries() { return m_entries; }
    const QList<AutoTextEntry> &entries() const { return m_entries; }
    // The first entry with exactly this code, or -1.
    qsizetype indexOfCode(const QString &code) const;

    // Reads the file into the table. A missing file leaves the table as it
    // is and is no failure. A file that breaks off or is damaged leaves the
    // entries read whole; the failure names the file and the place, and the
    // file is copied aside before the next write replaces it.
    Status read();
    // Writes the table in the encoding the file was read in (UTF-8 for a
    // new file, or when that encoding cannot hold a character).
    Status write();

    // The file's text for a table, and the table of a file's text.
    static QString format(const QList<AutoTextEntry> &entries);
    struct Parsed
    {
        QList<AutoTextEntry> entries;  // the entries read whole
        QString error;                 // empty when the whole text was read
    };
    static Parsed parse(QStringView text);

private:
    Status keepDamagedCopy();

    QString m_path;
    QList<AutoTextEntry> m_entries;
    TextEncoding m_encoding = TextEncoding::Utf8;
    bool m_fileIsDamaged = false;
};
