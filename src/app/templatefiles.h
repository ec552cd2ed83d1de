#pragma once

#include <QString>
#include <QStringList>

// Tune templates: pieces of ABC text kept for reuse, one file a template,
// <gDirUser>/user/tmpl/<name>.txt.
namespace TuneTemplates {

QString folder();
QString fileOf(const QString &name);
// Every file of the folder, each name cut before its last ".", sorted.
QStringList names();

} // namespace TuneTemplates
