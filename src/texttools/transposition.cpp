#include "texttools/transposition.h"

#include "app/general.h"
#include "app/langtexts.h"
#include "app/toolcommand.h"
#include "app/usercache.h"
#include "app/waitfordispo.h"
#include "platform/textfile.h"
#include "texttools/keysignature.h"

#include <QDir>
#include <QRegularExpression>

namespace {

const QString kInputFile = QStringLiteral("tmp_trs.abc");
const QString kOutputFile = QStringLiteral("tmp_trs.trs");

// The value of the text's first K: line, if it has one.
std::optional<QString> firstKeyValue(const QString &tune)
{
    static const QRegularExpression keyLine(QStringLiteral(R"(^K:(.*)$)"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = keyLine.match(tune);
    if (!match.hasMatch())
        return std::nullopt;
    QString value = match.captured(1);
    value.remove(u'\r');
    return value;
}

QString withoutTranspose(QString options)
{
    static const QRegularExpression transpose(QStringLiteral("-t"), QRegularExpression::CaseInsensitiveOption);
    return options.remove(transpose);
}

} // namespace

int semitonesToKey(int current, int target)
{
    const int up = ((7 * (target - current)) % 12 + 12) % 12;
    return up > 6 ? up - 12 : up;
}

TransposeRequest resolvedRequest(const QString &tune, const TransposeRequest &request)
{
    if (!request.targetKey)
        return request;
    const std::optional<QString> key = firstKeyValue(tune);
    const std::optional<int> current = key ? keyAccidentals(*key) : std::nullopt;
    if (!current)
        return request;
    TransposeRequest bySemitones = request;
    bySemitones.semitones = semitonesToKey(*current, *request.targetKey);
    bySemitones.targetKey.reset();
    return bySemitones;
}

QStringList abc2abcArguments(const QString &inputFile, const QString &userOptions, const TransposeRequest &request)
{
    QStringList arguments{inputFile};
    if (request.targetKey) {
        arguments += splitToolOptions(withoutTranspose(userOptions));
        arguments += {QStringLiteral("-usekey"), QString::number(*request.targetKey)};
    } else {
        arguments += splitToolOptions(userOptions);
        arguments += QString::number(request.semitones);
    }
    if (request.relaxed)
        arguments += {QStringLiteral("-b"), QStringLiteral("-r"), QStringLiteral("-e")};
    return arguments;
}

int abc2abcMessageCount(const QString &output)
{
    static const QRegularExpression message(QStringLiteral(R"(^%(Error|Warning))"), QRegularExpression::MultilineOption);
    return int(output.count(message));
}

Result<QString> Transpose(const QString &strTune, const TransposeRequest &request, int limitMs)
{
    const QString folder = userCacheFolder();
    QDir().mkpath(folder);
    const QString input = QDir(folder).filePath(kInputFile);
    if (const Status written = writeTextFile(input, strTune + QStringLiteral("\r\n"), TextEncoding::Utf8); !written)
        return Failure{written.error()};
    const TransposeRequest resolved = resolvedRequest(strTune, request);
    ToolCommand command{gToolAbc2abc, abc2abcArguments(input, gCmdAbc2abc, resolved), folder, kOutputFile};
    const ToolOutcome outcome = WaitForDispo(command, kOutputFile, limitMs);
    if (outcome.status == ToolOutcome::Status::StartFailed)
        return Failure{GetLangString(QStringLiteral("Msg"), QStringLiteral("<checkRights>")) + QStringLiteral("\r\n\r\n")
                       + outcome.text};
    if (!outcome.isReady())
        return Failure{outcome.text};
    const Result<DecodedText> output = readTextFile(QDir(folder).filePath(kOutputFile));
    if (!output)
        return Failure{output.error()};
    return output->text;
}
