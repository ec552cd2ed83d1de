/*
 * Collects pieces in a list and joins them in one pass on each Value() call.
 */
#include "app/strbuild.h"

void StrBuild::Append(const QString &piece)
{
    m_pieces.append(piece);
}

QString StrBuild::Value() const
{
    return m_pieces.join(QString());
}

void StrBuild::Clear()
{
    m_pieces = QStringList();
}
