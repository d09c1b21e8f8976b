/*
 * Turns a pin number into its lamp's offset: pin 14 gives x 184.
 */
#include "ui/monitor/PinTable.h"

QPoint PinTable::lampOffset(int number, int rowPitch)
{
    if (number <= 13)
        return {(13 - number) * LampPitch, 0};
    return {(25 - number) * LampPitch + LampPitch - LowerRowShift, rowPitch};
}
