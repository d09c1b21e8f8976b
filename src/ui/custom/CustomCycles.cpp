#include "ui/custom/CustomCycles.h"

#include "hd44780/Instruction.h"
#include "ui/custom/CharacterBitmap.h"

void CustomCycles::UploadSlot(int slot, const CharacterBitmap &bitmap)
{
    // Stop ends an upload before its next cycle.
    const auto stopped = [this] { return m_link.stopRequested(); };
    CustomPause();
    for (int row = 0; row < CharacterBitmap::Rows && !stopped(); ++row) {
        WriteInstruction(Instruction::setCgramAddress(8 * slot + row), AllPauses);
        if (stopped())
            return;
        // The last row's data goes without the pause after its latch.
        WriteData(std::uint8_t(bitmap.rowValue(row)), row == CharacterBitmap::Rows - 1
                                                          ? PauseAfterByte | PauseWhileEnabled
                                                          : AllPauses);
        // One more pause after rows 1, 3, 4, 5 and 6: a Send's timing is
        // kept as users of the window have always had it.
        if (row == 0 || (row >= 2 && row <= 5))
            CustomPause();
    }
}
