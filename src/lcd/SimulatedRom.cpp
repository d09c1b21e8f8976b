#include "lcd/SimulatedRom.h"

#include "lcd/LcdLink.h"
#include "sim/Hd44780.h"

void followLinkRom(Hd44780 &controller, const LcdLink &link)
{
    controller.setRom(link.rom());
    QObject::connect(&link, &LcdLink::romChanged, &link,
                     [&controller](CharacterRom::Variant rom) { controller.setRom(rom); });
}
