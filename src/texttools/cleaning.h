#pragma once

#include <QList>
#include <QString>

#include <bitset>
#include <functional>

// The cleaning options, by the index of their check box chk_clean.
enum class CleanOption {
    JoinBackslash = 0,     // a music line ending in "\" joined to the next
    CollapseBlanks = 1,    // double blanks become one
    TabsToBlanks = 2,
    RemoveComments = 3,
    DecodeHtml = 4,        // HTML character references
    FieldColonBlanks = 5,  // blanks after a field line's colon
    Exclamations = 6,      // decorations "!…!"
    Pluses = 7,            // decorations "+…+"
    LineEndStars = 8,      // a music line ending in "*" joined to the next
    BarBlanks = 9,         // blanks around bar lines and repeat signs
    Rolls = 10,            // "~"
    Graces = 11,           // grace groups "{…}"
    RemarkFields = 12,     // "r:" lines and "[r:…]"
    ChordSymbols = 13,     // chord symbols and other quoted texts
};

class CleanOptions
{
public:
    static constexpr int kCount = 14;

    void set(CleanOption option, bool ticked = true) { m_ticked.set(size_t(option), ticked); }
    bool has(CleanOption option) const { return m_ticked.test(size_t(option)); }
    int count() const { return int(m_ticked.count()); }

private:
    std::bitset<kCount> m_ticked;
};

// The progress label before each pass of a run: i of N ticked options.
// Options 6 and 7 share one pass, shown once after counting both.
struct CleanStep
{
    int step = 0;
    int count = 0;

    QString label() const { return QString::number(step) + u'/' + QString::number(count); }
    friend bool operator==(const CleanStep &, const CleanStep &) = default;
};

// The steps a run with these options shows, in order.
QList<CleanStep> cleanSteps(const CleanOptions &options);

// The text (CR LF line ends) with the ticked options applied in their fixed
// order: 0, 2, 3, 12, 4, 5, 6 and 7, 8, 9, 10, 11, 13, 1. Lines of a
// "%%begin…" block and free text (after the empty line that ends a tune, or
// a header line before K: that is no field) are left alone; decorations,
// rolls, grace groups and quoted texts go from music lines only, and only a
// music line followed by a music line is joined. A line that a removal empties goes with its line
// end, so that no empty line cuts a tune in two. progress is told each step
// before its pass. Linear in the text's size.
QString cleanText(const QString &text, const CleanOptions &options,
                  const std::function<void(const CleanStep &)> &progress = {});
