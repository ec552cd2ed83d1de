/*
 * Checks that StrBuild's Append keeps every piece in order over hundreds of appends, that Value on
 * a new builder is an empty string, and that Clear empties the builder before new appends.
 */
#include "app/strbuild.h"

#include <gtest/gtest.h>

namespace {

TEST(StrBuild, KeepsEveryPieceInOrderAsItGrows)
{
    StrBuild builder;
    QString expected;
    for (int i = 0; i < 800; ++i) {
        // Odd numbers get a CRLF after them, so line breaks pass through the builder along with
        // digits.
        const QString piece = QString::number(i) + (i % 2 ? QStringLiteral("\r\n") : QString());
        builder.Append(piece);
        expected += piece;
    }
    EXPECT_EQ(builder.Value(), expected);
}

TEST(StrBuild, ClearStartsAfresh)
{
    StrBuild builder;
    EXPECT_EQ(builder.Value(), QString());
    for (int i = 0; i < 600; ++i)
        builder.Append(QString(QChar(u'a' + i % 26)));
    EXPECT_EQ(builder.Value().size(), 600);
    builder.Clear();
    builder.Append(QStringLiteral("z"));
    EXPECT_EQ(builder.Value(), QStringLiteral("z"));
}

} // namespace
