/*
 * Gives the 8-bit parallel port wiring as a drawing and as text, both taken from
 * ParallelPortDrawing so that they name the same port pins.
 */
#include "ui/info/ConnectionSchematic.h"

#include "ui/info/ParallelPortDrawing.h"
#include "ui/info/SchematicParts.h"

ConnectionSchematic connectionSchematic()
{
    // Starting at data bit 0 draws all eight data lines.
    return ParallelPortDrawing::portSchematic(0);
}

QStringList connectionLines()
{
    QStringList lines{
        QStringLiteral("Parallel port pin                               LCD display pin")};
    const std::array<int, 8> data = ParallelPortDrawing::dataPins();
    for (int bit = 0; bit < 8; ++bit)
        lines << SchematicParts::wiringLine(QStringLiteral("DB%1").arg(bit),
                                            QStringLiteral("pin %1").arg(data[std::size_t(bit)]),
                                            7 + bit);
    return lines + ParallelPortDrawing::commonLines();
}
