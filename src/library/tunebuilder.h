#pragma once

#include "core/result.h"
#include "library/abclines.h"
#include "library/librarytexts.h"
#include "library/nodestore.h"

#include <QStringList>

#include <optional>
#include <vector>

class IncludeExpansion;

// Builds the header and body groups of one tune from its lines, detached,
// so the caller inserts them whole: the header holds the lines up to the
// first music or part line (a field's continuation is none, nor a line of
// header text before the tune's K: line, see tunePlacesOf), a missing "T:"
// and "K:C" are added before the body starts, "K:" values are normalised and
// the trash marks get their keys. The lines of a "%%begin…" … "%%end…"
// block stay as written and never start the body, so no added line lands
// inside a block. Empty lines make no node; the one that ends the tune is
// kept as a mark on the line after it.
class TuneBuilder
{
public:
    struct Tune
    {
        QString xValue;                     // X: value, blanks reduced
        std::optional<QString> title;       // from the first "T:" line
        std::vector<DetachedNode> groups;   // header group, then body group if any
    };

    TuneBuilder(NodeStore &store, const LibraryTexts &texts, IncludeExpansion &includes);

    // lines[0] is the X: line; ":|:" is already written ":||:" outside
    // blocks. Include lines are expanded relative to containerPath unless
    // inTrash.
    Result<Tune> build(const QString &tuneKey, const QStringList &lines, bool inTrash,
                       const QString &containerPath);

    // "[" X "] " title " ", or "[" X "] " and the no-title text.
    static QString caption(const Tune &tune, const QString &withoutTitle);
    static QString xValueOf(const QString &xLine);

private:
    struct Build;
    struct LinePlace
    {
        bool continuesField = false;
        bool isHeaderText = false;   // no field, yet before the tune's K: line
        bool followsEnd = false;     // the first line after the empty line that ends the tune
    };

    Status addLine(Build &build, QString text, LinePlace place);
    void addBlockLine(Build &build, const QString &text, BlockLine place, bool followsEnd);
    Status startBody(Build &build);
    LibraryNode *append(LibraryNode *group, int row, const QString &key, const QString &text,
                        const QString &image);
    QString lineKey(Build &build, const LibraryNode *group, const QString &text) const;

    NodeStore &m_store;
    const LibraryTexts &m_texts;
    IncludeExpansion &m_includes;
};
