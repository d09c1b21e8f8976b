/*
 * Derives the 4-bit wiring from the shared parallel port drawing and list, with the upper four
 * data lines connected and the lower four marked as open.
 */
#include "ui/info/FourBitSchematic.h"

#include "ui/info/ParallelPortDrawing.h"
#include "ui/info/SchematicParts.h"

ConnectionSchematic fourBitSchematic()
{
    ConnectionSchematic s = ParallelPortDrawing::portSchematic(4);
    SchematicParts::addOpenLowDataPins(s);
    return s;
}

QStringList fourBitLines()
{
    using SchematicParts::wiringLine;
    QStringList lines{SchematicParts::wiringHeading(QStringLiteral("Parallel port pin (4-bit)"))};
    const std::array<int, 8> data = ParallelPortDrawing::dataPins();
    // Starts at DB4, which is LCD pin 11, and ends with DB7 on pin 14; the array stays indexed by
    // the full bit number.
    for (int bit = 4; bit < 8; ++bit)
        lines << wiringLine(QStringLiteral("DB%1").arg(bit),
                            QStringLiteral("pin %1").arg(data[std::size_t(bit)]), 7 + bit);
    return lines + ParallelPortDrawing::commonLines()
           << wiringLine(QStringLiteral("DB0-DB3 not connected"), {}, QStringLiteral("pins 7-10"))
           << QStringLiteral("(the module's own pull-ups hold DB0-DB3; it reads only DB4-DB7)");
}
