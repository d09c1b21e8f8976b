#pragma once

#include "lcd/ChangeNotice.h"
#include "lcd/DisplayModel.h"
#include "lcd/PortRegister.h"
#include "platform/ProgramEnding.h"
#include "sim/LcdWiring.h"

#include <array>
#include <cstdint>
#include <functional>

class PortIo;

// Where a bus cycle may pause for DelayMs; a caller names the set it uses.
enum PausePoint : unsigned {
    NoPause = 0,
    PauseAfterByte = 1,    // data written, Enable not yet raised
    PauseWhileEnabled = 2, // Enable high
    PauseAfterLatch = 4,   // Enable dropped
    AllPauses = 7,
};
using Pauses = unsigned;

enum class InitVariant {
    StartUp, // steps 1, 2 and 8 skip the pause after the latch: 21 pauses
    Button,  // every step pauses at all three points: 24 pauses
};

// The link to the LCD: the three port registers, the step delay, the bus
// cycles that latch a byte into the controller, and the model of the display.
// One instance holds this state for the whole program and is handed to the
// windows that need it.
class LcdLink {
public:
    // Sleeps ms milliseconds without handling window messages; may return
    // early once the program is ending.
    using Sleep = std::function<void(int ms, const ProgramEnding &ending)>;

    // Control register values of a bus cycle. The port inverts RS, so an
    // instruction (RS low) sets SelectBit and data leaves it clear.
    static constexpr std::uint8_t InstructionEnableHigh =
        LcdWiring::EnableBit | LcdWiring::SelectBit;
    static constexpr std::uint8_t InstructionEnableLow = LcdWiring::SelectBit;
    static constexpr std::uint8_t DataEnableHigh = LcdWiring::EnableBit;
    static constexpr std::uint8_t DataEnableLow = 0;
    static constexpr std::array<std::uint8_t, 8> InitSequence{0x30, 0x30, 0x30, 0x38,
                                                              0x08, 0x01, 0x06, 0x0C};
    // The instructions that carry an address in their low bits.
    static constexpr std::uint8_t SetCgramAddress = 0x40;
    static constexpr std::uint8_t SetDdramAddress = 0x80;

    LcdLink(PortIo &io, Sleep sleep);

    PortRegister DataPort;
    PortRegister StatusPort;
    PortRegister ControlPort;

    int PortBase() const { return m_portBase; }
    void SetPortBase(int base);

    float DelayMs() const { return m_delayMs; }
    void setDelayMs(float ms) { m_delayMs = ms; }
    // Blocks for DelayMs without handling window messages.
    void StepPause();
    // The same for a delay of the caller's own (truncated to whole ms).
    void Pause(float ms);

    // Once raised, pauses return at once and the bus cycles write nothing
    // more, so that a half-sent text cannot hold up the end of the program.
    ProgramEnding &ending() { return m_ending; }
    const ProgramEnding &ending() const { return m_ending; }

    void WriteInstruction(std::uint8_t byte, Pauses pauses = NoPause);
    void WriteData(std::uint8_t byte, Pauses pauses = NoPause);
    void StrobeInstruction(Pauses pauses = NoPause);
    void StrobeData(Pauses pauses = NoPause);
    // The same cycles, pausing for pauseMs instead of DelayMs: for a window
    // that keeps its own copy of the delay.
    void WriteInstruction(std::uint8_t byte, Pauses pauses, float pauseMs);
    void WriteData(std::uint8_t byte, Pauses pauses, float pauseMs);
    void StrobeInstruction(Pauses pauses, float pauseMs);
    void StrobeData(Pauses pauses, float pauseMs);
    // Only the byte, for later strobes to latch.
    void PutData(std::uint8_t byte) { put(DataPort, byte); }
    void InitializeDisplay(InitVariant variant);

    // Raised by the port's observers and by whatever changes what the views
    // show; the monitor and the virtual LCD refresh on it.
    ChangeNotice &changes() { return m_changes; }

    DisplayModel &display() { return m_display; }
    const DisplayModel &display() const { return m_display; }
    // Ends the tracked row and starts the next one on the controller too.
    void AutoLineFeed();

private:
    // pauseMs is read at each pause, so DelayMs's callers see its value then.
    void writeCycle(std::uint8_t byte, std::uint8_t enableHigh, std::uint8_t enableLow,
                    Pauses pauses, const float &pauseMs);
    void strobe(std::uint8_t enableHigh, std::uint8_t enableLow, Pauses pauses,
                const float &pauseMs);
    void pauseAt(Pauses pauses, PausePoint point, const float &pauseMs);
    void put(PortRegister &reg, std::uint8_t value);

    PortIo &m_io;
    Sleep m_sleep;
    ProgramEnding m_ending;
    int m_portBase = 0;
    float m_delayMs = 0;
    DisplayModel m_display;
    ChangeNotice m_changes;
};
