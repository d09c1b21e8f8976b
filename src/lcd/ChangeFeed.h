#pragma once

class ChangeNotice;
class ObservedPortIo;
class SimulatedLcdPort;

// Feeds a change notice from the port for as long as it lives: every write
// through the program and, with the simulated module, each change of what
// the module shows. Undone on destruction, so the port never calls a notice
// that is gone.
class ChangeFeed {
public:
    ChangeFeed(ObservedPortIo &io, SimulatedLcdPort *module, ChangeNotice &notice);
    ~ChangeFeed();
    ChangeFeed(const ChangeFeed &) = delete;
    ChangeFeed &operator=(const ChangeFeed &) = delete;

private:
    ObservedPortIo &m_io;
    SimulatedLcdPort *m_module;
    ChangeNotice &m_notice;
};
