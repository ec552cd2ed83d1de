#pragma once

#include <QPoint>
#include <QString>

class Library;
class QWidget;

// Sends a tune list's ABC text, a tune (by its key) or a saved open file
// (by its key) as the one attachment of a mail that the user writes in the
// mail window, shown modal over owner at topLeft; returns once the window
// has closed. A modified file, or one never saved, is refused with
// <saveBefore>; an empty text does nothing. Each send has a folder of its
// own for what it writes; a send that does not reach the mail program
// takes its folder away again.
void SendByMail(const Library &library, const QString &kOrAbc, QWidget *owner, const QPoint &topLeft);
