#pragma once

#include "hd44780/CharacterRom.h"
#include "hd44780/Instruction.h"
#include "hd44780/LcdWiring.h"
#include "hd44780/ModuleWiring.h"
#include "lcd/CgramSlots.h"
#include "lcd/ChangeNotice.h"
#include "lcd/DisplayModel.h"
#include "lcd/LinkActivity.h"
#include "lcd/PacedCycles.h"
#include "lcd/PortRegister.h"
#include "lcd/StartChoices.h"
#include "platform/MonotonicClock.h"
#include "platform/PortIo.h"
#include "platform/ProgramEnding.h"

#include <QObject>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

enum class InitVariant {
    StartUp, // steps 1, 2 and 8 skip the pause after the latch: 21 pauses
    Button,  // every step pauses at all three points: 24 pauses
};

// The link to the LCD: the three port registers, the step delay, the bus
// cycles that latch a byte into the controller, and the model of the display.
// One instance holds this state for the whole program and is handed to the
// windows that need it.
//
// Every byte the controller latches passes the link, whoever wrote the
// registers, so the link alone knows where the controller's cursor is, which
// display control bits it holds, and how long it stays busy. It announces
// every change of the port base, the delay and the display type, so that the
// windows follow them from one place.
class LcdLink : public QObject {
    Q_OBJECT

public:
    // Sleeps without handling window messages; may return early once the
    // program is ending.
    using Sleep = std::function<void(std::chrono::microseconds, const ProgramEnding &ending)>;
    // Handles window messages for at most about the time given and says how
    // long it took; the link sleeps the rest, so a pause stays exact.
    using EventPump = std::function<std::chrono::microseconds(std::chrono::microseconds)>;

    // Control register values of a bus cycle. The port inverts RS, so an
    // instruction (RS low) sets SelectBit and data leaves it clear.
    static constexpr std::uint8_t InstructionEnableHigh =
        LcdWiring::EnableBit | LcdWiring::SelectBit;
    static constexpr std::uint8_t InstructionEnableLow = LcdWiring::SelectBit;
    static constexpr std::uint8_t DataEnableHigh = LcdWiring::EnableBit;
    static constexpr std::uint8_t DataEnableLow = 0;

    LcdLink(PortIo &io, Sleep sleep, QObject *parent = nullptr);

private:
    // Passes the registers' accesses on and watches E fall on the chosen
    // port; declared before the registers, which write through it.
    class LatchTap : public PortIo {
    public:
        LatchTap(LcdLink &link, PortIo &io)
            : m_link(link)
            , m_io(io)
        {}
        void write(std::uint16_t address, std::uint8_t value) override;
        std::uint8_t read(std::uint16_t address) override;
        void portChosen() override { m_io.portChosen(); }
        // The control register as last written on the chosen port, if it
        // was written since the port was chosen.
        std::optional<std::uint8_t> control() const
        {
            return m_controlKnown ? std::optional<std::uint8_t>(m_control) : std::nullopt;
        }
        void forgetControl() { m_controlKnown = false; }

    private:
        LcdLink &m_link;
        PortIo &m_io;
        std::uint8_t m_data = 0;
        std::uint8_t m_control = 0;
        bool m_controlKnown = false;
        LcdWiring::LatchDetector m_latch;
    };
    LatchTap m_tap;

public:
    // A hand write, the monitor's: through the latch tap like any other, and
    // not held back by the program's ending (a field left as its window
    // closes still writes).
    void write(LcdWiring::Register reg, std::uint8_t value);
    std::uint8_t read(LcdWiring::Register reg);
    std::uint16_t registerAddress(LcdWiring::Register reg) const;

    int PortBase() const { return m_portBase; }
    // The views look at the registers again even when the base stays.
    void SetPortBase(int base);

    float DelayMs() const { return m_delayMs; }
    void setDelayMs(float ms);
    // Blocks for DelayMs; while an activity runs the windows keep painting
    // meanwhile, without the pause getting any shorter.
    void StepPause();
    // The same for a delay of the caller's own (truncated to whole ms).
    void Pause(float ms);

    // The program's start, one way for the windows and for --print: the
    // default port base, the chosen delay and display type, nothing written.
    // The start-up initialisation follows with initializeAtStart().
    void startUp(const StartChoices &choices);
    // Runs the start-up initialisation once, unless the start chose none.
    void initializeAtStart();
    bool startUpInitializationPending() const { return m_initializeAtStart; }

