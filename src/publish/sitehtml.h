#pragma once

#include <QString>

// Pieces shared by the pages of a generated site. Pages are HTML 4.01
// Transitional in UTF-8; every text taken from tune data goes through
// htmlText and every link to a file of the site through siteLink.

// The text safe as element content and as a quoted attribute value: the
// reserved characters, the apostrophe and the Latin-1 letters as references.
QString htmlText(const QString &text);

// A relative link: folder (may be empty, else ending with "/") followed by
// the file name with every character but letters, digits, "-", ".", "_"
// and "~" percent-encoded as UTF-8.
QString siteLink(const QString &folder, const QString &fileName);

// Rows 1 to 10 of a page: the document type, the head with its generator,
// character set, style sheet and title (already converted), and "<body>".
QString pageHead(const QString &htmlTitle, const QString &styleSheetLink);

// The footer row: the language text and the program's name, linked to
// homePage when there is one.
QString footerLine(const QString &footerText, const QString &homePage);

// Each row ends with CR LF.
inline const QString kPageLineEnd = QStringLiteral("\r\n");
