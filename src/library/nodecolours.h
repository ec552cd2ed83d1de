#pragma once

#include <QColor>

// The colours of library nodes; those that carry a meaning are compared by
// exact value.
namespace NodeColour {
inline constexpr QRgb tune = 0xff000000;             // an ordinary tune, and tune lines
inline constexpr QRgb tuneFilter = 0xffdcdcdc;       // a tune filtered out
inline constexpr QRgb trashTune = 0xffaac4aa;        // a tune in the trash
inline constexpr QRgb includedLine = 0xff0000ff;     // a line read from an included file
inline constexpr QRgb marked = 0xffffb0b0;           // duplicate X:, missing included file
inline constexpr QRgb file = 0xff804000;
inline constexpr QRgb fileGroup = 0xff6464ff;
inline constexpr QRgb trash = 0xff96c896;
inline constexpr QRgb trashGroup = 0xff72c6ab;
inline constexpr QRgb greyed = 0xffdcdcdc;           // the tree while a tune or header is edited
inline constexpr QRgb editedGroup = 0xffc80000;      // the groups being edited
inline constexpr QRgb editedLine = 0xff008200;       // their lines
} // namespace NodeColour
