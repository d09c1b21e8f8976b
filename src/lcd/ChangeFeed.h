#pragma once

class ChangeNotice;
class ObservedPortIo;

// Feeds a change notice from the port for as long as it lives: every write
// through the program, which is also the only way the simulated module
// changes what it shows. Undone on destruction, so the port never calls a
// notice that is gone.
class ChangeFeed {
public:
    ChangeFeed(ObservedPortIo &io, ChangeNotice &notice);
    ~ChangeFeed();
    ChangeFeed(const ChangeFeed &) = delete;
    ChangeFeed &operator=(const ChangeFeed &) = delete;

private:
    ObservedPortIo &m_io;
    ChangeNotice &m_notice;
};
