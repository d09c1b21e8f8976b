/*
 * Finds the i2c-dev buses and opens the one an LCD backpack sits on. openI2cBackpackBus checks the
 * path, opens the node and probes one address; only a Present answer hands the bus over, while the
 * other outcomes return an error text and let the local pointer close the node. listI2cBuses opens
 * the nodes one after another and describes what the probe of the backpack addresses found on
 * each.
 */
#include "platform/I2cBuses.h"

#include "platform/DeviceNodes.h"

#include "hd44780/ModuleWiring.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace {

constexpr std::string_view NodePrefix = "/dev/i2c-";

// Why a bus could not be opened, without its name.
std::string openFailure(int error)
{
    if (error == EACCES || error == EPERM)
        return "permission denied; add yourself to the i2c group (sudo adduser $USER i2c, then "
               "log in again) or give the device a udev rule";
    if (DeviceNodes::missing(error))
        return "no such I2C bus";
    return std::strerror(error);
}

std::string addressList(const std::vector<std::uint8_t> &addresses)
{
    std::string text;
    for (const std::uint8_t address : addresses) {
        if (!text.empty())
            text += ", ";
        text += i2cAddressText(address);
    }
    return text;
}

// What the probe of the backpack addresses found on an open bus.
std::string probeBackpacks(I2cDevBus &bus)
{
    std::vector<std::uint8_t> answered;
    std::vector<std::uint8_t> held;
    for (int address = 0x20; address <= 0x3F; ++address) {
        if (!ModuleWiring::isBackpackAddress(address))
            continue;
        switch (bus.probe(std::uint8_t(address))) {
        case I2cDevBus::Answer::Present:
            answered.push_back(std::uint8_t(address));
            break;
        case I2cDevBus::Answer::Absent:
            break;
        case I2cDevBus::Answer::Failed:
            // A kernel driver holding one address says nothing about the others, so it is noted
            // and the scan goes on; the break leaves only the switch.
            if (bus.failedStep() == I2cDevBus::Step::Address && bus.failedErrno() == EBUSY) {
                held.push_back(std::uint8_t(address));
                break;
            }
            // The bus itself fails: every other address would say the same.
            return "probe failed: " + bus.lastReason();
        }
    }
    // With 0x27 answering and 0x3F held the text is "backpack at 0x27; 0x3F is in use by a kernel
    // driver". Held addresses are told even when no backpack answers.
    std::string text;
    if (answered.empty())
        text = "no backpack answers";
    else
        text = (answered.size() == 1 ? "backpack at " : "backpacks at ") + addressList(answered);
    if (!held.empty())
        text += "; " + addressList(held) + (held.size() == 1 ? " is" : " are") +
                " in use by a kernel driver";
    return text;
}

} // namespace

bool isI2cBusPath(const std::string &path)
{
    return DeviceNodes::number(path, NodePrefix) >= 0;
}

OpenedI2cBus openI2cBackpackBus(const std::string &path, std::uint8_t address,
                                const I2cDevCalls &calls)
{
    OpenedI2cBus opened;
    // Checked before the open, which asks for write access, so a path of another kind is refused
    // without being touched.
    if (!isI2cBusPath(path)) {
        opened.error = path + ": an I2C bus is given as i2c:/dev/i2c-N";
        return opened;
    }
    int error = 0;
    std::unique_ptr<I2cDevBus> bus = I2cDevBus::open(path, calls, &error);
    if (!bus) {
        opened.error = path + ": " + openFailure(error);
        if (DeviceNodes::missing(error))
            opened.error += " (--list-ports lists them)";
        return opened;
    }
    switch (bus->probe(address)) {
    case I2cDevBus::Answer::Present:
        opened.bus = std::move(bus);
        break;
    case I2cDevBus::Answer::Absent:
        // lastError() already names address and bus, giving "no device answers at 0x27 on
        // /dev/i2c-1; backpacks are usually at 0x27 or 0x3F".
        opened.error = bus->lastError() + "; backpacks are usually at 0x27 or 0x3F";
        break;
    case I2cDevBus::Answer::Failed:
        opened.error = bus->lastError();
        break;
    }
    return opened;
}

std::vector<std::string> listI2cBuses(const I2cDevCalls &calls)
{
    const std::vector<std::string> buses = DeviceNodes::inOrder(calls.busPaths(), NodePrefix);

    std::vector<std::string> lines;
    // An empty list gets a line of its own, so the caller has something to print in that case too.
    if (buses.empty())
        lines.push_back("none: no /dev/i2c-N (load the i2c-dev module: modprobe i2c-dev)");
    for (const std::string &path : buses) {
        std::string line = "i2c:" + path;
        const std::string adapter = calls.adapterName(path);
        if (!adapter.empty())
            line += "  " + adapter;
        int error = 0;
        // The bus closes at the end of each pass, so one node at a time is held open. A failed
        // open only becomes the text of this line, and the remaining buses are still listed.
        const std::unique_ptr<I2cDevBus> bus = I2cDevBus::open(path, calls, &error);
        line += "  " + (bus ? probeBackpacks(*bus) : openFailure(error));
        lines.push_back(line);
    }
    return lines;
}
