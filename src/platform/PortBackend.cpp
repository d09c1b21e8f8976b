/*
 * Picks and opens the port backend, either the one the user named or the first that works. The
 * table Backends pairs each name with a function that returns an OpenedPort; systemPortBackends
 * wraps its rows as openers, and choosePortBackend walks the openers it is given. Throughout, a
 * null io is the mark of failure, with error giving the reason. Notes collected on the way end up
 * in the PortBackend that is returned.
 */
#include "platform/PortBackend.h"

#include "platform/DirectPortIo.h"
#include "platform/ParallelPort.h"

namespace {

OpenedPort openPpdev(const PpdevPortIo::Paths &paths)
{
    OpenedPort opened;
    auto ppdev = std::make_unique<PpdevPortIo>();
    // On failure opened goes back with io still null, which is what choosePortBackend tests.
    if (!ppdev->open(paths, &opened.error, &opened.notes))
        return opened;
    // The description must be taken before the move, which leaves ppdev null.
    opened.description = ppdev->description();
    opened.io = std::move(ppdev);
    return opened;
}

OpenedPort openDirect(bool automatic)
{
    OpenedPort opened;
    auto direct = std::make_unique<DirectPortIo>();
    if (!direct->open(&opened.error))
        return opened;
    opened.description = "I/O ports " + ParallelPort::basesText();
    // On a machine without a parallel port every byte would vanish: the
    // program takes that only on the user's word, not by its own choice.
    if (automatic) {
        std::string answering;
        for (std::uint16_t base : ParallelPort::Bases) {
            // Builds a list such as "0x378, 0x278" from the bases that answer.
            if (dataRegisterAnswers(*direct, base))
                answering += (answering.empty() ? "" : ", ") + ParallelPort::hexAddress(base);
        }
        if (answering.empty()) {
            // direct has not been moved into opened yet, so returning here closes the backend and
            // leaves io null: the automatic choice goes on to the next opener.
            opened.error = opened.description + ": no port answers";
            return opened;
        }
        opened.description = "I/O ports, a port answers at " + answering;
    }
    opened.io = std::move(direct);
    return opened;
}

// What the rows' open functions may need from the system, passed to all of them so that they share
// one signature.
struct SystemPorts {
    PpdevPortIo::Paths paths;
};

// The backends in the order that auto tries them. A new backend is a row
// here: the command line and its help take their names from this table.
struct BackendRow {
    const char *name;
    // A plain function pointer, so that the table can be constexpr; the lambdas in it must
    // therefore capture nothing.
    OpenedPort (*open)(const SystemPorts &system, bool automatic);
};
constexpr BackendRow Backends[] = {
    {"ppdev", [](const SystemPorts &system, bool) { return openPpdev(system.paths); }},
    {"direct", [](const SystemPorts &, bool automatic) { return openDirect(automatic); }},
};

// Moves io and notes out of opened but leaves its description, which choosePortBackend still reads
// afterwards for its note.
PortBackend taken(const std::string &name, OpenedPort &opened)
{
    PortBackend backend;
    backend.name = name;
    backend.io = std::move(opened.io);
    backend.notes = std::move(opened.notes);
    return backend;
}

} // namespace

PortBackend choosePortBackend(const std::string &requested,
                              const std::vector<PortBackendOpener> &openers)
{
    const bool automatic = requested == AutomaticBackend;
    std::vector<std::string> passedOver;
    for (const PortBackendOpener &opener : openers) {
        if (!automatic && opener.name != requested)
            continue;
        OpenedPort opened = opener.open(automatic);
        if (!opened.io) {
            // A backend the user named is never replaced by another: its failure is the final
            // answer.
            if (!automatic) {
                PortBackend failed;
                failed.name = requested;
                failed.error = opened.error;
                return failed;
            }
            passedOver.push_back(opener.name + " passed over: " + opened.error);
            continue;
        }
        PortBackend backend = taken(opener.name, opened);
        if (automatic) {
            // The notes end up in the order things happened: the backends passed over, then the
            // chosen backend's own notes, then the line naming what was taken. For a backend the
            // user named, only its own notes remain.
            passedOver.insert(passedOver.end(), backend.notes.begin(), backend.notes.end());
            passedOver.push_back("port backend " + opener.name + ": " + opened.description);
            backend.notes = std::move(passedOver);
        }
        return backend;
    }
    // Reached when no opener worked under "auto", or when no opener bears the requested name.
    PortBackend none;
    none.name = requested;
    none.error =
        automatic ? "no port backend could be opened" : "unknown port backend '" + requested + "'";
    return none;
}

std::vector<PortBackendOpener> systemPortBackends(const PpdevPortIo::Paths &paths)
{
    const SystemPorts system{paths};
    std::vector<PortBackendOpener> openers;
    for (const BackendRow &row : Backends) {
        // The paths and the row's function are captured by value, so the openers stay usable after
        // this function returns.
        openers.push_back({row.name, [system, open = row.open](bool automatic) {
                               return open(system, automatic);
                           }});
    }
    return openers;
}

std::vector<std::string> portBackendNames(const std::vector<PortBackendOpener> &openers)
{
    std::vector<std::string> names{AutomaticBackend};
    for (const PortBackendOpener &opener : openers)
        names.push_back(opener.name);
    return names;
}
