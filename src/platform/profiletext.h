#pragma once

#include "core/result.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The lines of an ini file, read and changed with the Windows profile rules:
// section and key names match without regard to case; a value loses its
// leading and trailing blanks and then one pair of enclosing double quotes or
// apostrophes; a key present with an empty value is an empty text, not an
// absent key. Values are never cut. When a section or key appears twice, the
// first counts. Lines that are no section or key (comments, blank lines,
// anything else) are kept as they are.
class ProfileText
{
public:
    // CR LF, LF and CR all end a line.
    static ProfileText parse(QStringView text);

    // Nothing when the key or its section is absent.
    std::optional<QString> value(QStringView section, QStringView key) const;

    // Makes every later lookup a hash lookup instead of a walk over the lines:
    // worth it for a text asked for many times.
    void buildIndex();

    // Replaces the key's value, adding the section and the key when missing;
    // every other line stays in its place. Refuses a name or value that would
    // change the file's other lines: a line break, '=' in a key, ']' in a
    // section name.
    Status setValue(const QString &section, const QString &key, const QString &value);

    // Every line ended by LF.
    QString toText() const;

private:
    struct Location
    {
        qsizetype keyLine = -1;
        qsizetype sectionLastLine = -1; // the section's last non-blank line
    };
    Location locate(QStringView section, QStringView key) const;

    QStringList m_lines;
    bool m_indexed = false;
    QHash<QString, qsizetype> m_keyLines; // folded "section\nkey" -> line, when indexed
};
