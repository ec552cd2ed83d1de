#pragma once

#include <QString>
#include <QStringList>

// Assembles a long text from many short pieces: each piece is stored once and
// the whole is joined only when Value() is asked for.
class StrBuild
{
public:
    void Append(const QString &piece);
    // All pieces since creation or the last Clear(), in order, nothing between.
    QString Value() const;
    void Clear();

private:
    QStringList m_pieces;
};
