#pragma once

#include "hd44780/CharacterRom.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

// The HD44780 controller as seen through its data bus with R/W tied low:
// bytes are latched as instructions or data, never read back. Time comes in
// from outside in microseconds, so the busy check is deterministic.
//
// The bus is 8 bits wide from power-on. A function set with DL=0 makes it 4
// bits wide: each byte then comes as two transfers on DB7-DB4, high nibble
// first, and DB3-DB0 are ignored. The write that switches is itself taken
// whole, as any write in 8-bit mode. A function set with DL=1 makes it 8 bits
// wide again, whichever width it came in. Initialisation by instruction (0x3
// three times on DB7-DB4, then 0x2) thus finds the nibble step from any state.
//
// A transfer latched while the previous byte is still executing is dropped
// and counted as lost: a byte in 8-bit mode, a nibble in 4-bit mode. The busy
// time of a byte runs from its last transfer. Any transfer in any order is
// safe to latch, and a time earlier than the previous latch is taken as a
// restarted clock.
class Hd44780 {
public:
    static constexpr int DdramSize = 80;
    static constexpr int CgramSize = 64;
    static constexpr int TwoLineLength = 40; // cells per line in two-line mode
    static constexpr int DefaultOscillatorKhz = 270;
    static constexpr std::array<int, 4> CommonOscillatorsKhz = {270, 250, 190, 122};

    // What one falling edge of E carried.
    enum class Transfer : std::uint8_t { Byte, HighNibble, LowNibble };

    // One transfer taken on a falling edge of E.
    struct Latch {
        bool isData = false;    // RS high
        std::uint8_t value = 0; // the byte, or the nibble (0x0 to 0xF)
        std::uint64_t timeUs = 0;
        // false: the controller was busy and dropped it. A high nibble that
        // was kept counts as executed: the controller holds it for its byte.
        bool executed = false;
        Transfer transfer = Transfer::Byte;
        bool operator==(const Latch &) const = default;
    };
    using LatchObserver = std::function<void(const Latch &)>;

    Hd44780();

    // Back to the power-on state: display off, 8-bit, one line, increment,
    // DDRAM blank, not busy, no lost bytes. Oscillator and ROM are kept.
    void powerOn();

    // One falling edge of E at timeUs, with RS and DB7-DB0 as they are then:
    // a whole byte in 8-bit mode, half of one on DB7-DB4 in 4-bit mode. When
    // RS differs between the halves, the second decides, as the byte is
    // executed on its edge. Returns whether the transfer was taken (false:
    // busy, lost).
    bool latch(bool isData, std::uint8_t bus, std::uint64_t timeUs);
    bool isBusy(std::uint64_t timeUs) const;
    // How long the byte keeps the controller busy at the given oscillator.
    static std::uint64_t executionTimeNs(bool isData, std::uint8_t value, int oscillatorKhz);

    // Observers. changeCount() grows with every executed byte that changes
    // state and with every setter that changes what is shown, so a view can
    // repaint only when it moved. A high nibble alone changes nothing shown.
    std::uint64_t changeCount() const { return m_changeCount; }
    // Transfers dropped while busy: bytes in 8-bit mode, nibbles in 4-bit.
    std::uint64_t lostCount() const { return m_lostCount; }
    std::optional<Latch> lastLost() const { return m_lastLost; }
    // Lost since the last clear-display instruction that was executed (or
    // since power-on): a clear starts the picture afresh.
    std::uint64_t lostSinceClear() const { return m_lostSinceClear; }
    // Called for every latched transfer, executed or lost (for traces).
    void setLatchObserver(LatchObserver observer) { m_latchObserver = std::move(observer); }

    // Memories. ddram() is indexed by cell: in two-line mode address 0x40 is
    // cell 40; ddramAt() takes an address as the current mode reads it.
    const std::array<std::uint8_t, DdramSize> &ddram() const { return m_state.ddram; }
    const std::array<std::uint8_t, CgramSize> &cgram() const { return m_state.cgram; }
    std::uint8_t ddramAt(int address) const;
    // Cell of a DDRAM address in one- or two-line mode, or -1 if none.
    static int ddramCell(int address, bool twoLines);

    std::uint8_t addressCounter() const { return m_state.address; }
    bool addressInCgram() const { return m_state.addressInCgram; }
    bool displayOn() const { return m_state.displayOn; }
    bool cursorOn() const { return m_state.cursorOn; }
    bool blinkOn() const { return m_state.blinkOn; }
    bool incrementMode() const { return m_state.increment; }    // I/D
    bool entryShift() const { return m_state.entryShift; }      // S
    bool eightBitInterface() const { return m_state.eightBit; } // DL
    bool fourBitInterface() const { return !m_state.eightBit; }
    // In 4-bit mode: a high nibble was taken and the next transfer completes
    // its byte. Out of step when the sender thinks otherwise.
    bool nibblePending() const { return m_state.highNibble.has_value(); }
    bool twoLines() const { return m_state.twoLines; }
    bool largeFont() const { return m_state.largeFont; } // F: 5x10 dots
    // Left shifts of the display, 0 to line length - 1 (40 or 80 cells).
    int displayShift() const;

    int oscillatorKhz() const { return m_oscillatorKhz; }
    void setOscillatorKhz(int khz); // values below 1 are ignored
    CharacterRom::Variant rom() const { return m_rom; }
    void setRom(CharacterRom::Variant rom);

    // Dots of a character code: CGRAM slots for 0x00 to 0x0F, else the ROM.
    CharacterRom::Glyph glyph(std::uint8_t code) const;

private:
    struct State {
        std::array<std::uint8_t, DdramSize> ddram{};
        std::array<std::uint8_t, CgramSize> cgram{};
        std::uint8_t address = 0;
        bool addressInCgram = false;
        bool displayOn = false;
        bool cursorOn = false;
        bool blinkOn = false;
        bool increment = true;
        bool entryShift = false;
        bool eightBit = true;
        std::optional<std::uint8_t> highNibble; // in bits 7-4
        bool twoLines = false;
        bool largeFont = false;
        int shift = 0; // 0 to 79; two-line mode reads it modulo 40
    };

    void run(bool isData, std::uint8_t value, std::uint64_t nowNs);
    bool execute(std::uint8_t instruction);
    bool writeData(std::uint8_t value);
    bool clearDisplay();
    bool returnHome();
    bool entryModeSet(std::uint8_t instruction);
    bool displayControl(std::uint8_t instruction);
    bool cursorOrDisplayShift(std::uint8_t instruction);
    bool functionSet(std::uint8_t instruction);
    bool setCgramAddress(std::uint8_t address);
    bool setDdramAddress(std::uint8_t address);
    void stepAddress(bool up);
    void shiftDisplay(bool left);

    State m_state;
    std::uint64_t m_busyUntilNs = 0;
    std::uint64_t m_lastLatchNs = 0;
    std::uint64_t m_changeCount = 0;
    std::uint64_t m_lostCount = 0;
    std::uint64_t m_lostSinceClear = 0;
    std::optional<Latch> m_lastLost;
    LatchObserver m_latchObserver;
    int m_oscillatorKhz = DefaultOscillatorKhz;
    CharacterRom::Variant m_rom = CharacterRom::Variant::A00;
};
