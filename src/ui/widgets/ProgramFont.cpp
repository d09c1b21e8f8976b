/*
 * Looks the preferred family up in the font database and settles for a generic sans serif.
 */
#include "ui/widgets/ProgramFont.h"

#include <QFontDatabase>
#include <QStringList>

QFont programFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    if (!QFontDatabase::families().contains(font.family()))
        font = QFont(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}
