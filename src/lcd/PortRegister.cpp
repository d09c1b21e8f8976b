#include "lcd/PortRegister.h"

#include "platform/PortIo.h"

void PortRegister::write(std::uint8_t value)
{
    m_io.write(m_address, value);
}

std::uint8_t PortRegister::read()
{
    return m_io.read(m_address);
}
