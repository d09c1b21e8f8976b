#pragma once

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

    // Once raised, pauses return at once and the bus cycles write nothing
    // more, so that a half-sent text cannot hold up the end of the program.
    ProgramEnding &ending() { return m_ending; }
    const ProgramEnding &ending() const { return m_ending; }

    void WriteInstruction(std::uint8_t byte, Pauses pauses = NoPause);
    void WriteData(std::uint8_t byte, Pauses pauses = NoPause);
    void StrobeInstruction(Pauses pauses = NoPause);
    void StrobeData(Pauses pauses = NoPause);
    void InitializeDisplay(InitVariant variant);

    DisplayModel &display() { return m_display; }
    const DisplayModel &display() const { return m_display; }
    // Ends the tracked row and starts the next one on the controller too.
    void AutoLineFeed();

private:
    void writeCycle(std::uint8_t byte, std::uint8_t enableHigh, std::uint8_t enableLow,
                    Pauses pauses);
    void strobe(std::uint8_t enableHigh, std::uint8_t enableLow, Pauses pauses);
    void pauseAt(Pauses pauses, PausePoint point);
    void put(PortRegister &reg, std::uint8_t value);

    PortIo &m_io;
    Sleep m_sleep;
    ProgramEnding m_ending;
    int m_portBase = 0;
    float m_delayMs = 0;
    DisplayModel m_display;
};
