/*
 * Feeds new recorder events in order to a decoder and a summary, both following the position
 * m_next. restart() only replaces the decoder and raises a flag; the next catchUp() does the
 * decoding.
 */
#include "timeline/RecordingReader.h"

#include "timeline/BusRecorder.h"

RecordingReader::RecordingReader(const BusRecorder &recorder, std::uint16_t base, int oscillatorKhz)
    : m_recorder(recorder)
    , m_decoder(base, oscillatorKhz)
    , m_summary(recorder, base)
{}

bool RecordingReader::behind() const
{
    return m_restart || m_next != m_recorder.end();
}

RecordingReader::Changes RecordingReader::catchUp()
{
    Changes changes;
    // Too far behind (or the recorder was cleared): what is missing is lost.
    if (m_restart || m_next < m_recorder.begin() || m_next > m_recorder.end()) {
        m_restart = false;
        // The old decoder's state belongs to events before the gap. Base and oscillator are
        // carried over, including those just set by restart().
        m_decoder = LatchDecoder(m_decoder.base(), m_decoder.oscillatorKhz());
        m_next = m_recorder.begin();
        m_summary.start(m_next, m_decoder.base());
        changes.restarted = true;
        ++m_restarts;
    }
    for (; m_next < m_recorder.end(); ++m_next) {
        const BusEvent event = m_recorder.at(m_next);
        m_decoder.feed(event);
        m_summary.feed(m_next, event);
    }
    if (!m_recorder.empty()) {
        const std::size_t latches = m_decoder.latches().size();
        const std::size_t violations = m_decoder.violations().size();
        // Runs after feeding, so results older than the oldest event still held go as well. With
        // 10 latches before and 7 after, latchesDropped is 3.
        m_decoder.dropBefore(m_recorder.at(m_recorder.begin()).micros);
        changes.latchesDropped = latches - m_decoder.latches().size();
        changes.violationsDropped = violations - m_decoder.violations().size();
    }
    return changes;
}

void RecordingReader::restart(std::uint16_t base, int oscillatorKhz)
{
    m_decoder = LatchDecoder(base, oscillatorKhz);
    m_restart = true;
}
