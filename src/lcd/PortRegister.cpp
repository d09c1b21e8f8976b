#include "lcd/PortRegister.h"

#include "platform/PortIo.h"

void PortRegister::Write()
{
    m_io.write(PortAddress, PortData);
}

void PortRegister::Read()
{
    PortData = m_io.read(PortAddress);
}
