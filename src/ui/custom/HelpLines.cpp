/*
 * Supplies a fixed English text, built anew on each call and not passed through tr(), so a
 * translation leaves it unchanged.
 */
#include "ui/custom/HelpLines.h"

QStringList customHelpLines()
{
    // Most entries end in a space, which separates their last word from the next entry's first if
    // the pieces are run together.
    return {
        QStringLiteral("Draw your "),        QStringLiteral("custom "),
        QStringLiteral("char in the grid "), QStringLiteral("on "),
        QStringLiteral("the left then "),    QStringLiteral("click "),
        QStringLiteral("on one button on "), QStringLiteral("the right."),
        QStringLiteral("After you have "),   QStringLiteral("sent your "),
        QStringLiteral("data,clear the "),   QStringLiteral("LCD."),
        QStringLiteral("The Hitachi "),      QStringLiteral("HD44780 let you "),
        QStringLiteral("build 8 custom "),   QStringLiteral("chars. In order to "),
        QStringLiteral("display your "),     QStringLiteral("char,you must "),
        QStringLiteral("send a data "),      QStringLiteral("command "),
        QStringLiteral("with a value"),      QStringLiteral("between 0-7"),
    };
}
