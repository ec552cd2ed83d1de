/*
 * Formats a MIDI error report from a return code and a context line, taking the code's description
 * from a fixed table. DisplayErrMidi shows that report through the Prompter as a warning with an
 * OK button.
 */
#include "player/midierrorbox.h"

#include "app/prompter.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {
// The codes of the MIDI output functions the program reports.
QString codeDescription(int returnCode)
{
    static const QHash<int, QString> descriptions = {
        {1, u"An unspecified error occurred."_s},
        {2, u"No MIDI output is available: the software synthesizer could not be started."_s},
        {5, u"The MIDI output is not open."_s},
        {7, u"There is not enough memory for the MIDI output."_s},
        {8, u"The MIDI output does not support this function."_s},
        {11, u"The MIDI message is not valid: only notes, controllers, programs and pitch bends are sent."_s},
    };
    // A code missing from the table, such as 3, falls back to "Unknown error."
    return descriptions.value(returnCode, u"Unknown error."_s);
}
} // namespace

QString midiErrorText(int returnCode, const QString &context)
{
    // The parts are separated by blank lines made of CR LF pairs, with a dashed rule before the
    // description.
    return u"* * * MIDI Error * * *\r\n\r\n"_s + context + u"\r\n\r\nReturn code: "_s
           + QString::number(returnCode) + u"\r\n\r\n------------------\r\n\r\n"_s
           + codeDescription(returnCode);
}

void DisplayErrMidi(int rt, const QString &context)
{
    Prompter::instance().message(midiErrorText(rt, context), Prompter::Buttons::Ok, Prompter::Icon::Warning);
}
