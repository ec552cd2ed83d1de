#pragma once

#include <QString>

struct GroupReports;

// The tunes of every file of a group, nested groups expanded, in one ABC
// text numbered 1, 2, 3… across the whole merge.
namespace GroupMerge {

// One listed file's part: a line end, then the file's text from its first
// "X:" on (a file header and anything before it dropped), line ends made
// CR LF, spaces trimmed at both ends, and every line that starts with "X:"
// after its leading spaces replaced by "X:" and the next number. A file
// without "X:" gives nothing. lastNumber is the number given last.
QString filePart(const QString &fileText, int &lastNumber);

// The merged file: the header ("%abc", the group's alias line and the
// creator line) when withHeader, each listed file's part in group order,
// and one more line end. Files that cannot be read are reported and left
// out.
QString text(const QString &groupName, bool withHeader, const GroupReports &reports);

} // namespace GroupMerge
