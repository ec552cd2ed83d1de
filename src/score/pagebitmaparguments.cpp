#include "score/pagebitmaparguments.h"

QString literalOutputName(const QString &path)
{
    return QString(path).replace(QLatin1Char('%'), QLatin1String("%%"));
}

// BMP rather than PNG: neither Ghostscript nor QImage spends time on
// compression, and the bitmaps live only in the cache folder.
QStringList pageBitmapArguments(const QString &postScriptPath, const QString &bitmapPath,
                                int page, int resolution)
{
    const QString pageNumber = QString::number(page);
    return {
        QStringLiteral("ps2bmp"),
        QStringLiteral("-dNOPAUSE"),
        QStringLiteral("-dBATCH"),
        QStringLiteral("-dSAFER"),
        QStringLiteral("-r") + QString::number(resolution),
        QStringLiteral("-sDEVICE=bmpgray"),
        QStringLiteral("-dFirstPage=") + pageNumber,
        QStringLiteral("-dLastPage=") + pageNumber,
        QStringLiteral("-sOutputFile=") + literalOutputName(bitmapPath),
        QStringLiteral("-f"),
        postScriptPath,
    };
}
