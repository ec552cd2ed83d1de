#include "library/rebuiltexts.h"

#include "library/librarynode.h"

#include <utility>

namespace RebuiltTexts {
namespace {

const QLatin1String kCrLf("\r\n");

// The stored form holds the text's own lines; the resolved form puts the
// included lines in place of the include lines. The missing-file line is in
// neither.
bool isWritten(const LibraryNode &line, Form form)
{
    if (line.source == LibraryNode::Source::MissingInclude)
        return false;
    if (form == Form::Stored)
        return line.source == LibraryNode::Source::Text;
    return line.image != u"include";
}

} // namespace

void appendGroup(QString &out, const LibraryNode *group, Form form, const QList<const LibraryNode *> &leftOut)
{
    if (!group)
        return;
    bool isTuneEndDue = false;
    for (const auto &line : group->children) {
        isTuneEndDue |= line->followsTuneEnd;
        if (isWritten(*line, form) && !leftOut.contains(line.get())) {
            if (std::exchange(isTuneEndDue, false))
                out += kCrLf;
            out += line->text;
            out += kCrLf;
        }
    }
}

Status appendTune(QString &out, const LibraryNode &tune, Form form, int number,
                  const QList<const LibraryNode *> &leftOut)
{
    if (!tune.text.contains(u']'))
        return Failure{QStringLiteral("Tune caption without \"]\": %1").arg(tune.text)};
    out += QLatin1String("X:");
    out += number >= 1 ? QString::number(number) : tune.xValue;
    out += kCrLf;
    const LibraryNode *header = tune.firstChild();
    appendGroup(out, header, form, leftOut);
    appendGroup(out, header ? header->next() : nullptr, form, leftOut);
    return {};
}

} // namespace RebuiltTexts
