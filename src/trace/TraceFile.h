#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

// A file that takes text from the user-interface thread without waiting for
// the disk: appends go to a memory buffer, and a writer thread puts the buffer
// on disk at least every tenth of a second and when the file is closed.
// The first write that fails ends the file: what is appended after it is
// dropped, and the failure handler hears the reason once.
class TraceFile {
public:
    // Called once, with the reason (strerror); from the writer thread, or
    // from the thread that closes the file.
    using FailureHandler = std::function<void(const std::string &reason)>;

    TraceFile() = default;
    ~TraceFile();
    TraceFile(const TraceFile &) = delete;
    TraceFile &operator=(const TraceFile &) = delete;

    // Opens (truncates) path; on failure returns false and fills error.
    bool open(const std::string &path, std::string *error);
    // Set before the first append.
    void setFailureHandler(FailureHandler handler) { m_onFailure = std::move(handler); }
    void append(const std::string &text);
    // Writes out everything appended so far and waits until it is on disk.
    void flush();
    void close();
    // True once a write has failed; the file is then incomplete.
    bool failed() const { return m_failed; }

    // Puts head in place of the first oldSize bytes of the closed file at
    // path. On failure returns false and fills error.
    static bool replaceHead(const std::string &path, std::size_t oldSize, const std::string &head,
                            std::string *error);

private:
    void run();
    void writeOut(std::unique_lock<std::mutex> &lock);
    void fail(int error);

    std::FILE *m_file = nullptr;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_flushed;
    std::string m_pending;
    std::uint64_t m_appended = 0;
    std::uint64_t m_written = 0;
    bool m_stop = false;
    std::atomic<bool> m_failed = false;
    FailureHandler m_onFailure;
    std::thread m_writer;
};
