#pragma once

#include <QList>
#include <QString>

class Library;
class TuneListHost;

// Set tunes in the library: a tune added as the next parts of another, an
// empty set, a set made of the whole tune list. Sets live in the tree only
// until their file is saved.
class SetMaker
{
public:
    struct Part
    {
        QString tuneKey;
        int nbRepeat = 1;
    };

    SetMaker(Library &library, TuneListHost &host);
    ~SetMaker();

    // Appends tune kSource as the next parts of tune kCible (its X: line
    // and each P: line of its body open one), shows kCible and marks its
    // file modified. False, after telling the user, when the set has no part
    // letter left; kCible is then unchanged.
    bool AddTuneAsPart(const QString &kSource, const QString &kCible, int nbRepeat);
    // An empty set tune at the end of the current file, shown, with a tip on
    // adding parts.
    void createNewSet();
    // One set tune in the current file made of the tunes, in order; from 2 to
    // 26 tunes (more are refused with a message, fewer make nothing).
    void makeSet(const QList<Part> &parts);

private:
    // The settings file is read on every lookup: a set of many parts reads
    // the compact option once.
    bool addPart(const QString &kSource, const QString &kCible, int nbRepeat, bool compact);
    void retitleAsSet(const QString &kTune);
    bool hasCurrentFile() const;

    Library &m_library;
    TuneListHost &m_host;
};

// The main window's set maker, for the tree's Alt drop and the New menu;
// null while there is none. A maker registered here takes itself off when
// it is destroyed.
SetMaker *mainSetMaker();
void setMainSetMaker(SetMaker *maker);
