#include "panel/PanelText.h"

#include "panel/LcdCharacters.h"
#include "sim/Hd44780.h"

namespace PanelText {

QStringList visibleRows(const Hd44780 &controller, PanelGeometry::DisplayType type)
{
    QStringList rows;
    for (int row = 0; row < type.rows; ++row) {
        QString text;
        const auto addresses = PanelGeometry::rowAddresses(type, row, controller.displayShift(),
                                                           controller.twoLines());
        for (int address : addresses) {
            if (!controller.displayOn() || address < 0)
                text += QLatin1Char(' ');
            else
                text += LcdCharacters::text(controller.rom(), controller.ddramAt(address));
        }
        // An unknown type has no addresses; keep the row as wide as the panel.
        if (addresses.empty())
            text = QString(type.columns, QLatin1Char(' '));
        rows << text;
    }
    return rows;
}

QString description(const Hd44780 &controller, PanelGeometry::DisplayType type)
{
    return visibleRows(controller, type).join(QLatin1Char('\n'));
}

} // namespace PanelText
