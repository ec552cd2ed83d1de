#pragma once

#include <QString>

// What the open commands need of the main window beyond the opener: the tree
// selection and the duplicate marking. The main window wires them.
class OpenCommandHooks
{
public:
    virtual ~OpenCommandHooks() = default;
    // Key of the first tune of the file's body group; empty when the file
    // holds no tune.
    virtual QString firstTuneKey(const QString &fileKey) const = 0;
    // Selects and reveals the node, then shows it as a click would.
    virtual void SimulerNodeClick(const QString &key) = 0;
    // Marks the file's tunes that share a reference number and returns how
    // many there are; with flagImpose false only when duplicate marking is on.
    virtual int ShowDoublonsX(const QString &fileKey, bool flagImpose) = 0;
};