    // Once raised, pauses return at once and the bus cycles write nothing
    // more, so that a half-sent text cannot hold up the end of the program.
    ProgramEnding &ending() { return m_ending; }
    const ProgramEnding &ending() const { return m_ending; }

    // The bus cycles with the given pause points, paced by DelayMs as it
    // stands at each pause, or by a delay of the caller's own.
    PacedCycles cycles(Pauses pauses = NoPause) { return {*this, pauses, std::nullopt}; }
    PacedCycles cyclesPacedBy(float delayMs, Pauses pauses) { return {*this, pauses, delayMs}; }
    // An instruction without pauses, the common case.
    void WriteInstruction(std::uint8_t byte) { cycles().instruction(byte); }
    // Only the byte, for later strobes to latch.
    void PutData(std::uint8_t byte) { put(m_dataPort, byte); }
    // Only Enable, with RS for an instruction: a strobe taken apart, for a
    // loop that waits between its two halves.
    void setInstructionEnable(bool high);
    void InitializeDisplay(InitVariant variant);

    // Raised by the port's observers and by whatever changes what the views
    // show; the monitor and the virtual LCD refresh on it.
    ChangeNotice &changes() { return m_changes; }

    DisplayModel &display() { return m_display; }
    const DisplayModel &display() const { return m_display; }
    // Ends the tracked row and starts the next one on the controller too.
    void AutoLineFeed();
    // One character for the display at the tracked cursor: a new row first
    // when the row is full, and the cursor's DDRAM address first when the
    // controller was left in CGRAM.
    void putCharacter(std::uint8_t byte, Pauses pauses);
    // The one way to choose a module: its geometry, and the controller's
    // cursor at its row 1, column 0 (a Return home, even for the same type).
    void selectDisplayType(PanelGeometry::DisplayType type);

    // The character ROM the module has: what its codes look like, and so
    // which codes a text becomes. Writes nothing; the module cannot be asked.
    CharacterRom::Variant rom() const { return m_rom; }
    void selectRom(CharacterRom::Variant rom);

    // What the port is connected to at the module's end. The link's own
    // cycles stay 8-bit whatever it is: the adapter below the link turns
    // them into what the wiring needs. Writes nothing by itself; a window
    // that lets the user choose initialises the module for it after.
    const ModuleWiring &wiring() const { return m_wiring; }
    void selectWiring(const ModuleWiring &wiring);
    // Which wirings the opened port can carry: a parallel port none over
    // I2C, an I2C bus only the backpack, the simulated port all three; GPIO
    // lines without DB0-DB3 (FourData) only the module on four data lines.
    enum class PortLines { Parallel, I2c, Both, FourData };
    void setPortLines(PortLines lines) { m_portLines = lines; }
    bool carries(ModuleWiring::Kind kind) const;
    // The backpack's backlight, on from the start; other wirings have no
    // line for it.
    bool backlight() const { return m_backlight; }
    void setBacklight(bool on);

    // Who filled each CGRAM slot, followed from every latch.
    const CgramSlots &cgramSlots() const { return m_cgramSlots; }
    // Draws a character the ROM lacks into a CGRAM slot for a text: its
    // address, then its eight rows. The controller is left in CGRAM; the
    // next character for the display takes it back.
    void drawIntoCgram(int slot, char32_t character, const CharacterRom::Glyph &glyph,
                       Pauses pauses);

    // The display control bits as the controller last latched them.
    std::uint8_t displayControlBits() const { return m_displayControl; }
    // Changes one display control bit and keeps the other two.
    void setDisplayControlBit(std::uint8_t bit, bool on);

    LinkActivity activity() const { return m_activity; }
    // The activity as the windows were told of it: Idle until announced. A
    // window made while one runs starts from this.
    LinkActivity announcedActivity() const { return m_announced ? m_activity : LinkActivity::Idle; }
    bool busy() const { return m_activity != LinkActivity::Idle; }
    // Ends the running activity before its next byte; nothing else.
    void requestStop() { m_stopRequested = true; }
    bool stopRequested() const { return m_stopRequested; }
    // Marks an activity for as long as it lives; nested ones count for
    // their outermost.
    class Activity {
    public:
        Activity(LcdLink &link, LinkActivity activity);
        ~Activity();
        Activity(const Activity &) = delete;
        Activity &operator=(const Activity &) = delete;

    private:
        LcdLink &m_link;
        bool m_outermost;
    };

