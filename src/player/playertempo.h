#pragma once

#include <QStringView>

#include <optional>

// The rules that turn the player's tempo and volume controls into what the
// transport is given and what the number boxes show.

// 1.5 when the text's first "M:" line holds "/8" and the text nowhere says
// "3/8=" (abc2midi then counts the written tempo in eighth notes), else 1.
double metreTempoFactor(QStringView editorText);

// The tempo box while playing: base tempo × percentage ÷ 100, halves to even.
int shownTempo(double baseTempo, int percent);

// Slider 0-100 to hundredths of a decibel: -3000 at 0, 150 at 75, 1200 at 100.
int volumeHundredths(int sliderValue);

// The slider value for a number typed into a box: rounded, halves to even,
// and capped at the maximum; none below the minimum (the user may still be
// typing). While playing, a typed tempo is beats per minute and becomes
// typed × 100 ÷ base tempo per cent.
struct TypedLimits
{
    int minimum = 0;
    int maximum = 0;
    double beatsPerMinuteBase = 0;  // above 0: the typed value is a tempo
};
std::optional<int> typedSliderValue(QStringView typed, const TypedLimits &limits);
