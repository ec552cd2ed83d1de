#pragma once

#include <QString>

// A name as it stands in a caption that takes "&" for a shortcut marker (a
// label with a buddy, a button, a tab, a menu item): "&&" shows one "&".
inline QString literalCaption(QString text)
{
    return text.replace(u'&', QStringLiteral("&&"));
}
