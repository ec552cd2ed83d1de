#include "library/rebuiltexts.h"

#include "library/librarynode.h"

namespace RebuiltTexts {
namespace {

const QLatin1String kCrLf("\r\n");

bool isWritten(const LibraryNode &line, Form form)
{
    switch (line.source) {
    case LibraryNode::Source::MissingInclude:
        return false;
    case LibraryNode::Source::IncludedFile:
        return form == Form::Resolved;
    case LibraryNode::Source::Text:
        return form == Form::Stored || line.image != u"include";
    }
    return false;
}

} // namespace

void appendGroup(QString &out, const LibraryNode *group, Form form)
{
    if (!group)
        return;
    for (const auto &line : group->children) {
        if (isWritten(*line, form)) {
            out += line->text;
            out += kCrLf;
        }
    }
}

Status appendTune(QString &out, const LibraryNode &tune, Form form, int number)
{
    if (!tune.text.contains(u']'))
        return Failure{QStringLiteral("Tune caption without \"]\": %1").arg(tune.text)};
    out += QLatin1String("X:");
    out += number >= 1 ? QString::number(number) : tune.xValue;
    out += kCrLf;
    const LibraryNode *header = tune.firstChild();
    appendGroup(out, header, form);
    appendGroup(out, header ? header->next() : nullptr, form);
    return {};
}

} // namespace RebuiltTexts
