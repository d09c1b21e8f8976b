/*
 * Moves text to a file through one writer thread. append() adds to m_pending under the mutex,
 * run() waits at most about 50 ms between passes, and writeOut() swaps the text out and writes it
 * with the mutex released. The counters m_appended and m_written let flush() wait for the appends
 * made before it.
 */
#include "platform/TraceFile.h"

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
    // close() above left this true; the new writer would stop after its first pass.
    m_stop = false;
    m_writer = std::thread(&TraceFile::run, this);
    return true;
}

void TraceFile::append(const std::string &text)
{
    std::lock_guard lock(m_mutex);
    m_pending += text;
    ++m_appended;
}

void TraceFile::flush()
{
    std::unique_lock lock(m_mutex);
    if (!m_file)
        return;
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
    // The writer uses m_file without the mutex, so it must have ended before the file is closed.
    if (m_writer.joinable())
        m_writer.join();
    if (m_file) {
        std::fclose(m_file);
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

void TraceFile::writeOut(std::unique_lock<std::mutex> &lock)
{
    std::string chunk;
    chunk.swap(m_pending);
    // Taken under the same lock as the swap, so the count matches the text in chunk.
    const std::uint64_t upTo = m_appended;
    lock.unlock();
    if (!chunk.empty()) {
        std::fwrite(chunk.data(), 1, chunk.size(), m_file);
        std::fflush(m_file);
    }
    lock.lock();
    m_written = upTo;
    m_flushed.notify_all();
}
