/*
 * Swaps the score view between normal and full-screen. Each switch first writes the view being
 * left under its own keys, then, if SaveZoom is "1", reads the other view's keys. Values read back
 * are clamped to the zoom slider's or scroll bar's range.
 */
#include "mainwindow/fullscreenzoom.h"

#include "app/inifile.h"

#include <QString>

#include <algorithm>

namespace {
const QString kEditeur = QStringLiteral("Editeur");
constexpr int kNormalZoom = 110;
constexpr int kFullScreenZoom = 130;
} // namespace

FullScreenZoom::FullScreenZoom(IniFile &settings, Range zoomRange, Range scrollRange)
    : m_settings(settings), m_zoomRange(zoomRange), m_scrollRange(scrollRange)
{
}

std::optional<FullScreenZoom::View> FullScreenZoom::enter(View current)
{
    store("Zoom", "ScrollHScore", current);
    if (!savesZoom())
        return std::nullopt;
    // A missing full-screen zoom gives 130 and keeps the current scroll; leaving falls back to 110
    // and the scroll bar's minimum.
    return View{storedValue(m_settings, "ZoomMax", kFullScreenZoom, m_zoomRange),
                storedValue(m_settings, "ScrollHScoreMax", current.scroll, m_scrollRange)};
}

std::optional<FullScreenZoom::View> FullScreenZoom::leave(View current)
{
    store("ZoomMax", "ScrollHScoreMax", current);
    if (!savesZoom())
        return std::nullopt;
    return View{storedValue(m_settings, "Zoom", kNormalZoom, m_zoomRange),
                storedValue(m_settings, "ScrollHScore", m_scrollRange.minimum, m_scrollRange)};
}

int FullScreenZoom::storedValue(const IniFile &settings, const char *key, int fallback, Range range)
{
    bool isNumber = false;
    const int value = settings.getValue(kEditeur, QString::fromLatin1(key)).trimmed().toInt(&isNumber);
    // " 125 " reads as 125, "abc" gives the fallback, and 500 against a range of 50 to 300 gives
    // 300.
    return std::clamp(isNumber ? value : fallback, range.minimum, range.maximum);
}

bool FullScreenZoom::savesZoom() const
{
    return m_settings.getValue(kEditeur, QStringLiteral("SaveZoom"), QStringLiteral("1")) == u"1";
}

void FullScreenZoom::store(const char *zoomKey, const char *scrollKey, View view)
{
    m_settings.writeValue(kEditeur, QString::fromLatin1(zoomKey), QString::number(view.zoom));
    m_settings.writeValue(kEditeur, QString::fromLatin1(scrollKey), QString::number(view.scroll));
}
