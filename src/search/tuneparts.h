#pragma once

#include <QString>

#include <optional>

// A set tune: one tune whose parts are other tunes. Its header's parts line
// "P:(A)2(B)3" says which part plays how often; each part starts with a
// one-letter "P:" line in the body. Parts take the letters A to Z, then a
// to z.

// The target tune's text with every part of the source tune appended, each
// repeated nbRepeat times: the source's X: line opens a part, and so does
// each P: line of its body (P: lines of its header are dropped). With
// compact, the source's information fields (T:, C:, w: …, but not K:, M:,
// L:, Q:) become comments. Both texts as the library gives them, CR LF line
// ends; the result has CR LF line ends too. Free text after a tune's end is
// no part: the target's stays after the set's end, the source's stays with
// the source. Nothing when a part would need a letter after "z": the set is
// full.
std::optional<QString> appendTuneAsParts(const QString &targetText, const QString &sourceText, int nbRepeat,
                                  bool compact);

// True when the tune has no repeat sign, or opens a repeat ("|:") with no
// closing sign (":|" or "::") after it: the part might not sound as meant.
bool lacksClosingRepeat(const QString &tuneText);

// Appends tune kSource as the next part of tune kCible, repeated nbRepeat
// times; kSource stays as it is.
void AddTuneAsPart(const QString &kSource, const QString &kCible, int nbRepeat);
