/*
 * Classifies a node by looking for fixed parts in its key, in a set order where the first match
 * decides. The root is recognised only by the exact key "abc".
 */
#include "library/nodekind.h"

NodeKind nodeKindOf(const QString &key)
{
    const auto has = [&key](const char *part) { return key.contains(QLatin1String(part)); };
    if (has("_file0"))
        return has("_tune") ? NodeKind::TrashTune : NodeKind::TrashOther;
    // Keys of tune groups contain "_tune" too, so they are tested before tunes.
    if (has("_bdyTune"))
        return NodeKind::TuneBody;
    if (has("_hdrTune"))
        return NodeKind::TuneHeader;
    if (has("_tune"))
        return NodeKind::Tune;
    if (has("_hdrFile"))
        return NodeKind::FileHeader;
    if (has("_bdyFile"))
        return NodeKind::FileBody;
    if (has("_file"))
        return NodeKind::File;
    return key == u"abc" ? NodeKind::Root : NodeKind::None;
}
