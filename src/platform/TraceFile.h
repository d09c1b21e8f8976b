#pragma once

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

// A file that takes text from the user-interface thread without waiting for
// the disk: appends go to a memory buffer, and a writer thread puts the buffer
// on disk at least every tenth of a second and when the file is closed.
class TraceFile {
public:
    TraceFile() = default;
    ~TraceFile();
    TraceFile(const TraceFile &) = delete;
    TraceFile &operator=(const TraceFile &) = delete;

    // Opens (truncates) path; on failure returns false and fills error.
    bool open(const std::string &path, std::string *error);
    void append(const std::string &text);
    // Writes out everything appended so far and waits until it is on disk.
    void flush();
    void close();

private:
    void run();
    void writeOut(std::unique_lock<std::mutex> &lock);

    std::FILE *m_file = nullptr;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_flushed;
    std::string m_pending;
    std::uint64_t m_appended = 0;
    std::uint64_t m_written = 0;
    bool m_stop = false;
    std::thread m_writer;
};
