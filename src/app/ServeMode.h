#pragma once

#include "lcd/LcdLink.h"

#include <cstdio>
#include <functional>

class Hd44780;
class PortIo;
struct ServeAddress;
struct StartOptions;

// tavelo --serve --headless: the display server with no window and no
// display. Starts the module up as the windows do, serves until SIGTERM or
// SIGINT, and with the simulated module writes what it shows to out each
// time that changes. Needs a QCoreApplication.
namespace ServeMode {

// controller is the simulated module's, or null for a real port; attach
// puts what follows the link's choices on it before the start; info is
// what a client asking for it is told. Returns the exit status.
int run(const StartOptions &options, const ServeAddress &address, PortIo &io, LcdLink::Sleep sleep,
        Hd44780 *controller, std::FILE *out, const QString &info,
        const std::function<void(LcdLink &)> &attach = {});

} // namespace ServeMode
