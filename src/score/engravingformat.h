#pragma once

#include "core/result.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The engraving settings of the format window, as the engraving format file
// (user/format.fmt, handed to abcm2ps with -F) keeps them. The initial values
// are those of a window opened without a format file.
struct EngravingFormat
{
    enum class Paper { A4, Letter, Legal, A5 };
    enum class Alignment { Left, Centre, Right };

    // Rows of the window's distance and font controls.
    static constexpr int kRows = 8;

    // A distance in centimetres: the box's text (blank: not given) and the
    // slider in tenths of a centimetre.
    struct Distance
    {
        QString text;
        int tenths = 0;

        bool operator==(const Distance &) const = default;
    };

    // The items chosen in a font row's lists (nothing: none chosen; the
    // empty item: chosen, but not given) and its style boxes.
    struct Font
    {
        std::optional<QString> name;
        std::optional<QString> size;
        bool bold = false;
        bool italic = false;

        bool operator==(const Font &) const = default;
    };

    // topmargin, botmargin, leftmargin, rightmargin, staffwidth, vocalspace,
    // composerspace, partsspace.
    std::array<Distance, kRows> distances;
    // headerfont, footerfont, wordsfont, vocalfont, composerfont, titlefont,
    // subtitlefont, voicefont.
    std::array<Font, kRows> fonts;
    int scale = 75;                 // percent
    QString staffSep;               // points; blank: not given
    int staffSepSlider = 3;
    Paper paper = Paper::A4;
    bool landscape = false;
    std::array<QString, 3> header{QStringLiteral("$P0"), QString(), QStringLiteral("$P1")};
    std::array<QString, 3> footer;  // left, middle, right
    bool titleLeft = false;
    bool printXrefs = false;
    Alignment composer = Alignment::Right;
    bool printParts = true;
    bool musicOnly = false;
    bool addTablature = false;
    int tablature = -1;             // the item chosen in the window's list; -1: none
    bool continueAll = false;
    bool splitTune = false;
    bool printTempo = true;
    bool oneTunePerPage = false;
    QString handWritten;            // free lines handed to abcm2ps as they stand

    bool operator==(const EngravingFormat &) const = default;
};

inline constexpr int kDistanceMaximum[EngravingFormat::kRows] = {100, 100, 100, 100, 210, 100, 100, 100};
inline constexpr int kScaleMinimum = 25;
inline constexpr int kScaleMaximum = 150;
inline constexpr int kStaffSepMinimum = 3;
inline constexpr int kStaffSepMaximum = 150;

// The items of a font row's size list: the empty item, then 7 to 30.
QStringList fontSizeItems();

// Ghostscript's name of the paper: "a4", "letter", "legal" or "a5".
QString ghostscriptPaperName(EngravingFormat::Paper paper);

// The format file's text: one keyword line per setting that is given, CR LF
// line ends, numbers with '.' whatever the locale, the hand-written lines
// last after their marker, and an empty line at the end.
QString engravingFormatText(const EngravingFormat &format);

// Writes the format file in UTF-8; the old file stays when that fails.
Status writeEngravingFormat(const QString &path, const EngravingFormat &format);

// Copies the format file at formatPath (none: an empty file) to
// workingCopy in UTF-8, "$F" of its header and footer lines made fileName
// (see withFileNameInHeaders): abcm2ps would print the path of the working
// ABC file there. A format file in Windows-1252 could not hold every name.
// The format file stays as it is.
Status writeWorkingFormat(const QString &formatPath, const QString &workingCopy, const QString &fileName);

struct FormatReading
{
    EngravingFormat format;
    // The first line that could not be read, described for the error report;
    // empty when every line was read. Such lines join the hand-written lines.
    QString firstBadLine;
    // The tablature the file adds beyond the list (the tablature file got
    // shorter): not added, and its line is dropped.
    std::optional<int> missingTablature = std::nullopt;
};

// Reads a format file's text over `format` (the window's values: what the
// file does not name keeps its value). Keyword lines of the window set their
// settings; comment lines before the marker are dropped; any other line, and
// any line that cannot be read (a missing or wrong value, a header without
// its two tabs), joins the hand-written lines, and reading goes on. A
// tablature beyond the list's `tablatureCount` items is not added.
FormatReading readEngravingFormat(const QString &text, EngravingFormat format, int tablatureCount);
