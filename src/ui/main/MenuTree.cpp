#include "ui/main/MenuTree.h"

#include "hd44780/PanelGeometry.h"
#include "platform/ParallelPort.h"

#include <algorithm>

namespace {

QStringList portEntries()
{
    // In address order, as the port list has always shown them.
    auto bases = ParallelPort::Bases;
    std::sort(bases.begin(), bases.end());
    QStringList entries;
    for (const int base : bases)
        entries << MenuTree::portCaption(base);
    return entries;
}

QStringList displayEntries()
{
    QStringList entries;
    for (const PanelGeometry::DisplayType type : PanelGeometry::DisplayTypes)
        entries << QString::fromStdString(PanelGeometry::caption(type));
    return entries;
}

std::vector<MenuTree::Heading> buildHeadings()
{
    const QString line;
    return {
        {"File",
         'F',
         "File",
         {"Load", "State Machine", "Schematic", "Virtual LCD", "Bus Timeline", line, "Exit"}},
        {"Parallel Port Set Up", 'P', "Port SetUp", portEntries(), true},
        {"Lcd Set Up", 'L', "Display Selection", displayEntries(), true},
        {"Instructions",
         'I',
         "Instructions",
         {"Custom Graphics", "Shift Control", line, "Blinking ON", "Blinking OFF", "Cursor ON",
          "Cursor OFF", "Display ON", "Display OFF", line, "Initialize Display", "Clear",
          "Cursor Home", line, "Write Data", "Write Instruction", "Set CGRAM Address",
          "Set DDRAM Address"}},
        {},
        {"Help", 'H', "Help", {"Help Topic", "About"}},
    };
}

} // namespace

const std::vector<MenuTree::Heading> &MenuTree::headings()
{
    static const std::vector<Heading> tree = buildHeadings();
    return tree;
}

QString MenuTree::accessText(const QString &caption, QChar letter)
{
    QString text = caption;
    text.replace(QLatin1Char('&'), QLatin1String("&&"));
    if (!letter.isNull()) {
        const qsizetype at = text.indexOf(letter, 0, Qt::CaseInsensitive);
        if (at >= 0)
            text.insert(at, QLatin1Char('&'));
    }
    return text;
}

QString MenuTree::portCaption(int base)
{
    return QString::number(base, 16).toUpper() + QLatin1Char('h');
}
