#pragma once

#include <optional>

class IniFile;

// Zoom and horizontal scroll of the score: the normal view and the
// full-screen view each keep theirs in [Editeur] (Zoom, ScrollHScore;
// ZoomMax, ScrollHScoreMax). With SaveZoom other than "1" the view stays as
// it is across the switch, but the keys are still written.
class FullScreenZoom
{
public:
    struct Range
    {
        int minimum = 0;
        int maximum = 0;
    };
    struct View
    {
        int zoom = 0;
        int scroll = 0;

        bool operator==(const View &other) const = default;
    };

    // The ranges of the zoom slider sl_Zoom and the scroll bar scr_musH.
    FullScreenZoom(IniFile &settings, Range zoomRange, Range scrollRange);

    // Entering full screen from the normal view current: the view to show,
    // or nothing to keep it.
    std::optional<View> enter(View current);
    // Leaving full screen from the full-screen view current.
    std::optional<View> leave(View current);

    // A stored value read as a whole number inside range; a value that is
    // no number gives fallback, one outside the range its nearer end.
    static int storedValue(const IniFile &settings, const char *key, int fallback, Range range);

private:
    bool savesZoom() const;
    void store(const char *zoomKey, const char *scrollKey, View view);

    IniFile &m_settings;
    Range m_zoomRange;
    Range m_scrollRange;
};
