#pragma once

#include "platform/GpioCalls.h"

#include <cerrno>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// GPIO chips at the libgpiod seam, for tests and benchmarks: chips by path
// with a number of lines, some held by other consumers, and failures where
// a chip is told to fail. It records each request, set, release and close
// with the time of its own clock, which moves only by callNs a call and
// when the backend waits: what it records is what the backend asked for.
class FakeGpio {
public:
    struct Chip {
        std::string label;
        unsigned lineCount = 54;
        int openErrno = 0;
        std::map<unsigned, std::string> held; // line -> its holder's name (may be empty)
        int requestErrno = 0;                 // every request fails with it
        int setErrno = 0;                     // sets fail with it once setsBeforeError have passed
        int setsBeforeError = 0;
    };

    struct Event {
        enum Kind { Request, Set, Release, Close } kind;
        std::string chip;
        std::vector<int> levels; // Request: the first levels; Set: the levels set
        std::int64_t ns = 0;     // the fake clock then
    };

    Chip &addChip(const std::string &path, const std::string &label = {}, unsigned lines = 54)
    {
        Chip &chip = m_chips[path];
        chip.label = label;
        chip.lineCount = lines;
        return chip;
    }
    Chip &chip(const std::string &path) { return m_chips.at(path); }

    std::vector<Event> events;
    std::vector<std::string> opens;  // every path openChip() was asked for
    std::vector<unsigned> requested; // the lines of the last request, in its order
    std::string consumer;            // the name it was made under
    int openCount = 0;

    std::int64_t nowNs = 0;
    std::int64_t callNs = 0;         // what each set takes on the fake clock
    std::vector<std::int64_t> waits; // each wait the backend asked for, in ns

    // The level of each line after every set, by line: {line, level} of the
    // lines that changed in each, in the order they were requested.
    std::vector<std::vector<std::pair<unsigned, int>>> changes() const
    {
        std::vector<std::vector<std::pair<unsigned, int>>> all;
        std::vector<int> before;
        for (const Event &event : events) {
            if (event.kind == Event::Request)
                before = event.levels;
            if (event.kind != Event::Set)
                continue;
            std::vector<std::pair<unsigned, int>> changed;
            for (std::size_t i = 0; i < event.levels.size(); ++i) {
                if (event.levels[i] != before[i])
                    changed.emplace_back(requested[i], event.levels[i]);
            }
            before = event.levels;
            all.push_back(changed);
        }
        return all;
    }

    // The seam, bound to this fake: it must outlive every chip opened through it.
    GpioCalls calls()
    {
        GpioCalls calls;
        calls.openChip = [this](const std::string &path) -> std::unique_ptr<GpioChip> {
            opens.push_back(path);
            const auto found = m_chips.find(path);
            if (found == m_chips.end())
                return fail(ENOENT);
            if (found->second.openErrno)
                return fail(found->second.openErrno);
            ++openCount;
            return std::make_unique<OpenChip>(*this, path);
        };
        calls.chipPaths = [this] {
            std::vector<std::string> paths;
            for (const auto &[path, chip] : m_chips)
                paths.push_back(path);
            return paths;
        };
        calls.nowNs = [this] { return nowNs; };
        calls.waitUntilNs = [this](std::int64_t until) {
            if (until > nowNs) {
                waits.push_back(until - nowNs);
                nowNs = until;
            }
        };
        return calls;
    }

private:
    static std::unique_ptr<GpioChip> fail(int error)
    {
        errno = error;
        return nullptr;
    }

    class OpenChip : public GpioChip {
    public:
        OpenChip(FakeGpio &fake, std::string path)
            : m_fake(fake)
            , m_path(std::move(path))
        {}
        ~OpenChip() override
        {
            release();
            --m_fake.openCount;
            m_fake.events.push_back({Event::Close, m_path, {}, m_fake.nowNs});
        }

        std::string name() const override { return m_path.substr(m_path.rfind('/') + 1); }
        std::string label() const override { return chip().label; }
        unsigned lineCount() const override { return chip().lineCount; }
        std::optional<std::string> holder(unsigned line) override
        {
            const auto found = chip().held.find(line);
            if (found == chip().held.end())
                return std::nullopt;
            return found->second;
        }
        bool requestOutputs(const std::vector<unsigned> &lines, const std::string &consumer,
                            const std::vector<int> &levels) override
        {
            if (chip().requestErrno)
                return failed(chip().requestErrno);
            for (const unsigned line : lines) {
                if (line >= chip().lineCount)
                    return failed(EINVAL);
                if (chip().held.count(line))
                    return failed(EBUSY);
            }
            m_fake.requested = lines;
            m_fake.consumer = consumer;
            m_requested = true;
            m_fake.events.push_back({Event::Request, m_path, levels, m_fake.nowNs});
            return true;
        }
        bool setLevels(std::span<const int> levels) override
        {
            Chip &state = chip();
            if (!m_requested || levels.size() != m_fake.requested.size())
                return failed(EINVAL);
            if (state.setErrno && state.setsBeforeError-- <= 0)
                return failed(state.setErrno);
            m_fake.nowNs += m_fake.callNs;
            m_fake.events.push_back(
                {Event::Set, m_path, std::vector<int>(levels.begin(), levels.end()), m_fake.nowNs});
            return true;
        }
        void release() override
        {
            if (!m_requested)
                return;
            m_requested = false;
            m_fake.events.push_back({Event::Release, m_path, {}, m_fake.nowNs});
        }

    private:
        Chip &chip() const { return m_fake.m_chips.at(m_path); }
        static bool failed(int error)
        {
            errno = error;
            return false;
        }

        FakeGpio &m_fake;
        std::string m_path;
        bool m_requested = false;
    };

    std::map<std::string, Chip> m_chips;
};
