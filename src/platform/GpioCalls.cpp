#include "platform/GpioCalls.h"

#include <gpiod.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <system_error>

namespace {

class LibgpiodChip : public GpioChip {
public:
    explicit LibgpiodChip(gpiod_chip *chip)
        : m_chip(chip)
    {
        gpiod_line_bulk_init(&m_bulk);
    }
    ~LibgpiodChip() override
    {
        release();
        gpiod_chip_close(m_chip);
    }
    LibgpiodChip(const LibgpiodChip &) = delete;
    LibgpiodChip &operator=(const LibgpiodChip &) = delete;

    std::string name() const override { return text(gpiod_chip_name(m_chip)); }
    std::string label() const override { return text(gpiod_chip_label(m_chip)); }
    unsigned lineCount() const override { return gpiod_chip_num_lines(m_chip); }

    std::optional<std::string> holder(unsigned offset) override
    {
        gpiod_line *line = gpiod_chip_get_line(m_chip, offset);
        if (!line || !gpiod_line_is_used(line))
            return std::nullopt;
        return text(gpiod_line_consumer(line));
    }

    bool requestOutputs(const std::vector<unsigned> &lines, const std::string &consumer,
                        const std::vector<int> &levels) override
    {
        release();
        if (lines.size() > GPIOD_LINE_BULK_MAX_LINES || levels.size() != lines.size()) {
            errno = EINVAL;
            return false;
        }
        std::vector<unsigned> offsets = lines;
        gpiod_line_bulk bulk;
        if (gpiod_chip_get_lines(m_chip, offsets.data(), unsigned(offsets.size()), &bulk) != 0)
            return false;
        if (gpiod_line_request_bulk_output(&bulk, consumer.c_str(), levels.data()) != 0)
            return false;
        m_bulk = bulk;
        m_requested = true;
        return true;
    }

    bool setLevels(std::span<const int> levels) override
    {
        if (!m_requested || levels.size() != gpiod_line_bulk_num_lines(&m_bulk)) {
            errno = EINVAL;
            return false;
        }
        return gpiod_line_set_value_bulk(&m_bulk, levels.data()) == 0;
    }

    void release() override
    {
        if (!m_requested)
            return;
        gpiod_line_release_bulk(&m_bulk);
        gpiod_line_bulk_init(&m_bulk);
        m_requested = false;
    }

private:
    static std::string text(const char *name) { return name ? name : ""; }

    gpiod_chip *m_chip;
    gpiod_line_bulk m_bulk;
    bool m_requested = false;
};

std::vector<std::string> devGpioChips()
{
    std::vector<std::string> paths;
    std::error_code error;
    std::filesystem::directory_iterator dir("/dev", error);
    for (; !error && dir != std::filesystem::directory_iterator(); dir.increment(error)) {
        if (dir->path().filename().string().starts_with("gpiochip"))
            paths.push_back(dir->path().string());
    }
    return paths;
}

std::int64_t steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

GpioCalls::GpioCalls()
    : openChip([](const std::string &path) -> std::unique_ptr<GpioChip> {
        gpiod_chip *chip = gpiod_chip_open(path.c_str());
        if (!chip)
            return nullptr;
        return std::make_unique<LibgpiodChip>(chip);
    })
    , chipPaths(devGpioChips)
    , nowNs(steadyNs)
    , waitUntilNs([](std::int64_t until) {
        while (steadyNs() < until) {
        }
    })
{}
