#pragma once

#include <QString>

#include <functional>

// Told how far a long text operation has come: value out of maximum.
// An empty function is allowed and reports nowhere.
using ProgressReport = std::function<void(int value, int maximum)>;

// ABC backslash mnemonics ("\'e" for é, "\ss" for ß…) at the file boundary.
// Both directions share one tokenizer: "\\" is an escaped backslash that
// stays as it is, and "%%beginps" … "%%endps" blocks are left alone, so
// PostScript such as "(\\) show" survives either way. Progress ends at its
// maximum, 58.

// Turns mnemonics into accented letters. Decoding a decoded text again
// changes nothing.
QString ConvAbcToAccents(const QString &text, const ProgressReport &progress = {});

// Turns accented letters into mnemonics and "©" into "(C)". A letter that
// directly follows a single backslash stays a letter, so that decoding gives
// back the text the decoder made.
QString ConvAccentsToAbc(const QString &text, const ProgressReport &progress = {});
