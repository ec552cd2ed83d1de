/*
 * Gives each AbcStyle a fixed colour, with bold or italic where set; the highlighter builds its
 * formats from these once.
 */
#include "editor/abcstyle.h"

AbcStyleLook abcStyleLook(AbcStyle style)
{
    switch (style) {
    case AbcStyle::Note:
        return {QColor(255, 0, 0)};
    case AbcStyle::FieldName:
        return {QColor(0, 0, 150), true};
    case AbcStyle::FieldValue:
        return {QColor(150, 0, 80)};
    case AbcStyle::PartValue:
        return {QColor(1, 197, 195), true};
    case AbcStyle::Comment:
        return {QColor(0, 150, 0), false, true};
    case AbcStyle::Bar:
        return {QColor(0, 0, 145), true};
    case AbcStyle::Bracket:
        return {QColor(100, 100, 220)};
    case AbcStyle::Quoted:
        return {QColor(255, 0, 255)};
    case AbcStyle::Ornament:
        return {QColor(150, 150, 150)};
    case AbcStyle::Directive:
        return {QColor(0, 80, 0)};
    case AbcStyle::Continuation:
        return {QColor(200, 220, 245), true, true};
    }
    // Reached only for a value outside the enum, which gets the Note look.
    return {QColor(255, 0, 0)};
}
