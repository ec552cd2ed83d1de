#pragma once

#include "tablature/tablaturedefinition.h"

#include <QString>

// A D whistle: six holes, two octaves from D, tablatures for D and C.
inline TablatureDefinition whistleDefinition()
{
    TablatureDefinition whistle = TablatureDefinition::withCounts(6, 2, TablatureKeys::indexOf("D"));
    whistle.instrumentName = "Whistle";
    const char *fingerings[] = {"222222", "222221", "222220", "222210", "222200", "222000",
                                "221000", "220000", "210000", "200000", "022000", "000000"};
    QByteArray cells;
    for (int octave = 0; octave < 2; ++octave)
        for (const char *fingering : fingerings)
            cells += fingering;
    cells.replace(72, 6, "022222");
    whistle.cells = cells;
    whistle.pitchNumbers[TablatureKeys::indexOf("D")] = 1;
    whistle.pitchNumbers[TablatureKeys::indexOf("C")] = 2;
    whistle.pitchNumbers[TablatureKeys::indexOf("Bb")] = 3;
    whistle.pitchNumbers[TablatureKeys::indexOf("G")] = 4;
    whistle.description = " Tin whistle: six holes, the second octave overblown.";
    whistle.blankScorePicture = "{app}/img/blank_std.png";
    return whistle;
}

// Every placeholder on a line of its own, to compare the replacements.
inline QString placeholderTemplate()
{
    return "<__!title!__>\r\n<__!fidcx!__>\r\n<__!table!__>\r\n<__!nboct!__>\r\n<__!holes!__>\r\n"
           "<__!transposition!__>\r\n<__!description!__>\r\n<__!ksize!__>\r\n<__!titlesize!__>";
}
