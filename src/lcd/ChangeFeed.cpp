#include "lcd/ChangeFeed.h"

#include "lcd/ChangeNotice.h"
#include "platform/ObservedPortIo.h"

ChangeFeed::ChangeFeed(ObservedPortIo &io, ChangeNotice &notice)
    : m_io(io)
    , m_notice(notice)
{
    m_io.addObserver(&m_notice);
}

ChangeFeed::~ChangeFeed()
{
    m_io.removeObserver(&m_notice);
}
