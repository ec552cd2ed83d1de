#pragma once

// The thumb's travel along the slider's rail and the value each thumb
// position stands for. Positions are in twips.
struct CurseurTrack
{
    double x1 = 20;           // left end of the rail: leftmost thumb position
    double x2 = 20;           // right end of the rail
    double thumbWidth = 120;
    int min = 0;
    int max = 32767;

    // Room left for the thumb's left edge; zero or less when the rail is no
    // longer than the thumb.
    double travel() const { return x2 - x1 - thumbWidth; }

    // Keeps a wished-for thumb position on the rail; X1 when the rail is no
    // longer than the thumb.
    double clampLeft(double left) const;
    // Thumb position for a value; X1 when Max = Min or the rail leaves no travel.
    double leftFromValue(int value) const;
    // Value for a thumb position, a half going to the even integer; Min when
    // the rail leaves no travel.
    int valueFromLeft(double left) const;
};
