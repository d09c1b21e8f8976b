/*
 * Writes text to a file from a background thread, so that append() only adds to a buffer in
 * memory. The thread wakes after about 50 ms, or earlier when flush() or close() notifies it, and
 * takes the whole buffer at once. After a failed write, appended text is dropped until the next
 * successful open(). replaceHead() uses none of this state and works on a file by its path.
 */
#include "trace/TraceFile.h"

#include <cerrno>
#include <chrono>
#include <cstring>

TraceFile::~TraceFile()
{
    close();
}

bool TraceFile::open(const std::string &path, std::string *error)
{
    close();
    m_file = std::fopen(path.c_str(), "w");
    if (!m_file) {
        if (error)
            *error = std::strerror(errno);
        return false;
    }
    m_stop = false;
    m_failed = false;
    m_writer = std::thread(&TraceFile::run, this);
    return true;
}

void TraceFile::append(const std::string &text)
{
    if (m_failed)
        return;
    std::lock_guard lock(m_mutex);
    m_pending += text;
    ++m_appended;
}

void TraceFile::flush()
{
    std::unique_lock lock(m_mutex);
    if (!m_file)
        return;
    // Fixes the goal at what was appended so far, so text added by other threads during the wait
    // does not prolong it.
    const std::uint64_t target = m_appended;
    m_wake.notify_one();
    m_flushed.wait(lock, [&] { return m_written >= target || !m_writer.joinable(); });
}

void TraceFile::close()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    // The thread uses m_file without holding the mutex, so it must end before fclose.
    if (m_writer.joinable())
        m_writer.join();
    if (m_file) {
        // A network or quota file system may report a lost write only here.
        if (std::fclose(m_file) != 0 && !m_failed)
            fail(errno);
        m_file = nullptr;
    }
}

void TraceFile::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait_for(lock, std::chrono::milliseconds(50));
        writeOut(lock);
        if (m_stop)
            return;
    }
}

// Expects the lock held and returns with it held, but releases it during the disk write so that
// append() need not wait for the disk.
void TraceFile::writeOut(std::unique_lock<std::mutex> &lock)
{
    std::string chunk;
    chunk.swap(m_pending);
    const std::uint64_t upTo = m_appended;
    lock.unlock();
    if (!chunk.empty() && !m_failed) {
        // Cleared so that a failure that sets no error code shows as 0, which fail() words as
        // "write failed".
        errno = 0;
        const bool written = std::fwrite(chunk.data(), 1, chunk.size(), m_file) == chunk.size() &&
                             std::fflush(m_file) == 0;
        if (!written) {
            fail(errno);
            // What stdio still holds would only fail again at close.
            std::clearerr(m_file);
        }
    }
    lock.lock();
    // Advances after a failed write too; otherwise flush() would wait forever for its target.
    m_written = upTo;
    m_flushed.notify_all();
}

void TraceFile::fail(int error)
{
    m_failed = true;
    // Can run on the writer thread, so the handler must not call close(), which would make that
    // thread join itself.
    if (m_onFailure)
        m_onFailure(error ? std::strerror(error) : "write failed");
}

// Replaces the first oldSize bytes by rewriting the whole file, so head may have another length:
// 230 bytes in place of 200 move the rest by 30.
bool TraceFile::replaceHead(const std::string &path, std::size_t oldSize, const std::string &head,
                            std::string *error)
{
    const auto failWith = [error](int reason) {
        if (error)
            *error = std::strerror(reason);
        return false;
    };
    std::FILE *in = std::fopen(path.c_str(), "rb");
    if (!in)
        return failWith(errno);
    // Holds everything after the old head in memory, and must be complete before the file is
    // opened with "w", which empties it.
    std::string body;
    char buffer[1 << 16];
    bool readable = std::fseek(in, long(oldSize), SEEK_SET) == 0;
    for (std::size_t n; readable && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
        body.append(buffer, n);
    readable = readable && !std::ferror(in);
    // Saved at once, because fclose may change errno.
    const int readError = errno;
    std::fclose(in);
    if (!readable)
        return failWith(readError);

    std::FILE *out = std::fopen(path.c_str(), "w");
    if (!out)
        return failWith(errno);
    bool written = std::fwrite(head.data(), 1, head.size(), out) == head.size() &&
                   std::fwrite(body.data(), 1, body.size(), out) == body.size() &&
                   std::fflush(out) == 0;
    const int writeError = errno;
    // fclose stands first in the condition so that the file is closed even when a write has
    // failed.
    written = std::fclose(out) == 0 && written;
    return written || failWith(writeError ? writeError : errno);
}
