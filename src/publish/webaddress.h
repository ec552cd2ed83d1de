#pragma once

#include <QString>

// An address typed in the download window, made ready to fetch.
struct WebAddress
{
    enum class Refusal {
        None,
        Ftp,           // ftp:// (no FTP client here)
        OtherScheme,   // any other "<scheme>://" but http and https
    };

    QString address;
    Refusal refusal = Refusal::None;
};

// Every "\" made "/" and the blanks at both ends removed: the address as a
// favourite proposes its name from it.
QString cleanedAddress(const QString &typed);

// The cleaned address with "http://" put in front, unless it begins with
// "http://" or "https://" in any letter case (then it stays as typed).
// An ftp:// address, or one of another "<scheme>://", is refused.
WebAddress normaliseAddress(const QString &typed);

// The name proposed for a new favourite: the cleaned address after its last
// "/", the whole of it without one, empty when it ends with "/".
QString proposedFavouriteName(const QString &typed);

// The download window's Open and Add buttons take any address but nothing
// and the bare "http://".
bool isOpenableText(const QString &typed);
