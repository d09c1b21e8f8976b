#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

// The main window's menu as data: the bar's headings in order, each with its
// access letter, the text written down the side of its list, and its entries
// top to bottom. An empty caption, heading or entry, is a separator line.
namespace MenuTree {

struct Heading {
    QString caption;
    QChar accessLetter;
    QString sideBar;
    QStringList entries;
    // The list shows which of its entries is the current choice.
    bool marksChoice = false;

    bool isSeparator() const { return caption.isEmpty(); }
};

const std::vector<Heading> &headings();

// The caption with "&" before its access letter, any "&" of its own doubled,
// as a menu shows it.
QString accessText(const QString &caption, QChar letter = {});

// "378h" for 0x378: the port list's entry for a base.
QString portCaption(int base);

} // namespace MenuTree
