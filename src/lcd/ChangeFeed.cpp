#include "lcd/ChangeFeed.h"

#include "lcd/ChangeNotice.h"
#include "platform/ObservedPortIo.h"
#include "platform/SimulatedLcdPort.h"

ChangeFeed::ChangeFeed(ObservedPortIo &io, SimulatedLcdPort *module, ChangeNotice &notice)
    : m_io(io)
    , m_module(module)
    , m_notice(notice)
{
    m_io.addObserver(&m_notice);
    if (m_module)
        m_module->setModuleChanged([this] { m_notice.notify(); });
}

ChangeFeed::~ChangeFeed()
{
    if (m_module)
        m_module->setModuleChanged({});
    m_io.removeObserver(&m_notice);
}
