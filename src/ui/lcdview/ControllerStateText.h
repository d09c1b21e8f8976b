#pragma once

#include <QList>
#include <QString>

#include <cstdint>

class Hd44780;

// The controller's state in words, as the window lists it beside the panel.
namespace ControllerStateText {

struct Line {
    const char *name; // objectName of the value's label
    QString caption;
    QString value;
    bool operator==(const Line &) const = default;
};

QList<Line> lines(const Hd44780 &controller);

// The advice when bytes were lost; empty when none were.
QString lostHint(std::uint64_t lostCount);

} // namespace ControllerStateText
