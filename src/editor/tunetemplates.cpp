/*
 * Saves the editor text as a template file under a name the user types, or puts a template's text
 * into the editor, with each question and error going through the prompter. Saving refuses in
 * order an empty or cancelled answer, a name isAcceptableUserName rejects, and a taken name, then
 * writes UTF-8. Using asks replace or insert before reading the file, so Cancel never touches it.
 */
#include "editor/tunetemplates.h"

#include "app/langtexts.h"
#include "app/newfilename.h"
#include "app/prompter.h"
#include "app/templatefiles.h"
#include "app/trimspaces.h"
#include "app/usernames.h"
#include "core/textlines.h"
#include "editor/abceditor.h"
#include "library/textreading.h"
#include "platform/textfile.h"

#include <QDir>

namespace {

const QLatin1String kCrLf("\r\n");

void warn(const QString &text)
{
    Prompter::instance().message(text, Prompter::Buttons::Ok, Prompter::Icon::Warning);
}

bool nameTaken(const QString &name)
{
    return TuneTemplates::names().contains(name);
}

Result<QString> readTemplate(const QString &name)
{
    const Result<DecodedText> read = readTextFile(TuneTemplates::fileOf(name));
    if (!read)
        return Failure{read.error()};
    return read->text;
}

// Each line followed by CR LF, then spaces at both ends of the whole removed.
QString insertedText(const QString &templateText)
{
    // The CR LF is added only when the last line lacks one.
    QString text = withCrLfLineEnds(templateText);
    if (!text.endsWith(kCrLf))
        text += kCrLf;
    return trimSpaces(text);
}

Prompter::Answer askReplaceOrInsert()
{
    const QString question = GetLangString("Msg", "<replaceByTmpl>") + kCrLf + kCrLf
                             + GetLangString("Msg", "<inserTmpl>");
    return Prompter::instance().message(question, Prompter::Buttons::YesNoCancel,
                                        Prompter::Icon::Question, GetLangString("Msg", "<useTmpl>"));
}

} // namespace

namespace TuneTemplates {

std::optional<QString> saveFromEditor(const QString &editorText)
{
    const QString proposal = GetNewFileName(QStringLiteral("Template"), QStringLiteral("txt"), folder());
    const std::optional<QString> answer = Prompter::instance().input(
        GetLangString("Msg", "<chooseTmplName>"), GetLangString("Msg", "<saveTmpl>"), proposal);
    // A cancelled or empty answer ends the save without any message.
    if (!answer || answer->isEmpty())
        return std::nullopt;
    const QString name = *answer;
    if (!isAcceptableUserName(name)) {
        warn(GetLangString("Msg", "<tmplBadName>"));
        return std::nullopt;
    }
    if (nameTaken(name)) {
        warn(GetLangString("Msg", "<tmplExist>"));
        return std::nullopt;
    }
    // The folder is created first so the first save works when it is absent.
    QDir().mkpath(folder());
    // The trimmed text is followed by one CR LF.
    const Status written = writeTextFile(fileOf(name), trimSpaces(editorText) + kCrLf, TextEncoding::Utf8);
    if (!written) {
        Prompter::instance().errorReport(QStringLiteral("SaveTemplate"), written.error());
        return std::nullopt;
    }
    return name;
}

void useInEditor(AbcEditor &editor, const QString &name)
{
    const Prompter::Answer answer = askReplaceOrInsert();
    if (answer == Prompter::Answer::Cancel)
        return;
    const Result<QString> text = readTemplate(name);
    if (!text) {
        Prompter::instance().errorReport(QStringLiteral("OpenTemplate"), text.error());
        return;
    }
    // Yes replaces the whole text as read; No goes through setSelText with the trimmed text,
    // replacing any selection.
    if (answer == Prompter::Answer::Yes)
        editor.setText(*text);
    else
        editor.setSelText(insertedText(*text));
    // The text is coloured again after either way, since both change it.
    editor.ColorerABC(true);
    editor.setFocus();
}

} // namespace TuneTemplates
