#pragma once

#include "lcd/LcdLink.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <functional>

class Hd44780;
class PortIo;
struct StartOptions;

// tavelo --print: puts a text on the module from a shell, with no window and
// no display. Initialises the module as start-up does (unless told not to),
// sends the text exactly as Send Data does, at the chosen display type and
// delay, and with the simulated module writes what it then shows to out.
namespace PrintMode {

// The text as the user gave it: "-" is standard input, read as Load reads a
// file.
QString text(const QString &given, std::FILE *input);

// Runs it; controller is the simulated module's, which takes the start's
// character ROM from the link, or null for a real port; attach puts what
// follows the link's choices on it before the start. Returns the exit status.
int run(const StartOptions &options, const QString &text, PortIo &io, LcdLink::Sleep sleep,
        Hd44780 *controller, std::FILE *out, const std::function<void(LcdLink &)> &attach = {});

// What a headless run puts on its link before the start: the simulated
// module's ROM following the link's, and attach.
void hookUp(LcdLink &link, Hd44780 *controller, const std::function<void(LcdLink &)> &attach);

// What the module shows: one line per row, or with dots one line per dot
// row ('#' on, '.' off, a blank column between characters, a blank line
// between rows).
QByteArray shown(const Hd44780 &controller, const StartOptions &options);

} // namespace PrintMode
