#include "lcd/LcdLink.h"

#include "platform/PortIo.h"

LcdLink::LcdLink(PortIo &io, Sleep sleep)
    : DataPort(io)
    , StatusPort(io)
    , ControlPort(io)
    , m_io(io)
    , m_sleep(std::move(sleep))
{}

void LcdLink::SetPortBase(int base)
{
    m_portBase = base;
    DataPort.PortAddress = std::uint16_t(m_portBase);
    StatusPort.PortAddress = std::uint16_t(m_portBase + 1);
    ControlPort.PortAddress = std::uint16_t(m_portBase + 2);
    m_io.portChosen();
    // The views show other registers now.
    m_changes.notify();
}

void LcdLink::StepPause()
{
    Pause(m_delayMs);
}

void LcdLink::Pause(float ms)
{
    if (!m_ending.raised())
        m_sleep(int(ms), m_ending);
}

void LcdLink::pauseAt(Pauses pauses, PausePoint point, const float &pauseMs)
{
    if (pauses & point)
        Pause(pauseMs);
}

void LcdLink::put(PortRegister &reg, std::uint8_t value)
{
    if (m_ending.raised())
        return;
    reg.PortData = value;
    reg.Write();
}

void LcdLink::strobe(std::uint8_t enableHigh, std::uint8_t enableLow, Pauses pauses,
                     const float &pauseMs)
{
    put(ControlPort, enableHigh);
    pauseAt(pauses, PauseWhileEnabled, pauseMs);
    put(ControlPort, enableLow);
}

void LcdLink::writeCycle(std::uint8_t byte, std::uint8_t enableHigh, std::uint8_t enableLow,
                         Pauses pauses, const float &pauseMs)
{
    put(DataPort, byte);
    pauseAt(pauses, PauseAfterByte, pauseMs);
    strobe(enableHigh, enableLow, pauses, pauseMs);
    pauseAt(pauses, PauseAfterLatch, pauseMs);
}

void LcdLink::WriteInstruction(std::uint8_t byte, Pauses pauses)
{
    writeCycle(byte, InstructionEnableHigh, InstructionEnableLow, pauses, m_delayMs);
}

void LcdLink::WriteData(std::uint8_t byte, Pauses pauses)
{
    writeCycle(byte, DataEnableHigh, DataEnableLow, pauses, m_delayMs);
}

void LcdLink::StrobeInstruction(Pauses pauses)
{
    strobe(InstructionEnableHigh, InstructionEnableLow, pauses, m_delayMs);
}

void LcdLink::StrobeData(Pauses pauses)
{
    strobe(DataEnableHigh, DataEnableLow, pauses, m_delayMs);
}

void LcdLink::WriteInstruction(std::uint8_t byte, Pauses pauses, float pauseMs)
{
    writeCycle(byte, InstructionEnableHigh, InstructionEnableLow, pauses, pauseMs);
}

void LcdLink::WriteData(std::uint8_t byte, Pauses pauses, float pauseMs)
{
    writeCycle(byte, DataEnableHigh, DataEnableLow, pauses, pauseMs);
}

void LcdLink::StrobeInstruction(Pauses pauses, float pauseMs)
{
    strobe(InstructionEnableHigh, InstructionEnableLow, pauses, pauseMs);
}

void LcdLink::StrobeData(Pauses pauses, float pauseMs)
{
    strobe(DataEnableHigh, DataEnableLow, pauses, pauseMs);
}

void LcdLink::InitializeDisplay(InitVariant variant)
{
    for (std::size_t step = 0; step < InitSequence.size() && !m_ending.raised(); ++step) {
        Pauses pauses = AllPauses;
        // The start-up sequence skips the pause after the latch of its first
        // two and its last step.
        if (variant == InitVariant::StartUp && (step < 2 || step == 7))
            pauses = PauseAfterByte | PauseWhileEnabled;
        WriteInstruction(InitSequence[step], pauses);
    }
}

void LcdLink::AutoLineFeed()
{
    if (const auto instruction = m_display.lineFeed())
        WriteInstruction(*instruction, PauseAfterByte);
}