    // Window messages are handled in the pauses of an activity through this,
    // once it has run for a moment; activityChanged() comes first, so that
    // the windows disable what would interleave. A short activity leaves the
    // window still and announces nothing.
    void setEventPump(EventPump pump) { m_pump = std::move(pump); }
    // Handles window messages now and then during an activity that has no
    // pauses (a send at delay 0).
    void keepResponsive();
    // For an activity about to handle window messages by itself (a wait
    // between two passes): the controls that would interleave are disabled
    // before any click can reach them.
    void announceActivity();
    // Real time since the last latch, where there is a clock; without one
    // only the link's own pauses count.
    void setClock(MicrosClock clock) { m_clock = std::move(clock); }
    // Told every pause whole before it is spent, the part spent handling
    // messages included: a board that times the pauses itself (the bridge)
    // queues it there.
    using BoardPause = std::function<void(std::chrono::microseconds)>;
    void setBoardPause(BoardPause pause) { m_boardPause = std::move(pause); }

    // The slowest oscillator the program offers: the busy times that the
    // link leaves after each latch are taken at it.
    static constexpr int SlowestOscillatorKhz = 122;
    static std::chrono::microseconds busyTime(bool isData, std::uint8_t value);

signals:
    // Each only on a real change.
    void portBaseChanged(int base);
    void delayChanged(float ms);
    void displayTypeChanged(PanelGeometry::DisplayType type);
    void romChanged(CharacterRom::Variant rom);
    void wiringChanged(const ModuleWiring &wiring);
    void backlightChanged(bool on);
    // A CGRAM slot got another holder: a custom character, or a text's.
    void cgramSlotsChanged();
    // Whenever the tracked cursor was placed, on the same cell maybe.
    void cursorChanged(int row, int column);
    // Idle once it ends; only for an activity that let the windows run.
    void activityChanged(LinkActivity activity);
    // Every outermost activity, however short: for what tells the user
    // what runs, not for what disables the controls.
    void activityStarted(LinkActivity activity);
    void activityFinished(LinkActivity activity);

private:
    friend class PacedCycles;

    // pauseMs is read at each pause, so DelayMs's callers see its value then.
    void writeCycle(std::uint8_t byte, std::uint8_t enableHigh, std::uint8_t enableLow,
                    Pauses pauses, const float &pauseMs);
    void strobe(std::uint8_t enableHigh, std::uint8_t enableLow, Pauses pauses,
                const float &pauseMs);
    void pauseAt(Pauses pauses, PausePoint point, const float &pauseMs);
    void pauseFor(std::chrono::microseconds length);
    // Before a latch: what is left of the controller's busy time, unless
    // the caller paces its cycles with a delay of 0.
    void waitWhileBusy(Pauses pauses, float pauseMs);
    // A write of the link's own: none once the program is ending.
    void put(PortRegister &reg, std::uint8_t value);
    PortRegister &portRegister(LcdWiring::Register reg);
    void setDisplayType(PanelGeometry::DisplayType type);
    void latched(bool isData, std::uint8_t value);
    bool readyToPump(std::chrono::microseconds ahead);

    CharacterRom::Variant m_rom = CharacterRom::Variant::A00;
    ModuleWiring m_wiring;
    PortLines m_portLines = PortLines::Parallel;
    bool m_backlight = true;
    CgramSlots m_cgramSlots;
    // The character being drawn for a text, while drawIntoCgram runs.
    char32_t m_drawing = 0;
    PortRegister m_dataPort;
    PortRegister m_statusPort;
    PortRegister m_controlPort;
    PortIo &m_io;
    Sleep m_sleep;
    EventPump m_pump;
    BoardPause m_boardPause;
    MicrosClock m_clock;
    ProgramEnding m_ending;
    int m_portBase = 0;
    float m_delayMs = 0;
    DisplayModel m_display;
    ChangeNotice m_changes;
    std::uint8_t m_displayControl = 0;
    LinkActivity m_activity = LinkActivity::Idle;
    bool m_stopRequested = false;
    bool m_initializeAtStart = false;
    bool m_announced = false;
    std::uint64_t m_activityStartMicros = 0;
    // The controller's busy time after the last latch, and how much of it
    // has passed for sure.
    std::chrono::microseconds m_busyFor{0};
    std::chrono::microseconds m_sinceLatch{0};
    std::uint64_t m_latchMicros = 0;
    std::uint64_t m_pumpedMicros = 0;
};
