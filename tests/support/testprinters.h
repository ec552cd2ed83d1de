/*
 * Declares one printer for each Qt or project type that tests compare, plus a template for
 * enumerations. The definitions in testprinters.cpp build on each other for nested fields. The
 * template takes only enumerations that do not convert to int, that is, scoped ones; unscoped ones
 * keep GoogleTest's own printing. The template names the type through QMetaType and casts the
 * value to qint64, so any underlying type prints as a plain number.
 */
#pragma once

// Readable failure messages: GoogleTest prints these values as text instead
// of byte dumps. Every test file sees this header (the test support library
// includes it into each one).

#include "editor/abclineclassifier.h"
#include "editor/autotextcode.h"
#include "editor/autotexttable.h"
#include "editor/commentlines.h"
#include "editor/editmodecontrols.h"
#include "mainwindow/commanddispatch.h"
#include "mainwindow/fullscreenzoom.h"
#include "mainwindow/panelayout.h"
#include "search/savedtunelist.h"
#include "mainwindow/splittersettings.h"

#include <QByteArray>
#include <QChar>
#include <QColor>
#include <QMetaType>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <gtest/gtest.h>

#include <ostream>
#include <type_traits>

// Quoted and escaped, as GoogleTest prints std::string.
void PrintTo(const QString &text, std::ostream *os);
void PrintTo(QStringView text, std::ostream *os);
// A braced, comma-separated list of quoted strings.
void PrintTo(const QStringList &texts, std::ostream *os);
// Bytes print as an escaped string, not as a byte dump.
void PrintTo(const QByteArray &bytes, std::ostream *os);
// The character followed by its code point.
void PrintTo(QChar character, std::ostream *os);
void PrintTo(const QUrl &url, std::ostream *os);
// #AARRGGBB, or the words "invalid colour".
void PrintTo(const QColor &colour, std::ostream *os);
// Width x height, such as 30x40.
void PrintTo(const QSize &size, std::ostream *os);
void PrintTo(const QPoint &point, std::ostream *os);
// Size, then corner, such as 30x40 at (1, 2).
void PrintTo(const QRect &rect, std::ostream *os);

// Each project structure prints its fields between braces or brackets, short enough to compare two
// failing values by eye.
void PrintTo(const AbcStyleRun &run, std::ostream *os);
void PrintTo(const AutoTextEntry &entry, std::ostream *os);
void PrintTo(const ControlState &state, std::ostream *os);
void PrintTo(const ControlPlacement &placement, std::ostream *os);
void PrintTo(const FullScreenZoom::Range &range, std::ostream *os);
// Zoom and scroll together, such as {zoom 2, scroll 10}.
void PrintTo(const FullScreenZoom::View &view, std::ostream *os);
void PrintTo(const LineSpan &span, std::ostream *os);
void PrintTo(const MenuCall &call, std::ostream *os);
void PrintTo(const SavedTune &tune, std::ostream *os);
void PrintTo(const ScrollRange &range, std::ostream *os);
// Splitters and StoredSplitters print under different field labels (V, HD, HG against X, YD, YG),
// so the two forms can be told apart in a failure.
void PrintTo(const Splitters &splitters, std::ostream *os);
void PrintTo(const StoredSplitters &splitters, std::ostream *os);
void PrintTo(const TextSpan &span, std::ostream *os);

// The project's enumerations by name of type and number, as in
// "TextEncoding(1)".
template<typename Enum>
    requires std::is_enum_v<Enum> && (!std::is_convertible_v<Enum, int>)
void PrintTo(const Enum &value, std::ostream *os)
{
    *os << QMetaType::fromType<Enum>().name() << '(' << qint64(value) << ')';
}
