#pragma once

#include <QString>

// Where the program's maker can be reached: [General] settings, empty by
// default; the commands that use them are off while they are empty.
QString makerContactAddress();   // mail address, [General] contactMail
QString makerWebPage();          // web page, [General] webPage
QString makerVersionServer();    // base address of the version file, [General] versionServer
